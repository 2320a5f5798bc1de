// The menu editor without a mouse: a whole menu built with the keyboard
// (new menu, find a food, add it to two meals, set a quantity, save), the
// "Add to meal" button, moving items with Alt+Up / Alt+Down, and a visible
// focus mark in every look.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const fs = require('node:fs');
const path = require('node:path');
const { inPageModule, newPage, openApp } = require('./lib/browser');
const {
  withMenusPanel, editorShown, editorState, openEditor, editorClosed, installZenity, menuData,
} = require('./lib/menus');

const suite = pageSuite();

const focused = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.className || '');

// Presses Tab (or Shift+Tab) until the focused element matches `selector`:
// the control is reachable by Tab. Fails after `max` presses.
async function tabTo(page, selector, { back = false, max = 80 } = {}) {
  for (let i = 0; i < max; i += 1) {
    if (await page.evaluate((sel) => !!document.activeElement?.matches(sel), selector)) return;
    await page.keyboard.press(back ? 'Shift+Tab' : 'Tab');
  }
  throw new Error(`${selector} not reached with Tab (focus on ${await focused(page)})`);
}

// Back to the name field with Shift+Tab, the name typed over, then OK with
// Enter: the menu is saved under that name and the editor closes.
async function nameAndSaveMenu(page, name) {
  await tabTo(page, '#menuName', { back: true });
  await page.keyboard.press('Control+a');
  await page.keyboard.type(name);
  const saved = page.waitForResponse((r) => r.url().endsWith('/__bridge/save_menu'));
  await tabTo(page, '#btnOkMenu');
  await page.keyboard.press('Enter');
  assert.equal((await (await saved).json()).result, name);
  await editorClosed(page);
}

test('a whole menu built with the keyboard alone', async () => {
  await withMenusPanel(suite, async (page, host) => {
    await tabTo(page, '#btnNewMenu');
    await page.keyboard.press('Enter');
    await editorShown(page);

    // Find a food and add it to the shown meal (breakfast) with Enter.
    await page.keyboard.type('test yog');
    await page.waitForFunction(() => document.querySelectorAll('#menuFoodList tr[data-food-id]').length === 1);
    await page.keyboard.press('Enter');
    assert.equal(await focused(page), 'menuFoodFilter', 'focus stays in the picker');

    // Another meal: the tab row takes arrow keys.
    await tabTo(page, '#meal-tab-mtBreakfast');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await page.waitForFunction(async () => (await import('./js/state.js')).state.activeMealTab === 'mtLunch');

    // Back to the filter; Up and Down move the current food.
    await page.keyboard.press('Control+f');
    await page.keyboard.type('test '); // replaces the selected filter text
    await page.waitForFunction(() => document.querySelectorAll('#menuFoodList tr[data-food-id]').length === 2);
    const current = () => page.$eval('#menuFoodList tr[aria-selected="true"]', (tr) => tr.dataset.foodId);
    const order = await page.$$eval('#menuFoodList tr[data-food-id]', (rows) => rows.map((tr) => tr.dataset.foodId));
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowUp'); // stays on the first row
    assert.equal(await current(), order[0]);
    await page.keyboard.press('ArrowDown');
    assert.equal(await current(), order[1]);
    await page.keyboard.type('porr');
    await page.waitForFunction(() => document.querySelectorAll('#menuFoodList tr[data-food-id]').length === 1);
    await page.keyboard.press('Enter');
    await page.keyboard.type('x');
    assert.equal(await page.inputValue('#menuFoodFilter'), 'test porrx', 'focus stayed in the filter');

    // A quantity, then the name, then OK.
    await tabTo(page, '#meal-pane-mtLunch input.table-inline-input');
    await page.keyboard.press('Control+a');
    await page.keyboard.type('250');
    await page.keyboard.press('Tab');
    await nameAndSaveMenu(page, 'Keyboard day');

    const menu = await host.call('get_menu', 'Keyboard day');
    assert.deepEqual(menu.meals.mtBreakfast, [{ food_id: 'T-80', quantity: 150 }]);
    assert.deepEqual(menu.meals.mtLunch, [{ food_id: 'T-200', quantity: 250 }]);
  });
});

