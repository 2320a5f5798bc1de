// Keyboard reach: on every screen, in the editors and the other dialogs, Tab
// visits every visible control in the order of the page (no jumps back, no
// control left out), dialogs keep the focus inside, and the control that has
// the focus shows a mark in every look.

'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launch, newPage, openApp } = require('./lib/browser');
const { startMenuHost, openEditor: openMenuEditor } = require('./lib/menus');

const LOOKS = ['bootstrap5', 'bootstrap5-pure', 'xp', 'vista', 'win7', 'macos', 'vivaldi', 'vivaldi-light'];

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// Marks every control a Tab should reach inside `root` (visible, enabled,
// not taken out of the order; one radio per group) with its place in the
// document, and answers their descriptions in document order.
function expectedStops(page, root) {
  return page.evaluate((rootSelector) => {
    const all = Array.from(document.querySelectorAll('*'));
    const scope = document.querySelector(rootSelector);
    const candidates = scope.querySelectorAll('a[href], button, input, select, textarea, summary, [tabindex]');
    const seenRadio = new Set();
    const stops = [];
    for (const el of candidates) {
      if (el.disabled || el.tabIndex < 0 || el.getClientRects().length === 0) continue;
      if (getComputedStyle(el).visibility === 'hidden' || el.closest('[inert], [hidden]')) continue;
      if (el.type === 'radio' && el.name) {
        if (seenRadio.has(el.name)) continue;
        seenRadio.add(el.name);
      }
      stops.push(all.indexOf(el));
    }
    return stops;
  }, root);
}

// Presses Tab until the focus comes back to the first control it reached,
// leaves `root` or leaves the page, answering for each stop its place in the
// document, whether it is inside root, a description, and whether a focus
// mark is drawn.
async function tabWalk(page, root, limit) {
  const stops = [];
  for (let i = 0; i < limit; i += 1) {
    await page.keyboard.press('Tab');
    const stop = await page.evaluate((rootSelector) => {
      const el = document.activeElement;
      const all = Array.from(document.querySelectorAll('*'));
      const style = getComputedStyle(el);
      const outline = style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0;
      const shadow = style.boxShadow && style.boxShadow !== 'none';
      const label = el.id ? `#${el.id}` : `${el.tagName.toLowerCase()}.${[...el.classList].join('.')}`
        + `[${(el.getAttribute('aria-label') || el.textContent || '').trim().slice(0, 24)}]`;
      return {
        index: all.indexOf(el),
        inside: !!document.querySelector(rootSelector)?.contains(el),
        body: el === document.body,
        label,
        marked: outline || shadow,
      };
    }, root);
    if (stop.body || (stops.length > 0 && stop.index === stops[0].index)) break;
    // A date field takes one Tab per part (day, month, year).
    if (stops.length > 0 && stop.index === stops[stops.length - 1].index) continue;
    stops.push(stop);
    if (!stop.inside) break;
  }
  return stops;
}

// Walks `root` from its first control: every expected stop is visited, in
// document order, and each visited control shows its focus mark.
async function checkPlace(page, name, root, { dialog }) {
  const expected = await expectedStops(page, root);
  assert.ok(expected.length > 0, `${name}: no controls found`);
  const walk = await tabWalk(page, root, expected.length * 2 + 10);
  const inside = walk.filter((s) => s.inside);
  if (dialog) assert.equal(inside.length, walk.length, `${name}: the focus left the dialog at ${walk.find((s) => !s.inside)?.label}`);
  // One wrap-around at most (a dialog's first stop may come after the one
  // that had the focus when the walk began).
  const indices = inside.map((s) => s.index);
  let wraps = 0;
  for (let i = 1; i < indices.length; i += 1) if (indices[i] <= indices[i - 1]) wraps += 1;
  assert.ok(wraps <= 1, `${name}: Tab order jumps back: ${inside.map((s) => s.label).join(' > ')}`);
  const visited = new Set(indices);
  const missed = expected.filter((index) => !visited.has(index));
  const missedLabels = await page.evaluate((list) => {
    const all = Array.from(document.querySelectorAll('*'));
    return list.map((i) => all[i].id || all[i].outerHTML.slice(0, 80));
  }, missed);
  assert.deepEqual(missedLabels, [], `${name}: controls Tab never reaches (walk: ${walk.map((s) => s.label).join(' > ')})`);
  const unmarked = inside.filter((s) => !s.marked).map((s) => s.label);
  assert.deepEqual(unmarked, [], `${name}: focused controls without a visible mark`);
  return inside.length;
}

// Puts the keyboard's starting point at the top of the page: a Tab from
// there reaches the page's first control.
async function startAtTop(page) {
  await page.evaluate(() => {
    document.getElementById('tabWalkStart')?.remove();
    const start = document.createElement('span');
    start.id = 'tabWalkStart';
    start.tabIndex = -1;
    document.body.prepend(start);
    start.focus();
  });
}

