// "Copy to…" on a meal of the menu editor: into another saved menu (its
// own items stay, the source stays as it was, the toast's Undo puts the
// target back), into a day of the week (a day without a menu gets a new
// one that the week view shows on that day; Undo deletes it), and into
// another meal of the open menu (a step of the editor's own undo).

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { openWeekView, testFood, testMenu } = require('./lib/home-fixture');
const { editorShown, editorClosed, toasts, waitForToasts } = require('./lib/menus');

const suite = pageSuite();

// Wednesday 16 December 2026; in English the week shown runs Sunday 13 to
// Saturday 19.
const NOW = new Date(2026, 11, 16, 10, 0, 0);

const RICE = testFood('cm-1', 'Copy rice', { kcal: 130 });
const BEANS = testFood('cm-2', 'Copy beans', { kcal: 90 });
const PEAR = testFood('cm-3', 'Copy pear', { kcal: 50 });
const MENU_A = testMenu('Menu A', '2026-12-14', { mtLunch: [[RICE, 120], [BEANS, 80]], mtDinner: [[RICE, 50]] });
const MENU_B = testMenu('Menu B', '2026-12-15', { mtLunch: [[PEAR, 200]] });

// The meals of saved menu `name` as [food id, grams] lists, and its copies' ids.
async function savedMeals(host, name) {
  const menu = await host.call('get_menu', name);
  const meals = {};
  for (const [code, items] of Object.entries(menu.meals)) {
    if (items.length > 0) meals[code] = items.map((i) => [i.food_id, i.quantity]);
  }
  return { date: menu.date, meals, foods: menu.foods.map((f) => f.id).sort() };
}

async function withMenuA(fn) {
  return suite.scoped(async () => {
    const host = await suite.host({ foods: [RICE, BEANS, PEAR], menus: [MENU_A, MENU_B], settings: { display_language: 'en' } });
    const page = await openWeekView(suite.browser, host, NOW);
    await page.click('#weekGrid .week-menu[data-name="Menu A"]');
    await editorShown(page);
    await fn(page, host);
    assert.deepEqual(page.errors, []);
  });
}

// Opens the form on meal `code` of the editor.
async function openCopyForm(page, code) {
  await page.click(`#meal-tab-${code}`);
  await page.click(`#meal-pane-${code} .meal-copy-to`);
  await page.waitForSelector('#copyMealForm:not([hidden])');
}

// Copies and waits for the toast with an Undo.
async function copy(page) {
  const before = (await toasts(page)).length;
  await page.click('#btnCopyMealOk');
  await waitForToasts(page, before + 1);
  return (await toasts(page))[before].text;
}

// Undo of the newest toast; answers the toast that follows it.
async function undoFromToast(page) {
  const before = (await toasts(page)).length;
  await page.locator('#toastHost .toast-action').last().click();
  await waitForToasts(page, before + 1);
  return (await toasts(page))[before].text;
}

test('lunch of menu A copied into menu B: B keeps its items and gets A’s lunch, A is unchanged, Undo puts B back', async () => {
  await withMenuA(async (page, host) => {
    const a = await savedMeals(host, 'Menu A');
    const b = await savedMeals(host, 'Menu B');
    await openCopyForm(page, 'mtLunch');
    assert.equal(await page.textContent('#copyMealTitle'), 'Copy Lunch to');
    assert.equal(await page.inputValue('#copyMealType'), 'mtLunch');
    await page.selectOption('#copyMealMenu', 'Menu B');
    assert.equal(await copy(page), 'Lunch copied to “Menu B” Undo');

    assert.deepEqual(await savedMeals(host, 'Menu B'), {
      date: b.date,
      meals: { mtLunch: [['cm-3', 200], ['cm-1', 120], ['cm-2', 80]] },
      foods: ['cm-1', 'cm-2', 'cm-3'],
    });
    assert.deepEqual(await savedMeals(host, 'Menu A'), a);
    // The editor's draft of A is as it was: nothing left to save.
    assert.equal(await page.isDisabled('#btnUndoMenu'), true);

    assert.equal(await undoFromToast(page), 'Copy undone');
    assert.deepEqual(await savedMeals(host, 'Menu B'), b);

    // Into another meal type of B, chosen in the form.
    await openCopyForm(page, 'mtDinner');
    await page.selectOption('#copyMealMenu', 'Menu B');
    await page.selectOption('#copyMealType', 'mtBreakfast');
    assert.equal(await copy(page), 'Dinner copied to “Menu B” Undo');
    assert.deepEqual((await savedMeals(host, 'Menu B')).meals, { mtBreakfast: [['cm-1', 50]], mtLunch: [['cm-3', 200]] });

    // B changed after the copy (beans added to its dinner elsewhere): Undo
    // says so and keeps that change instead of writing B back.
    const changed = await host.call('get_menu', 'Menu B');
    changed.meals.mtDinner = [{ food_id: 'cm-2', quantity: 30 }];
    assert.equal(await host.call('save_menu', changed, 'Menu B', false), 'Menu B');
    assert.equal(await undoFromToast(page), 'The menu was changed since, so this step was not undone.');
    assert.deepEqual((await savedMeals(host, 'Menu B')).meals,
      { mtBreakfast: [['cm-1', 50]], mtLunch: [['cm-3', 200]], mtDinner: [['cm-2', 30]] });
  });
});

