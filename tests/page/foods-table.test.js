// The foods table: columns and cells, which foods are listed for the
// working nations, nation names, selection by click and double click, the
// toolbar, and the header row staying put while the body scrolls.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { inPageModule, newPage, openApp } = require('./lib/browser');
const { openFoods, recordCalls, row, editorShown, tableRows } = require('./lib/foods-page');

const suite = pageSuite();

const WORKING = { working_nation_codes: ['380', '276'] };

// Loaded by the native side sorted by English name: Apple, Bread, Croissant,
// Dumpling, Elderberry, Fig.
const CATALOG = [
  {
    id: '41', names: { EN: 'Apple' }, brand: 'Xyz Farm', kcal: 52, fat: 0.2, satFat: 0.04, proteins: 0.26,
    carbs: 13.81, sugars: 10.39, fibers: 2.4, salt: 0.001, validated: true, vegan: true, vegetarian: true,
    quantity: 150,
  },
  { id: '42', names: { EN: 'Bread', IT: 'Pane' }, kcal: 265, nations: ['380'], vegetarianFish: true },
  { id: '43', names: { EN: 'Croissant' }, kcal: 406, nations: ['250'] },
  { id: '44', names: { EN: 'Dumpling' }, kcal: 180, nations: ['250', '276'] },
  { id: '45', names: { EN: 'Elderberry <&> "wild"' }, kcal: 73 },
  { id: '46', names: { IT: 'Fico' }, kcal: 74, nations: ['380'] },
];

const HEADERS = [
  'Name', 'Brand', 'Nations', 'Kcal', 'Fat', 'Sat.Fat', 'Proteins', 'Carbs', 'Sugars', 'Fiber', 'Salt',
  'Qty (g)', 'Validated', 'Vegan', 'Vegetarian', 'Veg+fish',
];

// Shared by the tests that only read the table (a double click opens the
// editor, and touches no more than the recent list).
const catalogHost = suite.shared({ settings: WORKING, foodFiles: CATALOG });
const manyFoodsHost = suite.shared({ settings: WORKING, foodFiles: manyFoods() });

test('rows: the foods visible for the working nations, in native order, every column', async () => {
  const host = await catalogHost();
  const page = await openFoods(suite.browser, host);
  const headers = await page.$$eval('#foodsTable thead th', (ths) => ths.map((th) => th.textContent));
  assert.deepEqual(headers, HEADERS);

  const rows = await tableRows(page);
  assert.deepEqual(rows.map((r) => r.id), ['41', '42', '44', '45', '46'], 'France-only Croissant is not listed');
  assert.deepEqual(rows[0].cells.slice(0, 12), [
    'Apple', 'Xyz Farm', '—', '52.0', '0.2', '0.0', '0.3', '13.8', '10.4', '2.4', '0.0', '150',
  ]);
  assert.deepEqual(rows[0].dots, [['yes', 'Yes', 'Yes'], ['yes', 'Yes', 'Yes'], ['yes', 'Yes', 'Yes'], ['no', 'No', 'No']]);
  assert.deepEqual(rows[1].cells.slice(0, 4), ['Bread', '', 'Italy', '265.0']);
  assert.deepEqual(rows[1].dots.map((d) => d[0]), ['no', 'no', 'no', 'yes']);
  assert.equal(rows[1].cells[11], '100', 'a food file without a default quantity reads 100');
  assert.equal(rows[2].cells[2], 'France, Germany', 'every code of a listed food is named');
  assert.equal(rows[3].cells[0], 'Elderberry <&> "wild"', 'names are text, not markup');
  assert.equal(rows[4].cells[0], 'Fico', 'a food without an English name shows its other name');
  assert.ok(rows.every((r) => r.cells.length === 16 && !r.active));
  assert.deepEqual(await page.$$eval('#foodsTable tbody td.bool-dot-cell', (tds) => tds.length), 5 * 4);
  assert.ok(await page.isDisabled('#btnEditFood'));
  assert.ok(await page.isDisabled('#btnDeleteFood'));
  assert.deepEqual(page.errors, []);
  await page.context().close();

  // A catalog that lacks a working nation: its code shows as the code.
  const partial = await openFoods(suite.browser, host, {
    routes: { get_nations: (nations) => nations.filter((n) => n.code !== '276') },
  });
  const dumpling = (await tableRows(partial)).find((r) => r.id === '44');
  assert.equal(dumpling.cells[2], 'France, 276');
  await partial.context().close();
});

