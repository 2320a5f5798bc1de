#!/usr/bin/env node
// Page benchmark of the foods table with a large catalog: how long a full
// rendering of 10,000 rows takes, and how long a click that moves the
// selection takes, in headless Chromium against the test host.
//
// Not part of the tests. Run it by hand after building the test host and
// the archives:
//   VMP_DEVHOST=<build>/src/devhost/VantrelMealPlannerDevHost \
//   VMP_FOOD_ARCHIVE=<build>/FoodTemplates.7z VMP_MENU_ARCHIVE=<build>/MenuTemplates.7z \
//   node bench/page/foods-table.js [food count] [repeats]
//
// Each figure is taken inside the page: the time from the call (or the
// click) until style and layout of the result are done, read with a forced
// layout, and the time until the next frame has been produced.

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
  return { median: at(0.5), p90: at(0.9), max: sorted[sorted.length - 1] };
}

const fmt = (s) => `median ${s.median.toFixed(1)} ms, p90 ${s.p90.toFixed(1)} ms, max ${s.max.toFixed(1)} ms`;

// Runs inside the page: full renderings, then clicks that move the mark.
async function measure(repeats) {
  const foods = await import('./js/screens/foods.js');
  const tbody = document.querySelector('#foodsTable tbody');
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const result = { rows: 0, render: [], renderFrame: [], click: [], clickFrame: [], childListChanges: 0, classChanges: 0 };

  for (let i = 0; i < repeats; i += 1) {
    await frame();
    const t0 = performance.now();
    foods.renderTable();
    void tbody.getBoundingClientRect().height; // style and layout of the new rows
    const t1 = performance.now();
    await frame();
    result.render.push(t1 - t0);
    result.renderFrame.push(performance.now() - t0);
  }
  result.rows = tbody.rows.length;

  const observer = new MutationObserver((records) => {
    for (const r of records) {
      if (r.type === 'childList') result.childListChanges += 1;
      else if (r.type === 'attributes') result.classChanges += 1;
    }
  });
  observer.observe(tbody, { childList: true, subtree: true, attributes: true, attributeFilter: ['class'] });
  for (let i = 0; i < repeats; i += 1) {
    await frame();
    const row = tbody.rows[Math.floor(((i * 7919) % 97) / 97 * tbody.rows.length)];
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
    console.log(`rows rendered: ${r.rows}`);
    console.log(`full rendering, to layout done:   ${fmt(stats(r.render))}`);
    console.log(`full rendering, to next frame:    ${fmt(stats(r.renderFrame))}`);
    console.log(`selection click, to layout done:  ${fmt(stats(r.click))}`);
    console.log(`selection click, to next frame:   ${fmt(stats(r.clickFrame))}`);
    console.log(`rows added or removed by ${REPEATS} clicks: ${r.childListChanges}; class changes: ${r.classChanges}`);
    if (page.errors.length) console.log('page errors:', page.errors);
    await page.context().close();
  } finally {
    await browser.close();
    await host.stop();
  }
}

main().catch((err) => {
  console.error(err);
  process.exitCode = 1;
});
