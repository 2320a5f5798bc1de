// The filled dashboard in each look: a screenshot per look for a person to
// look at (under VMP_SCREENSHOT_DIR, else ./page-screenshots), and a check
// that the texts of cards and rows stay readable on what they are drawn on.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const fs = require('node:fs');
const path = require('node:path');
const { isoDaysAgo, testFood, testMenu, openHome } = require('./lib/home-fixture');

const LOOKS = ['bootstrap5', 'bootstrap5-pure', 'xp', 'vista', 'win7', 'macos', 'vivaldi', 'vivaldi-light'];
const OUT = process.env.VMP_SCREENSHOT_DIR || path.join(process.cwd(), 'page-screenshots');

// Selector and the contrast it needs (4.5 for body text, 3 for bold or
// large text and labels on coloured fills).
const TEXTS = [
  ['.home-menu-card.is-today .home-menu-card-name', 3], ['.home-menu-card:not(.is-today) .home-menu-card-name', 3],
  ['.home-today-badge', 3], ['.home-menu-card-date', 4.5], ['.home-menu-card.is-today .home-menu-card-totals', 4.5],
  ['.home-menu-card-count', 4.5], ['.home-menu-action', 4.5], ['.home-menu-row-name', 4.5], ['.home-menu-row-meta', 4.5],
  ['.home-food-name', 4.5], ['.home-food-kcal', 4.5], ['.home-tile-meta', 4.5],
];

const FOOD = testFood('home-f1', 'Greek yogurt with honey', { kcal: 120 });
const OAT = testFood('home-f2', 'Oat porridge', { kcal: 68, proteins: 2.4, total_carbs: 12, total_fat: 1.4 });
const MENUS = [
  testMenu('Monday plan', isoDaysAgo(0), { mtBreakfast: [[OAT, 250], [FOOD, 150]], mtLunch: [[FOOD, 200]] }),
  testMenu('Light Sunday', isoDaysAgo(1), { mtDinner: [[OAT, 300]] }),
  testMenu('Training day', isoDaysAgo(9), { mtLunch: [[FOOD, 300]] }),
];

const suite = pageSuite();
let host;
let page;
suite.before(async () => {
  fs.mkdirSync(OUT, { recursive: true });
  host = await suite.host({ menus: MENUS, foods: [FOOD, OAT] });
  const foods = await host.call('get_foods');
  await host.call('save_recent_lists', [FOOD.id, OAT.id, ...foods.slice(0, 4).map((f) => f.id)], ['Light Sunday', 'Monday plan', 'Training day']);
  page = await openHome(suite.browser, host);
});

// Worst contrast of each selector's first visible element against the
// colours behind it (the nearest opaque background, or each stop of the
// nearest gradient).
function contrasts(selectors) {
  return page.evaluate((list) => {
    const parse = (c) => {
      const m = /rgba?\(([^)]+)\)/.exec(c);
      if (!m) return null;
      const p = m[1].split(/[ ,/]+/).filter(Boolean).map(Number);
      return { r: p[0], g: p[1], b: p[2], a: p.length > 3 ? p[3] : 1 };
    };
    const lum = ({ r, g, b }) => {
      const f = (v) => { const s = v / 255; return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4; };
      return 0.2126 * f(r) + 0.7152 * f(g) + 0.0722 * f(b);
    };
    const ratio = (x, y) => { const [a, b] = [lum(x), lum(y)].sort((p, q) => q - p); return (a + 0.05) / (b + 0.05); };
    const over = (fg, bg) => ({ r: fg.r * fg.a + bg.r * (1 - fg.a), g: fg.g * fg.a + bg.g * (1 - fg.a), b: fg.b * fg.a + bg.b * (1 - fg.a) });
    const backgrounds = (el) => {
      for (let e = el; e; e = e.parentElement) {
        const cs = getComputedStyle(e);
        if (cs.backgroundImage.includes('gradient')) {
          const stops = (cs.backgroundImage.match(/rgba?\([^)]+\)/g) || []).map(parse).filter((s) => s.a >= 0.5);
          const base = parse(cs.backgroundColor);
          if (base && base.a >= 0.5) stops.push(base);
          if (stops.length) return stops;
        }
        const bg = parse(cs.backgroundColor);
        if (bg && bg.a >= 0.5) return [bg];
      }
      return [{ r: 255, g: 255, b: 255, a: 1 }];
    };
    return list.map((sel) => {
      const el = Array.from(document.querySelectorAll(sel)).find((e) => e.getClientRects().length > 0);
      if (!el) return [sel, null];
      const fg = parse(getComputedStyle(el).color);
      return [sel, Math.min(...backgrounds(el).map((bg) => ratio(over(fg, bg), bg)))];
    });
  }, selectors);
}

for (const look of LOOKS) {
  test(`filled dashboard in the "${look}" look`, async () => {
    await page.selectOption('#themeSelector', look);
    await page.waitForTimeout(250);
    const file = path.join(OUT, `home-dashboard-${look}.png`);
    await page.screenshot({ path: file });
    assert.ok(fs.statSync(file).size > 10000, 'a screenshot was written');

    const weak = (await contrasts(TEXTS.map((t) => t[0])))
      .map(([sel, value], i) => [sel, value, TEXTS[i][1]])
      .filter(([, value, need]) => value === null || value < need)
      .map(([sel, value, need]) => `${sel}: ${value === null ? 'not shown' : value.toFixed(2)} < ${need}`);
    assert.deepEqual(weak, [], `${look}: weak contrast`);
  });
}

test('narrow window: tiles and panels stack in one column', async () => {
  await page.setViewportSize({ width: 900, height: 752 });
  const boxes = await page.evaluate(() => ['.home-panel-menus', '.home-panel-foods'].map((s) => document.querySelector(s).getBoundingClientRect().top));
  assert.ok(boxes[1] > boxes[0] + 50, 'the foods panel sits below the menus panel');
  await page.screenshot({ path: path.join(OUT, 'home-dashboard-narrow.png'), fullPage: true });
  await page.setViewportSize({ width: 1248, height: 752 });
});
