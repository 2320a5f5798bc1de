#!/usr/bin/env node
// Page benchmark of sorting the foods table by a nutrient with a large
// catalog (10,000 foods by default), in headless Chromium against the test
// host. The catalog is handed to the page as the answer of `get_foods`, so
// no food files are written.
//
// Not part of the tests. Run it by hand after building the test host and
// the archives:
//   VMP_DEVHOST=<build>/src/devhost/VantrelMealPlannerDevHost \
//   VMP_FOOD_ARCHIVE=<build>/FoodTemplates.7z VMP_MENU_ARCHIVE=<build>/MenuTemplates.7z \
//   node bench/page/foods-sort.js [food count] [repeats]
//
// Two figures, both taken inside the page:
//   - sort only: the sort of the listed foods by proteins (tablesort.js),
//     descending, the keys read from the records;
//   - header click: from a click on the Proteins header until style and
//     layout of the re-rendered table (its row window) are done, read with
//     a forced layout; the clicks cycle through ascending, descending and
//     the catalog order, and only the two sorting ones are counted.

'use strict';

const { startHost } = require('../../tests/page/lib/host');
const { launch, newPage, openApp } = require('../../tests/page/lib/browser');

const COUNT = Number(process.argv[2]) || 10000;
const REPEATS = Number(process.argv[3]) || 21;

function catalog(count) {
  const foods = [];
  for (let i = 0; i < count; i += 1) {
    const name = `Food ${i} ${'abcdefghij'.slice(0, i % 10)}`;
    foods.push({
      id: String(1700000000000 + i), name_en: name, display_name: name, brand: i % 3 === 0 ? `Brand ${i % 97}` : '',
      kcal: (i * 7.3) % 900, total_fat: (i % 50) / 3, saturated_fat: (i % 20) / 7, proteins: ((i * 7919) % 400) / 4,
      total_carbs: (i % 80) / 1.5, sugars: (i % 30) / 4, fibers: (i % 12) / 5, salt: (i % 9) / 10,
      validated: i % 2 === 0, vegan: i % 3 === 0, vegetarian: i % 5 !== 0, vegetarian_fish: i % 7 === 0,
      default_quantity: 50 + (i % 200), notes: '', nation_codes: [],
    });
  }
  return foods;
}

function stats(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { min: sorted[0], median: at(0.5), p90: at(0.9), max: sorted[sorted.length - 1] };
}

const fmt = (s) => `min ${s.min.toFixed(1)} ms, median ${s.median.toFixed(1)} ms, p90 ${s.p90.toFixed(1)} ms, max ${s.max.toFixed(1)} ms`;

async function measure(repeats) {
  const { sortRows } = await import('./js/tablesort.js');
  const { state } = await import('./js/state.js');
  const { nameCollator } = await import('./js/format.js');
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const columns = [{ key: 'proteins', kind: 'number', value: (f) => f.proteins }];
  const sortOnly = [];
  for (let i = 0; i < repeats; i += 1) {
    const t0 = performance.now();
    sortRows(state.foods, columns, { column: 'proteins', direction: 'desc' }, nameCollator());
    sortOnly.push(performance.now() - t0);
  }
  const table = document.getElementById('foodsTable');
  const th = table.querySelector('thead th[data-sort-key="proteins"]');
  const click = [];
  for (let i = 0; i < repeats * 3; i += 1) {
    await frame();
    const t0 = performance.now();
    th.click();
    void table.getBoundingClientRect().height;
    const elapsed = performance.now() - t0;
    if (th.getAttribute('aria-sort') !== 'none') click.push(elapsed);
  }
  return { sortOnly, click, rowsInDom: table.querySelectorAll('tbody tr[data-id]').length, listed: state.foods.length };
}

async function main() {
  const host = await startHost({ settings: { working_nation_codes: ['380'] } });
  const browser = await launch();
  try {
    const page = await newPage(browser);
    const foods = catalog(COUNT);
    await page.route('**/__bridge/get_foods', (route) => route.fulfill({ json: { status: 0, result: foods } }));
    // The header clicks store the sort; the benchmark leaves the file alone.
    await page.route('**/__bridge/save_table_sort', (route) => route.fulfill({ json: { status: 0, result: 'OK' } }));
    await openApp(page, host);
    await page.click('#homeTileFoods');
    await page.locator('#foodsPanel').waitFor({ state: 'visible' });
    const result = await page.evaluate(measure, REPEATS);
    console.log(`foods sort benchmark: ${result.listed} foods, ${REPEATS} repeats, ${result.rowsInDom} rows in the window`);
    console.log(`  sort only (proteins, descending): ${fmt(stats(result.sortOnly))}`);
    console.log(`  header click to laid-out table:   ${fmt(stats(result.click))}`);
    await page.context().close();
  } finally {
    await browser.close();
    await host.stop();
  }
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
