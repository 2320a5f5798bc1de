// Text in a right-to-left language reads in the right order: the values a
// translated sentence holds (counts, per cents) are isolated, so a number
// stays beside the words it belongs to on screen; and the Settings choice
// of the layout direction ("Left to right" or "Follow the language").

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const fs = require('node:fs');
const path = require('node:path');
const { testFood, testMenu, openHome, openWeekView } = require('./lib/home-fixture');
const { openSettings, readSettingsFile, untilDialog } = require('./lib/settings-dialog');
const { openEditor } = require('./lib/menus');

const OUT = process.env.VMP_SCREENSHOT_DIR || path.join(process.cwd(), 'page-screenshots');

const suite = pageSuite();

// Wednesday 16 December 2026, mid-morning.
const NOW = new Date(2026, 11, 16, 10, 0, 0);
const FOOD = testFood('dir-1', 'Direction food', { kcal: 200 });
// 300 g at 200 kcal per 100 g: 600 kcal, 30 % of a 2000 kcal target.
const MENU = testMenu('Dir menu', '2026-12-16', { mtLunch: [[FOOD, 300]] });

function arabicHost(settings = {}) {
  return suite.host({
    foods: [FOOD], menus: [MENU],
    settings: { display_language: 'ar', daily_targets: { kcal: 2000 }, ...settings },
  });
}

// The element's text, the texts of its <bdi> children, and the horizontal
// centre on screen of each needle: [label, text, 'first' | 'last'
// occurrence] found in the element's text, measured over its text nodes.
function readLine(page, selector, needles) {
  return page.$eval(selector, (el, list) => {
    const nodes = [];
    const walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) nodes.push(n);
    const text = nodes.map((n) => n.data).join('');
    const rangeAt = (start, end) => {
      const range = document.createRange();
      let at = 0;
      for (const n of nodes) {
        const next = at + n.data.length;
        if (start >= at && start < next) range.setStart(n, start - at);
        if (end > at && end <= next) range.setEnd(n, end - at);
        at = next;
      }
      return range;
    };
    const x = {};
    for (const [label, needle, which] of list) {
      const start = which === 'last' ? text.lastIndexOf(needle) : text.indexOf(needle);
      if (start < 0) { x[label] = null; continue; }
      const rect = rangeAt(start, start + needle.length).getBoundingClientRect();
      x[label] = rect.left + rect.width / 2;
    }
    const isolated = [...el.children].filter((c) => c.tagName === 'BDI').map((c) => c.textContent);
    return { text, isolated, x };
  }, needles);
}

test('in Arabic the counts of the foods line and the week\'s per cent are isolated and stay beside their words', async () => {
  const host = await arabicHost();
  const home = await openHome(suite.browser, host);
  await home.waitForFunction(() => /\d/.test(document.getElementById('homeFoodsMeta')?.textContent || ''));
  const first = await readLine(home, '#homeFoodsMeta', []);
  const match = /^(\d+) (\S+) · الموثَّقة: (\d+)$/.exec(first.text);
  assert.ok(match, `foods line "${first.text}"`);
  const [, count, word, validated] = match;
  const foods = await readLine(home, '#homeFoodsMeta', [
    ['count', count, 'first'], ['word', word, 'first'], ['label', 'الموثَّقة', 'first'], ['validated', validated, 'last'],
  ]);
  assert.deepEqual(foods.isolated, [count, `الموثَّقة: ${validated}`]);
  assert.equal(await home.$eval('#homeFoodsMeta bdi bdi', (b) => b.textContent), validated);
  // The page is laid out left to right: the count first, then its word; the
  // validated number reads after its label (to its left) and after the word,
  // not pulled beside the count.
  const { x } = foods;
  assert.ok(x.count < x.word && x.word < x.validated && x.validated < x.label, JSON.stringify(foods));
  // Plain text (a toast's) isolates its values with FSI … PDI in Arabic.
  const copied = await home.evaluate(async () => (await import('./js/screens/week/copy-to.js')).copiedToText(3));
  assert.equal(copied, 'نُسخت القائمة إلى \u20683\u2069 أيام');

  const week = await openWeekView(suite.browser, host, NOW);
  const kcal = await readLine(week, '.week-menu[data-name="Dir menu"] .week-menu-kcal', [
    ['kcal', '600', 'first'], ['word', 'سعرة', 'first'], ['percent', '30', 'first'], ['sign', '%', 'first'],
  ]);
  assert.equal(kcal.text, '600 سعرة · 30 %');
  assert.deepEqual(kcal.isolated, ['600', '30']);
  assert.ok(kcal.x.kcal < kcal.x.word && kcal.x.word < kcal.x.percent && kcal.x.percent < kcal.x.sign, JSON.stringify(kcal));
});

