// Sorting the workspace tables by a header: the three-step cycle, German
// collation for names, numbers as numbers, flags true first, aria-sort and
// the arrow, the choice kept in the settings file across a reload, the
// menus table, and a catalog of 10,000 foods that stays windowed.

'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { SETTINGS_FILE } = require('./lib/host');
const { openApp } = require('./lib/browser');
const { openFoods, tableRows } = require('./lib/foods-page');

const suite = pageSuite();

const GERMAN = { working_nation_codes: ['380'], display_language: 'de' };

// German names whose German order differs from code-point order (umlauts
// sort with their base letter) and from Swedish order (after z).
const CATALOG = [
  { id: '1', names: { DE: 'Zucker' }, proteins: 0, vegan: true },
  { id: '2', names: { DE: 'Öl' }, proteins: 9, vegan: false },
  { id: '3', names: { DE: 'Brot' }, proteins: 100, vegan: true },
  { id: '4', names: { DE: 'Äpfel' }, proteins: 10, vegan: false },
  { id: '5', names: { DE: 'Ofen' }, proteins: 0.5, vegan: true },
  { id: '6', names: { DE: 'Apfelsaft' }, proteins: 1, vegan: false },
];

const header = (page, index) => page.locator(`#foodsTable thead th:nth-child(${index + 1})`);
const NAME = 0;
const PROTEINS = 6;
const VEGAN = 13;

async function shown(page) {
  return (await tableRows(page)).map((r) => r.cells[0]);
}

async function headerState(page, index) {
  return header(page, index).evaluate((th) => ({
    aria: th.getAttribute('aria-sort'),
    arrow: getComputedStyle(th, '::after').content,
  }));
}

function storedSorts(host) {
  return JSON.parse(fs.readFileSync(path.join(host.dir, SETTINGS_FILE), 'utf8')).table_sorts;
}

// Loads the page again (a new boot) and opens a panel once the stored
// sorts, read right after the boot, have arrived.
async function reopen(page, host, tile) {
  const sortsRead = page.waitForResponse((r) => r.url().endsWith('/__bridge/get_table_sorts'));
  await openApp(page, host);
  await sortsRead;
  await page.click(tile);
  // Both tests leave a descending sort behind.
  await page.locator('.workspace-panel:not([hidden]) th[aria-sort="descending"]').waitFor();
}

async function sortSaved(page, action) {
  const saved = page.waitForResponse((r) => r.url().endsWith('/__bridge/save_table_sort'));
  await action();
  await saved;
}

