#!/usr/bin/env node
// Page benchmark of the foods table with a large catalog (10,000 foods by
// default), in headless Chromium against the test host: a full rendering,
// a jump of the scroll place, and a click that moves the selection.
//
// Not part of the tests. Run it by hand after building the test host and
// the archives:
//   VMP_DEVHOST=<build>/src/devhost/VantrelMealPlannerDevHost \
//   VMP_FOOD_ARCHIVE=<build>/FoodTemplates.7z VMP_MENU_ARCHIVE=<build>/MenuTemplates.7z \
//   node bench/page/foods-table.js [food count] [repeats]
//
// Each figure is taken inside the page: the time from the call (or the
// click) until style and layout of the result are done, read with a forced
// layout, and the time until the next frame has been produced. A large
// table holds only a window of its rows. For comparison, the markup of all
// rows is put at once into a bare, unstyled table in an empty page of the
// same browser: what holding every row would cost at the least on this
// machine, whose speed (and load) varies a lot from run to run.

'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { startHost } = require('../../tests/page/lib/host');
const { launch, newPage } = require('../../tests/page/lib/browser');
const { foodXml } = require('../../tests/page/lib/foods-fixture');

const COUNT = Number(process.argv[2]) || 10000;
const REPEATS = Number(process.argv[3]) || 15;
// Loading ten thousand files through the bridge takes a while.
const BOOT_TIMEOUT_MS = 600000;
const NATION_SETS = [[], ['380'], ['276'], ['250', '380'], ['276', '380']];

function writeCatalog(dir, count) {
  const foods = path.join(dir, 'Foods');
  for (const name of fs.readdirSync(foods)) fs.rmSync(path.join(foods, name), { force: true });
  for (let i = 0; i < count; i += 1) {
    const id = String(1700000000000 + i);
    const food = {
      id,
      names: { EN: `Food ${i} ${'abcdefghij'.slice(0, i % 10)}`, IT: `Cibo ${i}` },
      brand: i % 3 === 0 ? `Brand ${i % 97}` : '',
      kcal: (i * 7.3) % 900, fat: (i % 50) / 3, satFat: (i % 20) / 7, proteins: (i % 40) / 2,
      carbs: (i % 80) / 1.5, sugars: (i % 30) / 4, fibers: (i % 12) / 5, salt: (i % 9) / 10,
      validated: i % 2 === 0, vegan: i % 3 === 0, vegetarian: i % 5 !== 0, vegetarianFish: i % 7 === 0,
      quantity: 50 + (i % 200), nations: NATION_SETS[i % NATION_SETS.length],
    };
    fs.writeFileSync(path.join(foods, `Food_${id}.xml`), foodXml(food));
  }
}

function stats(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { min: sorted[0], median: at(0.5), p90: at(0.9), max: sorted[sorted.length - 1] };
}

const fmt = (s) => `min ${s.min.toFixed(1)} ms, median ${s.median.toFixed(1)} ms, p90 ${s.p90.toFixed(1)} ms, max ${s.max.toFixed(1)} ms`;

// Runs inside an empty page: the rows' markup into a bare table.
async function measureFloor({ markup, repeats }) {
  document.body.innerHTML = '<div style="height:600px;overflow:auto"><table><thead><tr>'
    + '<th>h</th>'.repeat(16) + '</tr></thead><tbody></tbody></table></div>';
  const tbody = document.querySelector('tbody');
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const times = [];
  for (let i = 0; i < repeats; i += 1) {
    tbody.innerHTML = '';
    await frame();
    const t0 = performance.now();
    tbody.innerHTML = markup;
    void tbody.getBoundingClientRect().height;
    times.push(performance.now() - t0);
  }
  return times;
}

