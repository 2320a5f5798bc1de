// The foods filter box (the picker's rule plus the brand, Ctrl+F), the data
// warnings of the food editor from a table of foods, and the catalog check
// view that lists every food with a warning and opens the editor.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { openFoods, tableRows, editorShown, openEditorFor } = require('./lib/foods-page');

const suite = pageSuite();

const WORKING = { working_nation_codes: ['380'] };

test('filter: id, any of the eleven names and the brand; Ctrl+F; no match', async () => {
  const host = await suite.host({ settings: WORKING, foodFiles: [
    { id: 'apple-1', names: { EN: 'Apple', AR: 'تفاح', ZH: '苹果' }, brand: 'Orchard Co' },
    { id: 'bread-2', names: { EN: 'Bread', DE: 'Brot' }, brand: 'Bakery' },
    { id: 'milk-3', names: { EN: 'Milk' }, brand: 'Dairy Orchard' },
  ] });
  const page = await openFoods(suite.browser, host);
  const ids = async () => (await tableRows(page)).map((r) => r.id);
  assert.deepEqual((await ids()).sort(), ['apple-1', 'bread-2', 'milk-3']);

  await page.keyboard.press('Control+f');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'foodsFilter');
  const cases = [
    ['苹', ['apple-1']], // a Chinese name, shown in English
    ['تف', ['apple-1']], // an Arabic name
    ['BROT', ['bread-2']], // the German name, any case
    ['orchard', ['apple-1', 'milk-3']], // brand
    ['milk-3', ['milk-3']], // id
    ['  ', ['apple-1', 'bread-2', 'milk-3']], // blank: everything
  ];
  for (const [text, want] of cases) {
    await page.fill('#foodsFilter', text);
    assert.deepEqual((await ids()).sort(), want, `filter "${text}"`);
  }
  await page.fill('#foodsFilter', 'zzz');
  assert.equal(await page.locator('#foodsTable tbody tr').count(), 1);
  assert.equal(await page.locator('#foodsTable tbody tr.foods-filter-empty').textContent(), 'No foods matching "zzz"');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// Values per 100 g and the warnings each food must give (rule ids).
const CASES = [
  // 4*10 + 9*5 + 4*30 = 205 kcal; fibre 0: both readings agree.
  { id: 'ok', kcal: 205, fat: 5, proteins: 10, carbs: 30, want: [] },
  // 16 kcal off but within 15 %: fits.
  { id: 'within-share', kcal: 221, fat: 5, proteins: 10, carbs: 30, want: [] },
  // 14 kcal off of 40 (35 %) but within 15 kcal: fits.
  { id: 'within-kcal', kcal: 54, proteins: 10, want: [] },
  // Far off: warns.
  { id: 'energy-off', kcal: 400, fat: 5, proteins: 10, carbs: 30, want: ['energy'] },
  // Fibre 10 g, carbs 30 g: with fibre inside the carbs 4*20 + 2*10 = 100,
  // without 4*30 + 2*10 = 140. 100 kcal fits the first reading only, 140
  // the second only; 230 fits neither.
  { id: 'fibre-inside', kcal: 100, carbs: 30, fibers: 10, want: [] },
  { id: 'fibre-beside', kcal: 140, carbs: 30, fibers: 10, want: [] },
  { id: 'fibre-neither', kcal: 230, carbs: 30, fibers: 10, want: ['energy'] },
  { id: 'sat-fat', kcal: 90, fat: 10, satFat: 12, want: ['saturatedFat'] },
  { id: 'sugars', kcal: 40, carbs: 10, sugars: 11, want: ['sugars'] },
  { id: 'sum', kcal: 9 * 40 + 4 * 30 + 4 * 40, fat: 40, proteins: 30, carbs: 40, want: ['macroSum'] },
  { id: 'salt', kcal: 0, salt: 101, want: ['salt'] },
];

test('data warnings: each rule from a table of foods, in the editor and in the catalog check', async () => {
  const host = await suite.host({ settings: WORKING, foodFiles: CASES.map((c) => ({ ...c, names: { EN: `Food ${c.id}` } })) });
  const page = await openFoods(suite.browser, host);
  const warnings = () => page.$$eval('#foodCheckList li', (lis) => lis.map((li) => li.dataset.check));
  for (const c of CASES) {
    await openEditorFor(page, c.id);
    assert.deepEqual(await warnings(), c.want, c.id);
    assert.equal(await page.locator('#foodCheckWarnings').isVisible(), c.want.length > 0, c.id);
    await page.click('#btnCancelFood');
    await page.locator('#foodModal').waitFor({ state: 'hidden' });
  }

  // While typing: the warning comes and goes; OK is never blocked.
  await openEditorFor(page, 'ok');
  await page.fill('#foodSaturatedFat', '6');
  assert.deepEqual(await warnings(), ['saturatedFat']);
  assert.equal(await page.locator('#foodCheckList li').textContent(), 'Saturated fat (6.0 g) is more than total fat (5.0 g).');
  await page.fill('#foodKcal', '500');
  assert.deepEqual(await warnings(), ['energy', 'saturatedFat']);
  assert.match(await page.locator('#foodCheckList li').first().textContent(), /^Energy 500\.0 kcal .*about 205 kcal expected/);
  await page.fill('#foodSaturatedFat', '1');
  await page.fill('#foodKcal', '205');
  assert.deepEqual(await warnings(), []);
  // A warning never blocks OK (a value that cannot be true does: see the
  // editor's tests).
  await page.fill('#foodKcal', '500');
  const saved = page.waitForResponse((r) => r.url().endsWith('/__bridge/save_food'));
  await page.click('#btnOkFood');
  assert.equal((await (await saved).json()).result, 'ok', 'a food with a warning is saved');
  await page.locator('#foodModal').waitFor({ state: 'hidden' });

  // The catalog check lists every food with a warning, with what is wrong.
  await page.waitForFunction(() => !document.querySelector('.modal.show'));
  await page.click('#btnCheckCatalog');
  await page.locator('#catalogCheckModal.show').waitFor();
  const listed = await page.$$eval('#catalogCheckList tr', (rows) => rows.map((tr) => ({
    id: tr.dataset.id, name: tr.cells[0].textContent, checks: [...tr.cells[1].children].map((d) => d.dataset.check),
  })));
  const want = [...CASES.filter((c) => c.want.length > 0).map((c) => c.id), 'ok'].sort();
  assert.deepEqual(listed.map((r) => r.id).sort(), want);
  assert.deepEqual(listed.find((r) => r.id === 'ok'), { id: 'ok', name: 'Food ok', checks: ['energy'] });
  assert.equal(await page.locator('#catalogCheckSummary').textContent(), `Foods with warnings: ${want.length}`);

  // A click opens the editor for that food.
  await page.locator('#catalogCheckList tr[data-id="sugars"] button').click();
  await editorShown(page);
  assert.equal(await page.inputValue('#foodName'), 'Food sugars');
  assert.equal(await page.locator('#catalogCheckModal').isVisible(), false);
  assert.deepEqual(await warnings(), ['sugars']);

  // A click while the list is still fading in opens the editor as well.
  await page.keyboard.press('Escape');
  await page.locator('#foodModal').waitFor({ state: 'hidden' });
  await page.waitForFunction(() => !document.querySelector('.modal.show'));
  await page.evaluate(() => {
    document.getElementById('btnCheckCatalog').click();
    document.querySelector('#catalogCheckList tr[data-id="ok"] button').click();
  });
  await editorShown(page);
  assert.equal(await page.inputValue('#foodName'), 'Food ok');
  assert.equal(await page.locator('#catalogCheckModal').isVisible(), false);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('German interface: the warnings are in German', async () => {
  const host = await suite.host({ settings: { ...WORKING, display_language: 'de' }, foodFiles: [{ id: 's', names: { DE: 'Salzig' }, salt: 120 }] });
  const page = await openFoods(suite.browser, host, { locale: 'de-DE' });
  await openEditorFor(page, 's');
  assert.equal(await page.locator('#foodCheckList li').textContent(), 'Salz (120.0 g) ist mehr als 100 g pro 100 g.');
  assert.equal(await page.locator('#btnUndoFood').textContent(), 'Rückgängig');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
