// Foods outside the working nations in the menu editor: the warning with
// its names in collation order, the marked item rows, and the picker that
// leaves such foods out.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { FOODS, openMenusPanel, openEditor, mealRows, menuData } = require('./lib/menus');

const french = (id, name) => ({ ...FOODS.yoghurt, id, name_en: name, nation_codes: ['250'] });
const EXTRA = [
  french('T-FR1', 'Zucchini gratin'),
  french('T-FR2', 'éclair'),
  french('T-FR3', 'Apple tart'),
  { ...FOODS.yoghurt, id: 'T-IT', name_en: 'Test Risotto', nation_codes: ['380'] },
];
const MENUS = [
  {
    name: 'Abroad day',
    date: '2026-03-10',
    meals: {
      mtBreakfast: [{ food_id: 'T-FR2', quantity: 100 }, { food_id: 'T-FR1', quantity: 100 }],
      mtLunch: [{ food_id: 'T-FR3', quantity: 100 }, { food_id: 'T-IT', quantity: 100 }, { food_id: 'T-FR2', quantity: 50 }],
    },
    foods: [],
  },
];

const suite = pageSuite();
let host;
let page;
suite.before(async () => {
  host = await suite.host(menuData({
    settings: { working_nation_codes: ['380'] },
    foods: [...Object.values(FOODS), ...EXTRA],
    menus: MENUS,
  }));
  page = await openMenusPanel(suite.browser, host);
  await openEditor(page, 'Abroad day');
});
const warning = () => page.evaluate(() => {
  const box = document.getElementById('menuNationWarning');
  return { hidden: box.hidden, text: box.textContent };
});

const marks = (code) => page.evaluate((meal) => [...document.querySelectorAll(`#meal-pane-${meal} tr.meal-item-row`)].map((tr) => {
  const badge = tr.querySelector('.meal-item-nation-badge');
  return {
    name: tr.cells[0].textContent,
    outside: tr.classList.contains('meal-item-outside-nations'),
    rowTitle: tr.getAttribute('title'),
    badge: badge ? [badge.textContent, badge.className, badge.getAttribute('title')] : null,
  };
}), code);

const ROW_TITLE = 'This food belongs to a nation not included in your current settings.';
const BADGE = ['!', 'badge meal-item-nation-badge', 'Outside active nations'];

test('the warning names each outside food once, sorted ignoring case and accents', async () => {
  assert.deepEqual(await warning(), {
    hidden: false,
    text: 'This menu includes 3 foods from nations not included in your current settings: "Apple tart", "éclair", "Zucchini gratin".',
  });
});

test('outside items are marked with the class, a badge and tooltips; others are not', async () => {
  await page.click('#meal-tab-mtLunch');
  assert.deepEqual(await marks('mtLunch'), [
    { name: '!Apple tart', outside: true, rowTitle: ROW_TITLE, badge: BADGE },
    { name: 'Test Risotto', outside: false, rowTitle: null, badge: null },
    { name: '!éclair', outside: true, rowTitle: ROW_TITLE, badge: BADGE },
  ]);
});

test('the picker lists only foods visible for the working nations', async () => {
  const listed = await page.evaluate(() => [...document.querySelectorAll('#menuFoodList tr')].map((tr) => tr.dataset.foodId));
  assert.ok(listed.includes('T-IT') && listed.includes('T-200'), 'own-nation and universal foods are listed');
  assert.ok(!listed.some((id) => /^T-FR/.test(id)), 'foods of other nations are not');
  await page.fill('#menuFoodFilter', ' Gratin ');
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#menuFoodList tr')].map((tr) => [tr.className, tr.textContent])),
    [['menu-food-filter-empty', 'No foods matching "Gratin"']]);
  await page.fill('#menuFoodFilter', '');
});

test('removing outside items narrows the warning to one name, then hides it', async () => {
  const remove = async (code, index) => {
    await page.click(`#meal-tab-${code}`);
    await page.locator(`#meal-pane-${code} button.meal-item-remove`).nth(index).click();
  };
  await remove('mtLunch', 2);
  await remove('mtLunch', 0);
  await remove('mtBreakfast', 0);
  assert.deepEqual(await warning(), {
    hidden: false,
    text: 'This menu includes "Zucchini gratin", which belongs to a nation not included in your current settings.',
  });
  await remove('mtBreakfast', 0);
  assert.deepEqual(await warning(), { hidden: true, text: '' });
  assert.deepEqual((await mealRows(page, 'mtLunch')).map((r) => r.cells[0]), ['Test Risotto', 'Total']);
  assert.deepEqual(page.errors, []);
});
