#!/usr/bin/env node
// Page benchmark of the menu editor with a large catalog: how long the
// editor takes to answer a quantity change, a food dropped on a meal and a
// removed item, in headless Chromium against the test host. The editor
// renders itself again after each of these; the food picker's rows are kept
// when nothing they show has changed, and the figures below show what that
// saves against a rebuild of the picker.
//
// Not part of the tests. Run it by hand after building the test host and
// the archives:
//   VMP_DEVHOST=<build>/src/devhost/VantrelMealPlannerDevHost \
//   VMP_FOOD_ARCHIVE=<build>/FoodTemplates.7z VMP_MENU_ARCHIVE=<build>/MenuTemplates.7z \
//   node bench/page/menu-editor.js [food count] [repeats]
//
// Each figure is taken inside the page, from the user's action until style
// and layout of the result are done (read with a forced layout), and until
// the next frame has been produced.

'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { startHost } = require('../../tests/page/lib/host');
const { launch, newPage } = require('../../tests/page/lib/browser');
const { foodXml } = require('../../tests/page/lib/foods-fixture');

const COUNT = Number(process.argv[2]) || 10000;
const REPEATS = Number(process.argv[3]) || 20;
const TIMEOUT_MS = 600000; // loading ten thousand files through the bridge takes a while
const NATION_SETS = [[], ['380'], ['276'], ['250'], ['250', '380']];

// Adds `count` generated foods to the starter catalog, so that the starter
// menus keep resolving their foods.
function addFoods(dir, count) {
  const foods = path.join(dir, 'Foods');
  for (let i = 0; i < count; i += 1) {
    const id = String(1800000000000 + i);
    fs.writeFileSync(path.join(foods, `Bench_${id}.xml`), foodXml({
      id,
      names: { EN: `Bench food ${i}`, IT: `Cibo di prova ${i}`, ZH: `测试食物${i}` },
      brand: i % 4 === 0 ? `Brand ${i % 89}` : '',
      kcal: (i * 7.3) % 900, fat: (i % 50) / 3, satFat: (i % 20) / 7, proteins: (i % 40) / 2,
      carbs: (i % 80) / 1.5, sugars: (i % 30) / 4, fibers: (i % 12) / 5, salt: (i % 9) / 10,
      quantity: 50 + (i % 200), nations: NATION_SETS[i % NATION_SETS.length], notes: i % 10 === 0 ? 'Bench notes' : '',
    }));
  }
}

function stats(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { min: sorted[0], median: at(0.5), p90: at(0.9), max: sorted[sorted.length - 1] };
}

const fmt = (s) => `min ${s.min.toFixed(1).padStart(6)} ms, median ${s.median.toFixed(1).padStart(6)} ms, p90 ${s.p90.toFixed(1).padStart(6)} ms, max ${s.max.toFixed(1).padStart(6)} ms`;

// Runs inside the page with the editor open on a menu with breakfast items.
async function measure(repeats) {
  const picker = await import('./js/screens/picker.js');
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const task = () => new Promise((resolve) => setTimeout(resolve, 0));
  const layout = () => void document.getElementById('menuModal').getBoundingClientRect().height;
  const pane = () => document.getElementById('meal-pane-mtBreakfast');
  const out = { rows: document.querySelectorAll('#menuFoodList tr').length };

  async function time(name, act) {
    const script = [];
    const done = [];
    const framed = [];
    for (let i = 0; i < repeats; i += 1) {
      await frame();
      const t0 = performance.now();
      await act(i);
      script.push(performance.now() - t0);
      layout();
      done.push(performance.now() - t0);
      await frame();
      framed.push(performance.now() - t0);
    }
    out[name] = { script, done, framed };
  }

  // A quantity typed and committed; the rows follow one task later.
  await time('quantity', async (i) => {
    const input = pane().querySelector('input.table-inline-input');
    input.value = String(100 + (i % 50));
    input.dispatchEvent(new Event('change', { bubbles: true }));
    await task();
  });

  // A picker row dropped on the breakfast zone, then that item removed.
  const rows = [...document.querySelectorAll('#menuFoodList tr[data-food-id]')];
  await time('drop', async (i) => {
    const row = rows[(i * 997) % rows.length];
    const zone = pane().querySelector('.meal-drop-zone');
    const dt = new DataTransfer();
    const fire = (el, type) => el.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: dt }));
    fire(row, 'dragstart');
    fire(zone, 'dragenter');
    fire(zone, 'dragover');
    fire(zone, 'drop');
    fire(row, 'dragend');
  });
  await time('remove', async () => {
    const buttons = pane().querySelectorAll('button.meal-item-remove');
    buttons[buttons.length - 1].click();
  });

  // For comparison: the same rendering with the picker's rows rebuilt.
  await time('pickerRebuild', async () => picker.renderFoodList({ force: true }));

  // One keystroke in the filter (the rows must change here).
  const filter = document.getElementById('menuFoodFilter');
  await time('filterKey', async (i) => {
    filter.value = i % 2 === 0 ? 'bench food 12' : 'bench food 1';
    filter.dispatchEvent(new Event('input', { bubbles: true }));
  });
  filter.value = '';
  filter.dispatchEvent(new Event('input', { bubbles: true }));
  return out;
}

async function main() {
  const host = await startHost({ settings: { working_nation_codes: ['380', '276'] } });
  const browser = await launch();
  try {
    const written = Date.now();
    addFoods(host.dir, COUNT);
    console.log(`wrote ${COUNT} food files in ${Date.now() - written} ms`);

    const page = await newPage(browser);
    page.setDefaultTimeout(TIMEOUT_MS);
    const ready = page.waitForRequest((req) => req.url().endsWith('/__bridge/app_ready'), { timeout: TIMEOUT_MS });
    await page.goto(host.url);
    await ready;
    await page.click('#homeTileMenus');
    const menu = page.locator('#menusTable tbody tr').first();
    const name = await menu.getAttribute('data-name');
    const opening = Date.now();
    await menu.dblclick();
    await page.waitForFunction(() => document.activeElement?.id === 'menuFoodFilter');
    console.log(`editor for "${name}" open in ${Date.now() - opening} ms (get_menu, first rendering, dialog fade)`);

    const r = await page.evaluate(measure, REPEATS);
    console.log(`picker rows: ${r.rows}; ${REPEATS} repeats each`);
    const lines = [
      ['quantity change', r.quantity], ['food dropped', r.drop], ['item removed', r.remove],
      ['picker rebuilt (for comparison)', r.pickerRebuild], ['filter keystroke', r.filterKey],
    ];
    for (const [label, m] of lines) {
      console.log(`${label.padEnd(32)} script:    ${fmt(stats(m.script))}`);
      console.log(`${''.padEnd(32)} to layout: ${fmt(stats(m.done))}`);
      console.log(`${''.padEnd(32)} to frame:  ${fmt(stats(m.framed))}`);
    }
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
