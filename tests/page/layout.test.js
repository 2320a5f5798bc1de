// How the toolbars, tables and the menu editor lay out: measured boxes, in
// every look and in the languages whose words run longest or may break
// between any two characters.
//
// - a format select is as wide as its longest choice and shares a row
//   with the buttons of its toolbar;
// - a toolbar button is one line high: it never breaks inside its label;
// - the foods filter shows its whole placeholder;
// - a very long food or menu name keeps its table row about one line high,
//   cut with an ellipsis, the full name in the cell's text and title (the
//   picker's nutrition hint writes it there instead);
// - at 1024 x 640 the menu editor shows the picker's and the meal's kcal
//   column and every meal tab, none cut off by a scrolling box.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { FOODS, FIXTURE_MENU, openEditor } = require('./lib/menus');
const { LOOKS } = require('./lib/looks');

const SMALL = { width: 1024, height: 640 };
// 300 characters: words that wrap, as a pasted product description would.
const LONG_NAME = 'Extra long organic wholegrain breakfast cereal '.repeat(7).slice(0, 300).trim();
const LONG_FOOD = { ...FOODS.yoghurt, id: 'T-LONG', name_en: LONG_NAME };
// A menu's name is also its file's name, so it stays within a file name's length.
const LONG_MENU_NAME = LONG_NAME.slice(0, 200).trim();
const LONG_MENU = {
  name: LONG_MENU_NAME,
  date: '2026-03-10',
  meals: { mtBreakfast: [{ food_id: 'T-LONG', quantity: 100 }, { food_id: 'T-200', quantity: 150 }] },
  foods: [],
};
const data = (settings = {}) => ({ settings, foods: [...Object.values(FOODS), LONG_FOOD], menus: [FIXTURE_MENU, LONG_MENU] });

const suite = pageSuite();
const english = suite.shared(data());

async function showLook(page, look) {
  await page.selectOption('#themeSelector', look);
  await page.waitForFunction((l) => document.body.dataset.look === l, look);
  await page.waitForTimeout(150);
}

async function openPanel(page, tile, table) {
  if (await page.isVisible('#btnBackHome')) await page.click('#btnBackHome');
  await page.click(tile);
  await page.waitForSelector(`${table} tbody tr`);
}

// The boxes of every shown control of the toolbar `selector`: its id, its
// box, whether its label breaks (height above one line of its own font) and,
// for a select, whether it is wider than its longest choice needs.
function toolbar(page, selector) {
  return page.evaluate((sel) => {
    const bar = document.querySelector(sel);
    const oneLine = (el) => {
      const cs = getComputedStyle(el);
      const px = (v) => parseFloat(v) || 0;
      const line = cs.lineHeight === 'normal' ? px(cs.fontSize) * 1.3 : px(cs.lineHeight);
      return line + px(cs.paddingTop) + px(cs.paddingBottom) + px(cs.borderTopWidth) + px(cs.borderBottomWidth);
    };
    const textWidth = (el, text) => {
      const ctx = document.createElement('canvas').getContext('2d');
      const cs = getComputedStyle(el);
      ctx.font = `${cs.fontStyle} ${cs.fontWeight} ${cs.fontSize} ${cs.fontFamily}`;
      return ctx.measureText(text).width;
    };
    return Array.from(bar.children).filter((el) => el.getClientRects().length > 0).map((el) => {
      const r = el.getBoundingClientRect();
      const item = { id: el.id || el.className, top: r.top, bottom: r.bottom, width: r.width, height: r.height };
      if (el.tagName === 'BUTTON') item.oneLine = oneLine(el);
      if (el.tagName === 'SELECT') {
        const longest = Math.max(...Array.from(el.options).map((o) => textWidth(el, o.textContent)));
        // Room for the text, the paddings (the arrow sits in the right one) and the borders.
        const cs = getComputedStyle(el);
        item.needs = longest + parseFloat(cs.paddingLeft) + parseFloat(cs.paddingRight) + parseFloat(cs.borderLeftWidth) * 2;
      }
      if (el.tagName === 'INPUT' && el.placeholder && !el.value) {
        // The placeholder's text written as the value: a field scrolls when
        // its text does not fit the room its box leaves (a search field
        // also keeps room for its clear button).
        el.value = el.placeholder;
        item.placeholder = el.scrollWidth;
        item.room = el.clientWidth;
        el.value = '';
      }
      return item;
    });
  }, selector);
}