test('foods: names in German collation, numbers, flags, the cycle and a reload', async () => {
  const host = await suite.host({ settings: GERMAN, foodFiles: CATALOG });
  const page = await openFoods(suite.browser, host, { locale: 'de-DE' });
  const catalogOrder = await shown(page);
  assert.equal(catalogOrder.length, 6);
  assert.equal((await headerState(page, NAME)).aria, 'none');

  await sortSaved(page, () => header(page, NAME).click());
  const german = await shown(page);
  assert.deepEqual(german, ['Äpfel', 'Apfelsaft', 'Brot', 'Ofen', 'Öl', 'Zucker']);
  assert.notDeepEqual(german, german.slice().sort(), 'not code-point order');
  assert.deepEqual(await headerState(page, NAME), { aria: 'ascending', arrow: '" ▲"' });

  await sortSaved(page, () => header(page, NAME).click());
  assert.deepEqual(await shown(page), ['Zucker', 'Öl', 'Ofen', 'Brot', 'Apfelsaft', 'Äpfel']);
  assert.deepEqual(await headerState(page, NAME), { aria: 'descending', arrow: '" ▼"' });

  await sortSaved(page, () => header(page, NAME).click());
  assert.deepEqual(await shown(page), catalogOrder, 'third click: catalog order');
  assert.deepEqual(await headerState(page, NAME), { aria: 'none', arrow: 'none' });
  assert.equal(storedSorts(host).foods, undefined);

  // Numbers as numbers (as texts 100 would come before 9).
  await sortSaved(page, () => header(page, PROTEINS).click());
  assert.deepEqual(await shown(page), ['Zucker', 'Ofen', 'Apfelsaft', 'Öl', 'Äpfel', 'Brot']);
  await sortSaved(page, () => header(page, PROTEINS).click());
  assert.deepEqual(await shown(page), ['Brot', 'Äpfel', 'Öl', 'Apfelsaft', 'Ofen', 'Zucker']);
  assert.equal((await headerState(page, NAME)).aria, 'none', 'only the sorted header is marked');

  // Flags: true first, ties in catalog order; a header works from the keyboard too.
  await header(page, VEGAN).focus();
  await sortSaved(page, () => page.keyboard.press('Enter'));
  const vegan = (await tableRows(page)).map((r) => r.dots[1][0]);
  assert.deepEqual(vegan, ['yes', 'yes', 'yes', 'no', 'no', 'no']);
  const veganNames = await shown(page);
  assert.deepEqual(veganNames.slice(0, 3), catalogOrder.filter((n) => ['Zucker', 'Brot', 'Ofen'].includes(n)));
  assert.deepEqual(storedSorts(host), { foods: { column: 'vegan', direction: 'asc' } });

  // Kept in the settings file: a reload (the page boots again) shows it.
  await sortSaved(page, () => header(page, PROTEINS).click());
  await sortSaved(page, () => header(page, PROTEINS).click());
  assert.deepEqual(storedSorts(host), { foods: { column: 'proteins', direction: 'desc' } });
  await reopen(page, host, '#homeTileFoods');
  assert.deepEqual(await shown(page), ['Brot', 'Äpfel', 'Öl', 'Apfelsaft', 'Ofen', 'Zucker']);
  assert.equal((await headerState(page, PROTEINS)).aria, 'descending');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('menus: sorted by name and by a total, kept across a reload', async () => {
  const host = await suite.host({ settings: { working_nation_codes: ['380'] } });
  const foodId = await host.call('save_food', { id: 'F1', name_en: 'Rice', kcal: 100, default_quantity: 100 }, '');
  const menus = [['beta', 300], ['Alpha', 50], ['gamma', 1000], ['Delta', 200]];
  for (const [name, qty] of menus) {
    await host.call('save_menu', { name, date: '2026-01-01', meals: { mtLunch: [{ food_id: foodId, quantity: qty }] }, foods: [] }, '', true);
  }
  const page = await openFoods(suite.browser, host);
  await page.click('#btnBackHome');
  await page.click('#homeTileMenus');
  await page.locator('#menusPanel').waitFor({ state: 'visible' });
  // The starter menus stay in the table; the order among these four is what counts.
  const mine = new Set(menus.map(([name]) => name));
  const names = async () => (await page.$$eval('#menusTable tbody tr', (rows) => rows.map((tr) => tr.dataset.name)))
    .filter((name) => mine.has(name));
  const menuHeader = (i) => page.locator(`#menusTable thead th:nth-child(${i + 1})`);

  await sortSaved(page, () => menuHeader(0).click());
  assert.deepEqual(await names(), ['Alpha', 'beta', 'Delta', 'gamma'], 'case does not split the order');
  await sortSaved(page, () => menuHeader(2).click());
  assert.deepEqual(await names(), ['Alpha', 'Delta', 'beta', 'gamma'], 'kcal 50, 200, 300, 1000');
  await sortSaved(page, () => menuHeader(2).click());
  assert.deepEqual(await names(), ['gamma', 'beta', 'Delta', 'Alpha']);
  assert.equal(await menuHeader(2).getAttribute('aria-sort'), 'descending');

  await reopen(page, host, '#homeTileMenus');
  assert.deepEqual(await names(), ['gamma', 'beta', 'Delta', 'Alpha']);
  assert.deepEqual(storedSorts(host), { menus: { column: 'kcal', direction: 'desc' } });
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

function bigCatalog(count) {
  const foods = [];
  for (let i = 0; i < count; i += 1) {
    // Proteins spread over 0..99.9 in an order unrelated to the ids.
    const proteins = ((i * 7919) % 1000) / 10;
    foods.push({
      id: `B${i}`, name_en: `Food ${String(i).padStart(5, '0')}`, display_name: `Food ${String(i).padStart(5, '0')}`,
      brand: '', kcal: 100, total_fat: 1, saturated_fat: 0, proteins, total_carbs: 1, sugars: 0, fibers: 0, salt: 0,
      validated: false, vegan: false, vegetarian: false, vegetarian_fish: false, default_quantity: 100, notes: '', nation_codes: [],
    });
  }
  return foods;
}

test('10,000 foods: sorted by a nutrient and still a row window', async () => {
  const host = await suite.host({ settings: { working_nation_codes: ['380'] } });
  const foods = bigCatalog(10000);
  const page = await openFoods(suite.browser, host, { answers: { get_foods: foods } });
  await sortSaved(page, () => header(page, PROTEINS).click());
  await sortSaved(page, () => header(page, PROTEINS).click());
  const view = await page.evaluate(() => {
    const rows = Array.from(document.querySelectorAll('#foodsTable tbody tr[data-id]'));
    return {
      rows: rows.length,
      spacers: document.querySelectorAll('#foodsTable tbody tr.foods-spacer').length,
      first: rows.slice(0, 3).map((tr) => tr.cells[6].textContent),
      rowCount: document.querySelector('#foodsTable').getAttribute('aria-rowcount'),
      indices: rows.slice(0, 2).map((tr) => tr.getAttribute('aria-rowindex')),
    };
  });
  assert.ok(view.rows > 0 && view.rows < 200, `a window of rows, not all 10,000 (${view.rows})`);
  assert.ok(view.spacers >= 1);
  assert.deepEqual(view.first, ['99.9', '99.9', '99.9'], 'highest protein first');
  assert.equal(view.rowCount, '10001', 'the table tells its whole size: the header and 10,000 rows');
  assert.deepEqual(view.indices, ['2', '3'], 'the first food is row 2, below the header');

  // Scrolled to the end: the last rows are the lowest values.
  await page.evaluate(() => {
    const wrap = document.querySelector('#foodsTable').closest('.table-wrap');
    wrap.scrollTop = wrap.scrollHeight;
  });
  await page.waitForFunction(() => {
    const rows = document.querySelectorAll('#foodsTable tbody tr[data-id]');
    return rows.length > 0 && rows[rows.length - 1].cells[6].textContent === '0.0';
  });
  assert.equal(await page.$eval('#foodsTable tbody tr[data-id]:last-of-type', (tr) => tr.getAttribute('aria-rowindex')), '10001',
    'the last food keeps its place in the whole table');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
