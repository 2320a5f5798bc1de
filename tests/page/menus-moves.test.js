// Moving an item to another position within its meal by dragging its row.
// Items never change meals: a row dropped on another meal's zone does
// nothing.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { FOODS, openMenusPanel, openEditor, editorState, menuData } = require('./lib/menus');

const MENU = {
  name: 'Moving day',
  date: '2026-03-11',
  meals: {
    mtBreakfast: [{ food_id: 'T-80', quantity: 10 }],
    mtLunch: [
      { food_id: 'T-200', quantity: 1 }, { food_id: 'T-80', quantity: 2 },
      { food_id: 'T-200', quantity: 3 }, { food_id: 'T-80', quantity: 4 },
    ],
  },
  foods: [],
};

const suite = pageSuite();
let host;
let page;
suite.before(async () => {
  host = await suite.host(menuData({ foods: Object.values(FOODS), menus: [MENU] }));
  page = await openMenusPanel(suite.browser, host);
  await openEditor(page, 'Moving day');
  await page.click('#meal-tab-mtLunch');
});
const lunch = async () => (await editorState(page)).draft.meals.mtLunch.map((i) => i.quantity);
const row = (code, index) => `#meal-pane-${code} tr.meal-item-row[data-index="${index}"]`;

// Drags item `from` of `code` with synthetic events onto `target` (a
// selector), at `fraction` of the target's height. Answers the payload and
// whether the drop was accepted.
function dragItem(code, from, target, fraction) {
  return page.evaluate(({ source, over, at }) => {
    const dt = new DataTransfer();
    const fire = (el, type, init = {}) => el.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: dt, ...init }));
    const src = document.querySelector(source);
    const dst = document.querySelector(over);
    fire(src, 'dragstart');
    const payload = { types: [...dt.types], data: dt.getData('application/x-meal-item'), dragging: src.classList.contains('dragging') };
    const box = dst.getBoundingClientRect();
    const clientY = box.top + box.height * at;
    const accepted = !fire(dst, 'dragover', { clientX: box.left + 5, clientY });
    payload.marked = ['drop-before', 'drop-after'].filter((c) => dst.classList.contains(c));
    fire(dst, 'drop', { clientX: box.left + 5, clientY });
    fire(src, 'dragend');
    return { ...payload, accepted, left: document.querySelectorAll('.drop-before, .drop-after, .drag-over, tr.dragging').length };
  }, { source: row(code, from), over: target, at: fraction });
}

test('a dragged item carries its meal and position and lands before or after the row under it', async () => {
  const first = await dragItem('mtLunch', 0, row('mtLunch', 2), 0.8);
  assert.deepEqual(first, {
    types: ['application/x-meal-item'], data: '{"meal":"mtLunch","index":0}', dragging: true,
    marked: ['drop-after'], accepted: true, left: 0,
  });
  assert.deepEqual(await lunch(), [2, 3, 1, 4]);

  assert.deepEqual((await dragItem('mtLunch', 3, row('mtLunch', 0), 0.2)).marked, ['drop-before']);
  assert.deepEqual(await lunch(), [4, 2, 3, 1]);

  // Onto itself: no change; onto the zone outside the rows: to the end.
  await dragItem('mtLunch', 1, row('mtLunch', 1), 0.2);
  assert.deepEqual(await lunch(), [4, 2, 3, 1]);
  await dragItem('mtLunch', 0, '#meal-pane-mtLunch tr.meal-totals-row', 0.5);
  assert.deepEqual(await lunch(), [2, 3, 1, 4]);

  // The figures follow their items.
  const shown = await page.evaluate(() => [...document.querySelectorAll('#meal-pane-mtLunch tr.meal-item-row input')].map((i) => i.value));
  assert.deepEqual(shown, ['2', '3', '1', '4']);
});

test('an item is not accepted by another meal, nor are the tab headers drop targets', async () => {
  const before = (await editorState(page)).draft.meals;
  const other = await dragItem('mtLunch', 0, '.meal-drop-zone[data-meal="mtBreakfast"]', 0.5);
  assert.equal(other.accepted, false);
  const tab = await dragItem('mtLunch', 0, '#meal-tab-mtBreakfast', 0.5);
  assert.equal(tab.accepted, false);
  assert.deepEqual((await editorState(page)).draft.meals, before);
});

test('a real drag with the mouse moves the row', async () => {
  await page.evaluate(() => document.addEventListener('dragstart', (e) => { window.itemEffect = e.dataTransfer.effectAllowed; }));
  // A window tall enough for the whole meal: a real drag does not scroll
  // the meal pane on its way to a row out of view.
  const viewport = page.viewportSize();
  await page.setViewportSize({ width: viewport.width, height: 1000 });
  const target = page.locator(row('mtLunch', 3));
  const box = await target.boundingBox();
  await page.dragAndDrop(`${row('mtLunch', 0)} td.meal-item-name`, row('mtLunch', 3), { targetPosition: { x: 10, y: box.height - 3 } });
  assert.equal(await page.evaluate(() => window.itemEffect), 'move');
  assert.deepEqual(await lunch(), [3, 1, 4, 2]);
  assert.deepEqual(page.errors, []);
  await page.setViewportSize(viewport);
});