// What is wrong with a toolbar's boxes, as readable lines.
function toolbarFaults(items, name) {
  const faults = [];
  for (const item of items) {
    if (item.oneLine !== undefined && item.height > item.oneLine + 1.5) faults.push(`${name} ${item.id}: ${item.height.toFixed(0)} px high, one line is ${item.oneLine.toFixed(0)}`);
    if (item.needs !== undefined) {
      if (item.width > item.needs + 24) faults.push(`${name} ${item.id}: ${item.width.toFixed(0)} px wide, its choices need ${item.needs.toFixed(0)}`);
      const middle = (item.top + item.bottom) / 2;
      const beside = items.filter((other) => other !== item && other.top < middle && other.bottom > middle);
      if (beside.length === 0) faults.push(`${name} ${item.id}: alone on its row`);
    }
    if (item.placeholder !== undefined && item.placeholder > item.room + 0.5) {
      faults.push(`${name} ${item.id}: placeholder ${item.placeholder.toFixed(0)} px in ${item.room.toFixed(0)} px`);
    }
  }
  return faults;
}

// The rows of `table`: each one's height, and the cell of the row holding
// `name` (its height, title, text, whether it is cut to one line).
function rowsOf(page, table, name) {
  return page.evaluate(({ sel, wanted }) => {
    const rows = Array.from(document.querySelectorAll(`${sel} tbody tr`)).filter((tr) => tr.cells.length > 1);
    const heights = rows.map((tr) => tr.getBoundingClientRect().height).sort((a, b) => a - b);
    const row = rows.find((tr) => tr.textContent.includes(wanted));
    const cell = row && Array.from(row.cells).find((td) => td.textContent.includes(wanted));
    const cs = cell && getComputedStyle(cell);
    return {
      normal: heights[Math.floor(heights.length / 2)],
      height: row ? row.getBoundingClientRect().height : null,
      title: cell ? cell.getAttribute('title') : null,
      text: cell ? cell.textContent : null,
      cut: cs ? `${cs.whiteSpace} ${cs.textOverflow} ${cs.overflowX}` : null,
    };
  }, { sel: table, wanted: name });
}

// Whether each of `selectors` (first match) lies wholly inside the window and
// inside every box above it that clips its content; answers the faults.
function hiddenParts(page, selectors) {
  return page.evaluate((list) => list.flatMap((sel) => {
    const el = document.querySelector(sel);
    if (!el || el.getClientRects().length === 0) return [`${sel}: not shown`];
    const r = el.getBoundingClientRect();
    let view = { left: 0, top: 0, right: window.innerWidth, bottom: window.innerHeight };
    for (let p = el.parentElement; p; p = p.parentElement) {
      const cs = getComputedStyle(p);
      if (cs.overflowX === 'visible' && cs.overflowY === 'visible') continue;
      const b = p.getBoundingClientRect();
      const left = b.left + p.clientLeft;
      const top = b.top + p.clientTop;
      view = {
        left: Math.max(view.left, left), top: Math.max(view.top, top),
        right: Math.min(view.right, left + p.clientWidth), bottom: Math.min(view.bottom, top + p.clientHeight),
      };
    }
    const out = r.left < view.left - 1 || r.top < view.top - 1 || r.right > view.right + 1 || r.bottom > view.bottom + 1;
    return out ? [`${sel}: [${[r.left, r.top, r.right, r.bottom].map(Math.round)}] outside [${[view.left, view.top, view.right, view.bottom].map(Math.round)}]`] : [];
  }), selectors);
}

