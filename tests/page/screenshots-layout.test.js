// Pictures of the crowded parts of the page, for a person to look at (saved
// under VMP_SCREENSHOT_DIR, else ./page-screenshots): the foods and menus
// toolbars and the menu editor at 1024 x 640 in every look, the toolbars in
// Chinese and Hindi, and the week view's chart with its legend. Each picture
// must show its part drawn, with room, inside the window.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pageSuite } = require('./lib/fixture');
const { LOOKS } = require('./lib/looks');
const { FOODS, FIXTURE_MENU, openEditor } = require('./lib/menus');
const { testFood, testMenu, openWeekView } = require('./lib/home-fixture');

const OUT = process.env.VMP_SCREENSHOT_DIR || path.join(process.cwd(), 'page-screenshots');
const SMALL = { width: 1024, height: 640 };

const suite = pageSuite();
const catalog = suite.shared({ foods: Object.values(FOODS), menus: [FIXTURE_MENU] });

// Saves a picture of `selector` as `name`.png and checks it was drawn: shown,
// inside the window, and a file of some substance.
async function shoot(page, selector, name) {
  const box = await page.locator(selector).first().boundingBox();
  assert.ok(box && box.width > 40 && box.height > 20, `${name}: ${selector} is not shown`);
  const size = page.viewportSize();
  assert.ok(box.x >= -1 && box.y >= -1 && box.x + box.width <= size.width + 1, `${name}: ${selector} runs out of the window`);
  const file = path.join(OUT, `${name}.png`);
  await page.locator(selector).first().screenshot({ path: file });
  assert.ok(fs.statSync(file).size > 2000, `${name}: the picture is empty`);
}

async function toolbars(page, prefix) {
  await page.click('#homeTileFoods');
  await page.waitForSelector('#foodsTable tbody tr');
  await shoot(page, '#foodsPanel .panel-header', `${prefix}-foods-toolbar`);
  await page.click('#btnBackHome');
  await page.click('#homeTileMenus');
  await page.waitForSelector('#menusTable tbody tr');
  await shoot(page, '#menusPanel .panel-header', `${prefix}-menus-toolbar`);
}

suite.before(() => fs.mkdirSync(OUT, { recursive: true }));

for (const look of LOOKS) {
  test(`toolbars and the menu editor at 1024 x 640 in the "${look}" look`, async () => {
    const page = await suite.open(await catalog(), { viewport: SMALL });
    await page.selectOption('#themeSelector', look);
    await page.waitForFunction((l) => document.body.dataset.look === l, look);
    await toolbars(page, `layout-${look}`);
    await openEditor(page, FIXTURE_MENU.name);
    await page.waitForTimeout(300);
    await shoot(page, '#menuModal .modal-content', `layout-${look}-menu-editor`);
    assert.deepEqual(page.errors, []);
  });
}

for (const language of ['zh', 'hi']) {
  test(`the toolbars in "${language}" at 1024 x 640`, async () => {
    const host = await suite.host({ settings: { display_language: language }, foods: Object.values(FOODS), menus: [FIXTURE_MENU] });
    const page = await suite.open(host, { viewport: SMALL });
    await toolbars(page, `layout-${language}`);
    await openEditor(page, FIXTURE_MENU.name);
    await page.waitForTimeout(300);
    await shoot(page, '#menuModal .menu-editor-meals', `layout-${language}-menu-editor-meals`);
    assert.deepEqual(page.errors, []);
  });
}

test('the week chart with its legend', async () => {
  const now = new Date(2026, 11, 16, 10, 0, 0);
  const food = testFood('wk-1', 'Week food', { kcal: 200, proteins: 10, total_carbs: 20, total_fat: 5 });
  const menus = [['Mon', '2026-12-14', 800], ['Wed', '2026-12-16', 1100], ['Fri', '2026-12-18', 600]]
    .map(([name, date, grams]) => testMenu(name, date, { mtLunch: [[food, grams]] }));
  const host = await suite.host({ foods: [food], menus, settings: { daily_targets: { kcal: 2000 } } });
  const page = await openWeekView(suite.browser, host, now);
  for (const look of ['bootstrap5', 'vivaldi']) {
    await page.selectOption('#themeSelector', look);
    await page.waitForFunction((l) => document.body.dataset.look === l, look);
    await page.waitForTimeout(300);
    await shoot(page, '.week-chart-wrap', `layout-week-chart-${look}`);
  }
  assert.deepEqual(page.errors, []);
});