async function waitShown(page, id) {
  await page.waitForFunction((dialog) => {
    const el = document.getElementById(dialog);
    return el.classList.contains('show') && el.contains(document.activeElement)
      && !window.bootstrap.Modal.getInstance(el)?._isTransitioning;
  }, id);
}

test('Tab reaches every control of each screen and dialog in page order, with a focus mark', async () => {
  const host = await startMenuHost();
  const page = await newPage(browser);
  try {
    await openApp(page, host);
    const places = [];
    await startAtTop(page);
    places.push(['home', await checkPlace(page, 'home', 'body', { dialog: false })]);

    await page.click('#homeTileFoods');
    await page.locator('#foodsPanel').waitFor({ state: 'visible' });
    await startAtTop(page);
    places.push(['foods', await checkPlace(page, 'foods', 'body', { dialog: false })]);

    await page.locator('#foodsTable tbody tr[data-id]').first().dblclick();
    await waitShown(page, 'foodModal');
    places.push(['food editor', await checkPlace(page, 'food editor', '#foodModal', { dialog: true })]);
    await page.keyboard.press('Escape');
    await page.locator('#foodModal').waitFor({ state: 'hidden' });

    await page.click('#btnCheckCatalog');
    await waitShown(page, 'catalogCheckModal');
    places.push(['catalog check', await checkPlace(page, 'catalog check', '#catalogCheckModal', { dialog: true })]);
    await page.keyboard.press('Escape');
    await page.locator('#catalogCheckModal').waitFor({ state: 'hidden' });

    await page.click('#btnBackHome');
    await page.click('#homeTileMenus');
    await page.locator('#menusPanel').waitFor({ state: 'visible' });
    await startAtTop(page);
    places.push(['menus', await checkPlace(page, 'menus', 'body', { dialog: false })]);

    await page.locator('#menusTable tbody tr[data-name="Fixture day"]').click();
    await page.click('#btnCopyMenuTo');
    await waitShown(page, 'copyToModal');
    places.push(['copy to', await checkPlace(page, 'copy to', '#copyToModal', { dialog: true })]);
    await page.keyboard.press('Escape');
    await page.locator('#copyToModal').waitFor({ state: 'hidden' });

    await openMenuEditor(page, 'Fixture day');
    await waitShown(page, 'menuModal');
    places.push(['menu editor', await checkPlace(page, 'menu editor', '#menuModal', { dialog: true })]);
    await page.keyboard.press('Escape');
    await page.locator('#menuModal').waitFor({ state: 'hidden' });

    await page.click('#btnWeekView');
    await page.locator('#weekView').waitFor({ state: 'visible' });
    await startAtTop(page);
    places.push(['week', await checkPlace(page, 'week', 'body', { dialog: false })]);

    await page.keyboard.press('Escape');
    await page.click('#homeTileRecipes');
    await page.locator('#recipesPanel').waitFor({ state: 'visible' });
    await startAtTop(page);
    places.push(['recipes', await checkPlace(page, 'recipes', 'body', { dialog: false })]);

    await page.click('#btnNewRecipe');
    await waitShown(page, 'recipeModal');
    const recipeStops = await checkPlace(page, 'recipe editor', '#recipeModal', { dialog: true });
    assert.ok(recipeStops < 30, `recipe editor: the food list is one Tab stop, not one per food (${recipeStops} stops)`);
    places.push(['recipe editor', recipeStops]);
    await page.keyboard.press('Escape');
    await page.locator('#recipeModal').waitFor({ state: 'hidden' });

    await page.click('#btnSettings');
    await waitShown(page, 'settingsModal');
    places.push(['settings', await checkPlace(page, 'settings', '#settingsModal', { dialog: true })]);
    await page.keyboard.press('Escape');
    await page.locator('#settingsModal').waitFor({ state: 'hidden' });

    await page.click('#btnAbout');
    await waitShown(page, 'vantrelAboutModal');
    places.push(['about', await checkPlace(page, 'about', '#vantrelAboutModal', { dialog: true })]);
    console.log(`stops per place: ${places.map(([n, c]) => `${n} ${c}`).join(', ')}`);
    assert.deepEqual(page.errors, []);
  } finally {
    await page.context().close();
    await host.stop();
  }
});

test('the focus mark shows in every look', async () => {
  const host = await startMenuHost();
  const page = await newPage(browser);
  try {
    await openApp(page, host);
    for (const look of LOOKS) {
      await page.selectOption('#themeSelector', look);
      await page.waitForFunction((l) => document.body.getAttribute('data-look') === l, look);
      await startAtTop(page);
      await checkPlace(page, `home in ${look}`, 'body', { dialog: false });
      await page.click('#btnSettings');
      await waitShown(page, 'settingsModal');
      await checkPlace(page, `settings in ${look}`, '#settingsModal', { dialog: true });
      await page.keyboard.press('Escape');
      await page.locator('#settingsModal').waitFor({ state: 'hidden' });
    }
    assert.deepEqual(page.errors, []);
  } finally {
    await page.context().close();
    await host.stop();
  }
});