// What is wrong with the row of a long name, as readable lines.
function rowFaults(row, name, what, { titled = true } = {}) {
  const faults = [];
  if (row.height === null) return [`${what}: no row holds the long name`];
  if (row.height > 2 * row.normal) faults.push(`${what}: row ${row.height.toFixed(0)} px high, a normal row ${row.normal.toFixed(0)} px`);
  if (row.cut !== 'nowrap ellipsis hidden') faults.push(`${what}: name cell is "${row.cut}", not cut to one line`);
  if (titled && row.title !== name) faults.push(`${what}: name cell's title is ${JSON.stringify(row.title)}`);
  if (!row.text.includes(name)) faults.push(`${what}: name cell's text lacks the full name`);
  return faults;
}

for (const look of LOOKS) {
  test(`toolbars, long names and the small editor in the "${look}" look`, async () => {
    const host = await english();
    const page = await suite.open(host);
    await showLook(page, look);

    await openPanel(page, '#homeTileFoods', '#foodsTable');
    const faults = toolbarFaults(await toolbar(page, '#foodsPanel .panel-toolbar'), 'foods');
    faults.push(...rowFaults(await rowsOf(page, '#foodsTable', LONG_NAME), LONG_NAME, 'foods table'));
    await openPanel(page, '#homeTileMenus', '#menusTable');
    faults.push(...toolbarFaults(await toolbar(page, '#menusPanel .panel-toolbar'), 'menus'));
    faults.push(...rowFaults(await rowsOf(page, '#menusTable', LONG_MENU_NAME), LONG_MENU_NAME, 'menus table'));

    await page.setViewportSize(SMALL);
    await openEditor(page, LONG_MENU_NAME);
    await page.waitForTimeout(300);
    faults.push(...rowFaults(await rowsOf(page, '#meal-pane-mtBreakfast .meal-table', LONG_NAME), LONG_NAME, 'meal items'));
    faults.push(...rowFaults(await rowsOf(page, '#menuFoodTable', LONG_NAME), LONG_NAME, 'picker', { titled: false }));
    faults.push(...await hiddenParts(page, [
      '#menuFoodTable thead th:last-child',
      '#mealTabs .nav-item:last-child',
      '#meal-pane-mtBreakfast .meal-table thead th:nth-child(3)',
    ]));
    faults.push(...toolbarFaults(await toolbar(page, '.menu-totals-actions'), 'editor'));
    assert.deepEqual(faults, []);
    assert.deepEqual(page.errors, []);
  });
}

// Chinese breaks a line between any two characters, Hindi's words run long;
// the other catalogs are checked for the foods filter's placeholder.
for (const language of ['zh', 'hi', 'ar', 'de', 'es', 'fr', 'it', 'pt', 'ru']) {
  test(`toolbars at 1024 x 640 in "${language}"`, async () => {
    const host = await suite.host(data({ display_language: language }));
    const page = await suite.open(host, { viewport: SMALL });
    await openPanel(page, '#homeTileFoods', '#foodsTable');
    const faults = toolbarFaults(await toolbar(page, '#foodsPanel .panel-toolbar'), 'foods');
    await openPanel(page, '#homeTileMenus', '#menusTable');
    faults.push(...toolbarFaults(await toolbar(page, '#menusPanel .panel-toolbar'), 'menus'));
    await openEditor(page, FIXTURE_MENU.name);
    faults.push(...toolbarFaults(await toolbar(page, '.menu-totals-actions'), 'editor'));
    faults.push(...await hiddenParts(page, ['#menuFoodTable thead th:last-child', '#mealTabs .nav-item:last-child']));
    assert.deepEqual(faults, []);
    assert.deepEqual(page.errors, []);
  });
}