// The document's direction, the Bootstrap sheet in use (and whether its
// rules loaded), and where the toasts sit: their host's left and right
// distances to the window's edges.
function readLayout(page) {
  return page.evaluate(() => {
    const link = document.getElementById('bootstrapStyles');
    const sheet = [...document.styleSheets].find((s) => s.ownerNode === link);
    let rules = 0;
    try { rules = sheet ? sheet.cssRules.length : 0; } catch (_) { rules = -1; }
    const host = document.getElementById('toastHost').getBoundingClientRect();
    return {
      dir: document.documentElement.getAttribute('dir'),
      direction: getComputedStyle(document.body).direction,
      sheet: link.getAttribute('href').split('/').pop(),
      loaded: rules > 0,
      toastLeft: Math.round(host.left),
      toastRight: Math.round(window.innerWidth - host.right),
    };
  });
}

// Opens the page and resolves once it has read the stored layout direction.
async function openReadingDirection(host) {
  let read;
  const page = await suite.open(host, {
    before: (p) => { read = p.waitForResponse((r) => r.url().endsWith('/__bridge/get_layout_direction')); },
  });
  await read;
  return page;
}

async function chooseInSettings(page, { direction, language }) {
  await openSettings(page);
  if (language) await page.selectOption('#settingsDisplayLanguage', language);
  if (direction) await page.selectOption('#settingsLayoutDirection', direction);
  await untilDialog(page, 'settingsModal', 'hidden.bs.modal', () => page.click('#btnSaveSettings'));
}

// The layout of the whole page once its sheets have loaded.
async function settled(page, dir) {
  await page.waitForFunction((want) => {
    const link = document.getElementById('bootstrapStyles');
    const sheet = [...document.styleSheets].find((s) => s.ownerNode === link);
    return document.documentElement.getAttribute('dir') === want && sheet && sheet.cssRules.length > 0;
  }, dir);
  return readLayout(page);
}

const LTR = { dir: 'ltr', direction: 'ltr', sheet: 'bootstrap.min.css', loaded: true };
const RTL = { dir: 'rtl', direction: 'rtl', sheet: 'bootstrap.rtl.min.css', loaded: true };
const pick = (layout) => ({ dir: layout.dir, direction: layout.direction, sheet: layout.sheet, loaded: layout.loaded });

test('the layout direction: left to right by default, mirrored in Arabic when it follows the language, at once and after a reload', async () => {
  const host = await arabicHost();
  const page = await openReadingDirection(host);
  const start = await readLayout(page);
  assert.deepEqual(pick(start), LTR, 'the default in Arabic');
  assert.ok(start.toastRight < start.toastLeft, `toasts at the right: ${JSON.stringify(start)}`);

  await chooseInSettings(page, { direction: 'language' });
  const mirrored = await settled(page, 'rtl');
  assert.deepEqual(pick(mirrored), RTL);
  // The program's own sheet mirrors too: the toasts move to the left corner.
  assert.ok(mirrored.toastLeft < mirrored.toastRight, `toasts at the left: ${JSON.stringify(mirrored)}`);
  assert.equal(readSettingsFile(host).layout_direction, 'language');

  await page.reload();
  await page.waitForResponse((r) => r.url().endsWith('/__bridge/get_layout_direction'));
  assert.deepEqual(pick(await settled(page, 'rtl')), RTL, 'after a reload');

  // A language written left to right, then Arabic again, then left to right
  // whatever the language: each applies at once.
  const steps = [
    [{ language: 'en' }, LTR], [{ language: 'ar' }, RTL], [{ direction: 'ltr' }, LTR],
  ];
  for (const [choice, want] of steps) {
    await chooseInSettings(page, choice);
    assert.deepEqual(pick(await settled(page, want.dir)), want, JSON.stringify(choice));
    if (choice.language === 'en') {
      // Plain texts of a left-to-right language carry no isolates.
      const copied = await page.evaluate(async () => (await import('./js/screens/week/copy-to.js')).copiedToText(3));
      assert.equal(copied, 'Menu copied to 3 days');
    }
  }
  assert.equal(readSettingsFile(host).layout_direction, 'ltr');
  assert.deepEqual(page.errors, []);
});

// Screenshots for a person to look at: the foods screen and the menu editor
// in Arabic in each layout direction.
test('screenshots of the foods screen and the menu editor in Arabic, in each layout direction', async () => {
  fs.mkdirSync(OUT, { recursive: true });
  for (const direction of ['ltr', 'language']) {
    await suite.scoped(async () => {
      const host = await arabicHost({ layout_direction: direction });
      const page = await openReadingDirection(host);
      const dir = direction === 'ltr' ? 'ltr' : 'rtl';
      await settled(page, dir);
      await page.click('#homeTileFoods');
      await page.locator('#foodsPanel').waitFor({ state: 'visible' });
      await page.waitForSelector('#foodsTable tbody tr');
      const foods = path.join(OUT, `direction-ar-${dir}-foods.png`);
      await page.screenshot({ path: foods });
      await page.click('#btnBackHome');
      await page.click('#homeTileMenus');
      await openEditor(page, MENU.name);
      const editor = path.join(OUT, `direction-ar-${dir}-menu-editor.png`);
      await page.screenshot({ path: editor });
      for (const file of [foods, editor]) assert.ok(fs.statSync(file).size > 0, file);
      assert.equal(await page.evaluate(() => document.documentElement.getAttribute('dir')), dir);
    });
  }
});