test('German interface: headers and flag titles from the catalog', async () => {
  const host = await suite.host({ settings: { ...WORKING, display_language: 'de' }, foodFiles: CATALOG.slice(0, 2) });
  const strings = await host.call('get_ui_strings', 'de', 'en');
  const page = await openFoods(suite.browser, host);
  const headers = await page.$$eval('#foodsTable thead th', (ths) => ths.map((th) => th.textContent));
  assert.equal(headers[0], strings['foods.col.name']);
  assert.equal(headers[15], strings['foods.col.vegetarianFish']);
  const [apple] = await tableRows(page);
  assert.deepEqual(apple.dots[0], ['yes', strings['common.true'], strings['common.true']]);
  assert.deepEqual(apple.dots[3], ['no', strings['common.false'], strings['common.false']]);
  assert.notEqual(strings['common.true'], 'Yes');
  await page.context().close();
});

// Sixty foods, enough for the body to scroll.
function manyFoods() {
  return Array.from({ length: 60 }, (_, i) => ({
    id: String(1000 + i), names: { EN: `Food ${String(i).padStart(2, '0')}` }, kcal: i,
  }));
}

test('selection: a click moves the mark, a double click opens the editor', async () => {
  const host = await manyFoodsHost();
  const page = await openFoods(suite.browser, host);

  // Tag every row element: a row that survives a click keeps its tag.
  await page.$$eval('#foodsTable tbody tr', (rows) => rows.forEach((tr) => { tr.dataset.probe = 'kept'; }));
  await row(page, '1003').click();
  await row(page, '1005').click();
  let rows = await tableRows(page);
  assert.deepEqual(rows.filter((r) => r.active).map((r) => r.id), ['1005']);
  assert.equal(await page.locator('#foodsTable tbody tr[data-probe="kept"]').count(), 60,
    'a change of selection leaves the rows in place');
  assert.ok(await page.isEnabled('#btnEditFood'));
  assert.ok(await page.isEnabled('#btnDeleteFood'));

  // The incremental mark equals a full rendering of the same state.
  await inPageModule(page, './js/screens/foods.js', (mod) => { mod.renderTable(); });
  assert.deepEqual(await tableRows(page), rows);
  assert.equal(await page.locator('#foodsTable tbody tr[data-probe="kept"]').count(), 0, 'the full rendering rebuilt the rows');

  // A click on the header selects nothing.
  await page.click('#foodsTable thead th >> nth=0');
  assert.equal(await inPageModule(page, './js/state.js', (mod) => mod.state.selectedFoodId), '1005');

  await row(page, '1010').dblclick();
  await editorShown(page);
  assert.equal(await page.textContent('#foodModalTitle'), 'Edit Food');
  assert.equal(await page.inputValue('#foodName'), 'Food 10');
  rows = await tableRows(page);
  assert.deepEqual(rows.filter((r) => r.active).map((r) => r.id), ['1010']);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the header row stays in place while the body scrolls', async () => {
  const host = await manyFoodsHost();
  const page = await openFoods(suite.browser, host);
  const before = await page.evaluate(() => ({
    head: document.querySelector('#foodsTable thead th').getBoundingClientRect().top,
    first: document.querySelector('#foodsTable tbody tr').getBoundingClientRect().top,
  }));
  const scrolled = await page.evaluate(() => {
    const wrap = document.querySelector('#foodsTable').closest('.table-wrap');
    wrap.scrollTop = 400;
    return wrap.scrollTop;
  });
  assert.ok(scrolled > 300, `the table body scrolls (${scrolled})`);
  const afterScroll = await page.evaluate(() => ({
    head: document.querySelector('#foodsTable thead th').getBoundingClientRect().top,
    first: document.querySelector('#foodsTable tbody tr').getBoundingClientRect().top,
    pageScroll: document.scrollingElement.scrollTop,
  }));
  assert.equal(afterScroll.head, before.head);
  assert.ok(afterScroll.first < before.first - 300);
  assert.equal(afterScroll.pageScroll, 0, 'the page itself does not scroll');
  await page.context().close();
});