test('a copy to a day without a menu makes a dated menu the week view shows on that day; Undo deletes it', async () => {
  await withMenuA(async (page, host) => {
    await openCopyForm(page, 'mtLunch');
    await page.check('#copyMealKindDay');
    await page.fill('#copyMealDay', '2026-12-17');
    await page.selectOption('#copyMealType', 'mtDinner');
    assert.equal(await copy(page), 'Lunch copied to Thursday, December 17, 2026 (“New Menu”) Undo');
    assert.deepEqual(await savedMeals(host, 'New Menu'),
      { date: '2026-12-17', meals: { mtDinner: [['cm-1', 120], ['cm-2', 80]] }, foods: ['cm-1', 'cm-2'] });

    // A day with a menu takes the copy into that menu.
    await openCopyForm(page, 'mtDinner');
    await page.check('#copyMealKindDay');
    await page.fill('#copyMealDay', '2026-12-15');
    assert.equal(await copy(page), 'Dinner copied to Tuesday, December 15, 2026 (“Menu B”) Undo');
    assert.deepEqual((await savedMeals(host, 'Menu B')).meals, { mtLunch: [['cm-3', 200]], mtDinner: [['cm-1', 50]] });

    await page.click('#btnCancelMenu');
    await editorClosed(page);
    const dayMenus = (date) => page.$$eval(`#weekGrid .week-day[data-date="${date}"] .week-menu`, (l) => l.map((e) => e.dataset.name));
    assert.deepEqual(await dayMenus('2026-12-17'), ['New Menu']);

    // The Undo of a copy that made a menu deletes that menu.
    await page.click('#weekGrid .week-menu[data-name="Menu A"]');
    await editorShown(page);
    await openCopyForm(page, 'mtDinner');
    await page.check('#copyMealKindDay');
    await page.fill('#copyMealDay', '2026-12-18');
    assert.equal(await copy(page), 'Dinner copied to Friday, December 18, 2026 (“New Menu 2”) Undo');
    assert.equal(await undoFromToast(page), 'Copy undone');
    const names = (await host.call('get_menus')).map((m) => m.name);
    assert.deepEqual([names.includes('New Menu'), names.includes('New Menu 2')], [true, false]);
    assert.deepEqual(await dayMenus('2026-12-18'), []);
  });
});

test('a copy into another meal of the open menu changes the draft, and the editor’s Undo takes it back', async () => {
  await withMenuA(async (page, host) => {
    await openCopyForm(page, 'mtLunch');
    // The open menu is the first choice.
    assert.equal(await page.inputValue('#copyMealMenu'), 'Menu A');
    await page.selectOption('#copyMealType', 'mtDinner');
    await page.click('#btnCopyMealOk');
    await page.waitForSelector('#copyMealForm[hidden]', { state: 'attached' });
    const dinner = () => page.$$eval('#meal-pane-mtDinner tr.meal-item-row', (rows) => rows.map((r) => r.querySelector('input').value));
    assert.deepEqual(await dinner(), ['50', '120', '80']);
    // Nothing saved yet.
    assert.deepEqual((await savedMeals(host, 'Menu A')).meals.mtDinner, [['cm-1', 50]]);
    await page.click('#btnUndoMenu');
    assert.deepEqual(await dinner(), ['50']);
  });
});
