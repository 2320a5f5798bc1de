#!/usr/bin/env node
// Page benchmark of the week view with many menus: how long the view takes
// to show (from the home tile's click) and to switch to the next or the
// previous week, in headless Chromium against the test host. The menus are
// spread over the weeks around today, so every week shown holds some.
//
// Not part of the tests. Run it by hand after building the test host and
// the archives:
//   VMP_DEVHOST=<build>/src/devhost/VantrelMealPlannerDevHost \
//   VMP_FOOD_ARCHIVE=<build>/FoodTemplates.7z VMP_MENU_ARCHIVE=<build>/MenuTemplates.7z \
//   node bench/page/week-view.js [menu count] [repeats]
//
// Each figure is taken inside the page, from the user's action until style
// and layout of the result are done (read with a forced layout).

'use strict';

const { startHost } = require('../../tests/page/lib/host');
const { launch, newPage, openApp } = require('../../tests/page/lib/browser');

const COUNT = Number(process.argv[2]) || 200;
const REPEATS = Number(process.argv[3]) || 30;
const TIMEOUT_MS = 600000;

function isoDaysFromToday(days) {
  const d = new Date();
  d.setDate(d.getDate() + days);
  const pad = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
}

const FOOD = { id: 'bench-week-1', name_en: 'Bench food', kcal: 180, proteins: 9, total_carbs: 22, total_fat: 6, saturated_fat: 1, sugars: 5, fibers: 3, salt: 0.4 };

function stats(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { min: sorted[0], median: at(0.5), p90: at(0.9), max: sorted[sorted.length - 1] };
}

const fmt = (s) => `min ${s.min.toFixed(1).padStart(6)} ms, median ${s.median.toFixed(1).padStart(6)} ms, p90 ${s.p90.toFixed(1).padStart(6)} ms, max ${s.max.toFixed(1).padStart(6)} ms`;

// Runs inside the page, on the home view.
async function measure(repeats) {
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  const layout = () => void document.getElementById('weekView').getBoundingClientRect().height;
  const { showHomeView } = await import('./js/navigation.js');
  const out = { open: [], next: [], prev: [], menusInWeek: 0 };
  for (let i = 0; i < repeats; i += 1) {
    showHomeView();
    await frame();
    let t0 = performance.now();
    document.getElementById('homeTileWeek').click();
    // showWeek awaits the (cached) first-day read before it draws.
    await new Promise((resolve) => setTimeout(resolve, 0));
    layout();
    out.open.push(performance.now() - t0);
    out.menusInWeek = document.querySelectorAll('#weekGrid .week-menu').length;
    await frame();
    for (const [name, id] of [['next', 'btnWeekNext'], ['prev', 'btnWeekPrev']]) {
      t0 = performance.now();
      document.getElementById(id).click();
      layout();
      out[name].push(performance.now() - t0);
      await frame();
    }
  }
  return out;
}

async function main() {
  const host = await startHost();
  let browser;
  try {
    await host.call('save_food', FOOD, '');
    for (let i = 0; i < COUNT; i += 1) {
      // Over five weeks around today: about forty menus a week.
      const date = isoDaysFromToday((i % 35) - 14);
      const menu = { name: `Bench menu ${i}`, date, meals: { mtLunch: [{ food_id: FOOD.id, quantity: 100 + (i % 7) * 25 }] }, foods: [FOOD] };
      await host.call('save_menu', menu, '', true);
    }
    browser = await launch();
    const page = await newPage(browser);
    page.setDefaultTimeout(TIMEOUT_MS);
    await openApp(page, host);
    // A first opening outside the figures loads the first-day choice.
    await page.click('#homeTileWeek');
    await page.waitForSelector('#weekGrid .week-day');
    const result = await page.evaluate(measure, REPEATS);
    console.log(`week view, ${COUNT} menus (${result.menusInWeek} in the week shown), ${REPEATS} runs`);
    console.log(`  show the week view   ${fmt(stats(result.open))}`);
    console.log(`  next week            ${fmt(stats(result.next))}`);
    console.log(`  previous week        ${fmt(stats(result.prev))}`);
    if (page.errors.length > 0) console.log(`page errors: ${page.errors.join('; ')}`);
  } finally {
    await browser?.close();
    await host.stop();
  }
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