test('a large catalog holds a window of rows that follows the scrolling', async () => {
  // 1,300 foods, every fifth one France-only: 1,040 listed, past the
  // size from which the table holds a window of rows.
  const foods = Array.from({ length: 1300 }, (_, i) => ({
    id: String(5000 + i), names: { EN: `Item ${String(i).padStart(4, '0')}` }, kcal: i,
    nations: i % 5 === 4 ? ['250'] : [],
  }));
  const host = await suite.host({ settings: WORKING, foodFiles: foods });
  const listed = foods.filter((f) => f.nations.length === 0).map((f) => f.id);
  const page = await openFoods(suite.browser, host);

  const view = () => page.evaluate(() => {
    const wrap = document.querySelector('#foodsTable').closest('.table-wrap');
    const rows = Array.from(document.querySelectorAll('#foodsTable tbody tr[data-id]'));
    const box = wrap.getBoundingClientRect();
    const seen = rows.filter((r) => { const b = r.getBoundingClientRect(); return b.bottom > box.top + 40 && b.top < box.bottom; });
    return {
      ids: rows.map((r) => r.getAttribute('data-id')),
      seen: seen.map((r) => r.getAttribute('data-id')),
      heights: [...new Set(rows.map((r) => Math.round(r.getBoundingClientRect().height)))],
      scrollHeight: wrap.scrollHeight,
      widths: Array.from(document.querySelectorAll('#foodsTable thead th'), (th) => Math.round(th.getBoundingClientRect().width)),
      headTop: document.querySelector('#foodsTable thead th').getBoundingClientRect().top,
    };
  });
  const scrollTo = async (fraction) => {
    await page.evaluate((f) => {
      const wrap = document.querySelector('#foodsTable').closest('.table-wrap');
      wrap.scrollTop = f * (wrap.scrollHeight - wrap.clientHeight);
    }, fraction);
    await page.waitForTimeout(200);
  };
  // The rows present are a run of the listed foods, in order.
  const isRun = (ids) => {
    const start = listed.indexOf(ids[0]);
    return start >= 0 && ids.every((id, k) => listed[start + k] === id);
  };

  const top = await view();
  assert.equal(listed.length, 1040);
  assert.ok(top.ids.length >= 10 && top.ids.length < 200, `${top.ids.length} rows in the document`);
  assert.equal(top.ids[0], listed[0]);
  assert.ok(isRun(top.ids));
  assert.equal(top.heights.length, 1, 'every row is one line high');
  assert.ok(top.scrollHeight >= listed.length * (top.heights[0] - 0.5), `the scroll height spans every listed food (${top.scrollHeight} for ${listed.length} rows of ${top.heights[0]} px, ${top.ids.length} present)`);

  await scrollTo(0.5);
  const middle = await view();
  assert.ok(isRun(middle.ids));
  assert.ok(middle.seen.length > 5);
  const at = listed.indexOf(middle.seen[0]);
  assert.ok(at > 400 && at < 640, `the middle of the list is shown (${at})`);
  assert.deepEqual(middle.widths, top.widths, 'columns keep their widths');
  assert.equal(middle.headTop, top.headTop, 'the header row stays in place');

  // Selection: a click moves the mark without rewriting rows, and the
  // mark is kept when its row is written again.
  const chosen = middle.seen[3];
  await page.$$eval('#foodsTable tbody tr', (rows) => rows.forEach((tr) => { tr.dataset.probe = 'kept'; }));
  await row(page, chosen).click();
  assert.equal(await page.locator('#foodsTable tbody tr:not([data-probe="kept"])').count(), 0);
  const clicked = await tableRows(page);
  await inPageModule(page, './js/screens/foods.js', (mod) => { mod.renderTable(); });
  assert.deepEqual(await tableRows(page), clicked, 'the same rows as a new rendering');
  await scrollTo(1);
  const bottom = await view();
  assert.equal(bottom.ids[bottom.ids.length - 1], listed[listed.length - 1]);
  assert.ok(bottom.seen.includes(listed[listed.length - 1]), 'the last food can be scrolled to');
  assert.ok(!bottom.ids.includes(chosen));
  await scrollTo(0.5);
  assert.deepEqual((await tableRows(page)).filter((r) => r.active).map((r) => r.id), [chosen]);

  await row(page, chosen).dblclick();
  await editorShown(page);
  assert.equal(await page.inputValue('#foodName'), `Item ${String(Number(chosen) - 5000).padStart(4, '0')}`);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// Recipes are loaded once the window is shown, so the first opening of the
// foods screen shows the rows the boot wrote instead of asking for recipes
// and writing every row again.
test('the first opening of the foods screen keeps the rows written at start', async () => {
  const host = await catalogHost();
  const page = await newPage(suite.browser);
  const calls = recordCalls(page);
  const recipesAnswered = page.waitForResponse((r) => r.url().endsWith('/__bridge/get_recipes'));
  await openApp(page, host);
  await recipesAnswered;
  await page.$$eval('#foodsTable tbody tr', (rows) => rows.forEach((tr) => { tr.dataset.probe = 'kept'; }));

  await page.click('#homeTileFoods');
  await page.locator('#foodsPanel').waitFor({ state: 'visible' });
  // One more round trip: an answer asked for by the click has come by then.
  await page.evaluate(() => window.pywebview.api.get_meal_types());
  assert.equal(calls.filter((c) => c.name === 'get_recipes').length, 1, 'recipes are asked for once, at start');
  assert.deepEqual(await page.$$eval('#foodsTable tbody tr', (rows) => rows.map((tr) => tr.dataset.probe)),
    ['kept', 'kept', 'kept', 'kept', 'kept'], 'the rows written at start are the ones shown');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