// Runs inside the page: full renderings, jumps of the scroll place, then
// clicks that move the mark.
async function measure(repeats) {
  const foods = await import('./js/screens/foods.js');
  const tbody = document.querySelector('#foodsTable tbody');
  const wrap = tbody.closest('.table-wrap');
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const result = {
    rowsInDom: 0, render: [], renderFrame: [], scroll: [], click: [], clickFrame: [],
    childListChanges: 0, classChanges: 0, lastRowReached: false,
  };

  for (let i = 0; i < repeats; i += 1) {
    await frame();
    const t0 = performance.now();
    foods.renderTable();
    void tbody.getBoundingClientRect().height; // style and layout of the result
    const t1 = performance.now();
    await frame();
    result.render.push(t1 - t0);
    result.renderFrame.push(performance.now() - t0);
  }
  result.rowsInDom = tbody.querySelectorAll('tr[data-id]').length;

  // A jump anywhere in the list: from the scroll until the frame after the
  // rows of that place are in.
  for (let i = 0; i < repeats; i += 1) {
    await frame();
    const t0 = performance.now();
    wrap.scrollTop = ((i * 7919) % 97) / 97 * (wrap.scrollHeight - wrap.clientHeight);
    await frame();
    await frame();
    result.scroll.push(performance.now() - t0);
  }
  wrap.scrollTop = wrap.scrollHeight;
  await frame();
  await frame();
  const rows = tbody.querySelectorAll('tr[data-id]');
  result.lastRowReached = rows.length > 0 && rows[rows.length - 1].getBoundingClientRect().bottom <= wrap.getBoundingClientRect().bottom + 1;
  wrap.scrollTop = 0;
  await frame();
  await frame();

  const observer = new MutationObserver((records) => {
    for (const r of records) {
      if (r.type === 'childList') result.childListChanges += 1;
      else if (r.type === 'attributes') result.classChanges += 1;
    }
  });
  observer.observe(tbody, { childList: true, subtree: true, attributes: true, attributeFilter: ['class'] });
  for (let i = 0; i < repeats; i += 1) {
    await frame();
    const shown = tbody.querySelectorAll('tr[data-id]');
    const row = shown[(i * 7) % shown.length];
    const t0 = performance.now();
    row.click();
    void tbody.getBoundingClientRect().height;
    const t1 = performance.now();
    await frame();
    result.click.push(t1 - t0);
    result.clickFrame.push(performance.now() - t0);
  }
  observer.disconnect();
  return result;
}

// The markup a table holding every row would have, for the floor.
async function allRowsMarkup() {
  const { state } = await import('./js/state.js');
  const { listedFoods, rowWriter } = await import('./js/screens/foods/rows.js');
  const write = rowWriter();
  return listedFoods().map((food) => write(food, String(state.selectedFoodId ?? ''))).join('');
}

async function main() {
  const host = await startHost({ settings: { working_nation_codes: ['380', '276'] } });
  const browser = await launch();
  try {
    const started = Date.now();
    writeCatalog(host.dir, COUNT);
    console.log(`wrote ${COUNT} food files in ${Date.now() - started} ms`);

    const page = await newPage(browser);
    page.setDefaultTimeout(BOOT_TIMEOUT_MS);
    const booted = Date.now();
    const ready = page.waitForRequest((req) => req.url().endsWith('/__bridge/app_ready'), { timeout: BOOT_TIMEOUT_MS });
    await page.goto(host.url);
    await ready;
    console.log(`page booted with the catalog in ${Date.now() - booted} ms (includes get_foods of ${COUNT} files)`);
    await page.click('#homeTileFoods');
    await page.locator('#foodsTable tbody tr').first().waitFor();

    const r = await page.evaluate(measure, REPEATS);
    console.log(`foods listed: ${COUNT}; rows in the document: ${r.rowsInDom}; last row reachable by scrolling: ${r.lastRowReached}`);
    console.log(`full rendering, to layout done:   ${fmt(stats(r.render))}`);
    console.log(`full rendering, to next frame:    ${fmt(stats(r.renderFrame))}`);
    console.log(`scroll jump, to rows shown:       ${fmt(stats(r.scroll))}`);
    console.log(`selection click, to layout done:  ${fmt(stats(r.click))}`);
    console.log(`selection click, to next frame:   ${fmt(stats(r.clickFrame))}`);
    console.log(`rows added or removed by ${REPEATS} clicks: ${r.childListChanges}; class changes: ${r.classChanges}`);
    if (page.errors.length) console.log('page errors:', page.errors);
    const markup = await page.evaluate(allRowsMarkup);
    await page.context().close();

    const bare = await newPage(browser);
    const floor = await bare.evaluate(measureFloor, { markup, repeats: REPEATS });
    console.log(`for comparison, all ${COUNT} rows in a bare, unstyled table: ${fmt(stats(floor))}`);
    await bare.context().close();
  } finally {
    await browser.close();
    await host.stop();
  }
}

main().catch((err) => {
  console.error(err);
  process.exitCode = 1;
});
