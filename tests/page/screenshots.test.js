// The home view in each look: a screenshot per look for a person to look at
// (saved under VMP_SCREENSHOT_DIR, else ./page-screenshots), and a check
// that the texts people read there keep a readable contrast against what
// they are drawn on.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const fs = require('node:fs');
const path = require('node:path');
const { newPage, openApp } = require('./lib/browser');

const LOOKS = ['bootstrap5', 'bootstrap5-pure', 'xp', 'vista', 'win7', 'macos', 'vivaldi', 'vivaldi-light'];
const OUT = process.env.VMP_SCREENSHOT_DIR || path.join(process.cwd(), 'page-screenshots');

// Texts checked, with the minimum contrast ratio each needs (WCAG AA: 4.5
// for body text, 3 for large or bold titles and control labels).
const TEXTS = [
  ['.home-title', 3], ['.home-subtitle', 4.5], ['.home-tile-title', 3], ['.home-tile-desc', 4.5], ['.home-tile-meta', 4.5],
  ['.home-panel-title', 3], ['.home-panel-subtitle', 4.5], ['.home-empty', 4.5],
  ['.navbar-product-name', 3], ['.navbar-theme-label', 4.5], ['.app-version-badge', 3], ['#btnAbout', 4.5],
  ['#homeBtnNewMenu', 4.5], ['#homeBtnViewAllFoods', 4.5], ['#homeBtnNewFood', 4.5],
  ['.vantrel-donation-banner-title', 4.5], ['.vantrel-donation-banner-message', 4.5],
];

const suite = pageSuite();
let host;
let page;
suite.before(async () => {
  fs.mkdirSync(OUT, { recursive: true });
  host = await suite.host();
  page = await newPage(suite.browser);
  await openApp(page, host);
});

// Worst contrast of each selector's first visible element against the
// colours behind it: the nearest opaque background colour, or every stop of
// the nearest gradient.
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
  test(`home view in the "${look}" look`, async () => {
    await page.selectOption('#themeSelector', look);
    await page.waitForTimeout(250);
    const file = path.join(OUT, `home-${look}.png`);
    await page.screenshot({ path: file });
    assert.ok(fs.statSync(file).size > 10000, 'a screenshot was written');

    const measured = await contrasts(TEXTS.map((t) => t[0]));
    const weak = measured
      .map(([sel, value], i) => [sel, value, TEXTS[i][1]])
      .filter(([, value, need]) => value === null || value < need)
      .map(([sel, value, need]) => `${sel}: ${value === null ? 'not shown' : value.toFixed(2)} < ${need}`);
    assert.deepEqual(weak, [], `${look}: weak contrast`);
  });
}