test('"Add to meal" adds the current food as a drop would; Alt+Up / Alt+Down move an item', async () => {
  await withMenusPanel(suite, async (page) => {
    await openEditor(page, 'Fixture day');
    await page.keyboard.type('test porr');
    await page.waitForFunction(() => document.querySelectorAll('#menuFoodList tr[data-food-id]').length === 1);
    await page.click('#btnAddToMeal');
    assert.equal(await focused(page), 'menuFoodFilter');
    let { draft } = await editorState(page);
    assert.deepEqual(draft.meals.mtBreakfast.map((i) => `${i.food_id}:${i.quantity}`), ['T-200:150', 'T-80:150', 'T-200:150']);

    const ids = async () => (await editorState(page)).draft.meals.mtBreakfast.map((i) => i.food_id);
    await page.locator('#meal-pane-mtBreakfast button.meal-item-remove').nth(0).focus();
    await page.keyboard.press('Alt+ArrowDown');
    assert.deepEqual(await ids(), ['T-80', 'T-200', 'T-200']);
    assert.equal(await page.evaluate(() => document.activeElement.dataset.index), '1', 'the focus moves with the item');
    await page.keyboard.press('Alt+ArrowDown');
    await page.keyboard.press('Alt+ArrowDown'); // already last: nothing
    assert.deepEqual(await ids(), ['T-80', 'T-200', 'T-200']);
    assert.equal(await page.evaluate(() => document.activeElement.dataset.index), '2');
    await page.keyboard.press('Alt+ArrowUp');
    await page.keyboard.press('Alt+ArrowUp');
    assert.deepEqual(await ids(), ['T-200', 'T-80', 'T-200']);
    ({ draft } = await editorState(page));
    assert.equal(draft.meals.mtDinner.length, 1, 'other meals untouched');
  });
});

test('focus mark: visible in all eight looks', async () => {
  await withMenusPanel(suite, async (page) => {
    const looks = await inPageModule(page, './js/looks.js', (m) => m.FALLBACK_LOOKS);
    assert.equal(looks.length, 8);
    await tabTo(page, '#btnNewMenu');
    for (const look of looks) {
      await inPageModule(page, './js/looks.js', (m, value) => m.applyLook(value), look);
      const mark = await page.evaluate(() => {
        const style = getComputedStyle(document.activeElement);
        return { id: document.activeElement.id, outline: style.outlineStyle, width: style.outlineWidth, colour: style.outlineColor };
      });
      assert.equal(mark.id, 'btnNewMenu');
      assert.equal(mark.outline, 'solid', look);
      assert.equal(mark.width, '2px', look);
      assert.notEqual(mark.colour, 'rgba(0, 0, 0, 0)', look);
    }
  });
});

// From the home screen to an exported menu without the mouse: a new food,
// a new menu using it, saved, then exported through the (stand-in) save
// dialog.
test('a session without the mouse: new food, new menu with it, save, export', async () => {
  const zenity = installZenity(); // on PATH before the host starts
  const host = await suite.host(menuData());
  const page = await newPage(suite.browser);
  try {
    await openApp(page, host);
    await tabTo(page, '#homeBtnNewFood');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.activeElement?.id === 'foodName');
    await page.keyboard.type('Quokka crunch'); // a name the starter catalog does not use
    await tabTo(page, '#foodKcal');
    await page.keyboard.type('61');
    const foodSaved = page.waitForResponse((r) => r.url().endsWith('/__bridge/save_food'));
    await tabTo(page, '#btnOkFood');
    await page.keyboard.press('Enter');
    const foodId = (await (await foodSaved).json()).result;
    await page.locator('#foodModal').waitFor({ state: 'hidden' });

    await page.keyboard.press('Escape'); // back home from the foods screen
    await page.locator('#homeView').waitFor({ state: 'visible' });
    await tabTo(page, '#homeTileMenus');
    await page.keyboard.press('Enter');
    await page.locator('#menusPanel').waitFor({ state: 'visible' });
    await tabTo(page, '#btnNewMenu');
    await page.keyboard.press('Enter');
    await editorShown(page);
    await page.keyboard.type('quokka');
    await page.waitForFunction(() => document.querySelectorAll('#menuFoodList tr[data-food-id]').length === 1);
    await page.keyboard.press('Enter');
    await nameAndSaveMenu(page, 'Quokka day');
    assert.deepEqual((await host.call('get_menu', 'Quokka day')).meals.mtBreakfast, [{ food_id: foodId, quantity: 100 }]);

    const target = path.join(zenity.dir, 'quokka-day.txt');
    zenity.answer('save', target);
    const exported = page.waitForResponse((r) => r.url().endsWith('/__bridge/export_menu'));
    await tabTo(page, '#btnExportMenu');
    await page.keyboard.press('Enter');
    await exported;
    await page.waitForFunction(() => document.querySelector('#toastHost .toast-success'));
    assert.match(fs.readFileSync(target, 'utf8'), /Quokka crunch/);
    assert.deepEqual(page.errors, []);
  } finally {
    zenity.remove();
  }
});
