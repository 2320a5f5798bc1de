// The food editor against real files: the one name field in the page's name
// language, what OK writes (and that it writes nothing without changes),
// how number fields are read, refusals that keep the editor open, and the
// selection, recent list and toasts after a save.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const fs = require('node:fs');
const path = require('node:path');
const { inPageModule } = require('./lib/browser');
const { readFoodFiles, fileOfFood, field, foodsDir } = require('./lib/foods-fixture');
const {
  openFoods, recordCalls, row, openEditorFor, openNewEditor, editorClosed, acceptSaving, tableRows, toastTexts,
} = require('./lib/foods-page');

const suite = pageSuite();

const APPLE = { id: '41', names: { EN: 'Apple' }, kcal: 52, brand: 'Xyz Farm', notes: 'crisp' };

test('German interface: the name field reads and writes the German name', async () => {
  const host = await suite.host({ settings: { working_nation_codes: ['380'], display_language: 'de' }, foodFiles: [APPLE] });
  const strings = await host.call('get_ui_strings', 'de', 'en');
  const page = await openFoods(suite.browser, host);

  // A new food with only the name typed: stored as the German name.
  await openNewEditor(page);
  assert.equal(await page.textContent('#foodModalTitle'), strings['food.modal.addTitle']);
  await page.fill('#foodName', '  Birne ');
  const added = await acceptSaving(page);
  assert.equal(added.args[1], '', 'a new food is saved with an empty edited id');
  const newId = added.result;
  assert.match(newId, /^\d{13}$/);
  const pear = fileOfFood(host, newId).text;
  assert.equal(field(pear, 'Name.DE'), 'Birne');
  for (const slot of ['IT', 'EN', 'FR', 'SP', 'ZH', 'JA', 'AR', 'PT', 'HI', 'RU']) {
    assert.equal(field(pear, `Name.${slot}`), '', `Name.${slot} stays empty`);
  }
  assert.equal(field(pear, 'DefaultQuantity'), '100');
  assert.equal(field(pear, 'Kcal'), '0');
  assert.doesNotMatch(pear, /<Nations>/, 'nothing checked: a universal food');

  // The saved food is selected and touched in the recent foods.
  assert.deepEqual((await tableRows(page)).filter((r) => r.active).map((r) => r.id), [newId]);
  assert.equal(await inPageModule(page, './js/state.js', (m) => m.page.recentFoodIds[0]), newId);
  assert.ok((await toastTexts(page, 'success')).includes(strings['toast.foodSaved']));

  // An English-only food shows its English name; a kcal change stores it
  // as the German name too, keeping the English one.
  await openEditorFor(page, '41');
  assert.equal(await page.textContent('#foodModalTitle'), strings['food.modal.editTitle']);
  assert.equal(await page.inputValue('#foodName'), 'Apple');
  await page.fill('#foodKcal', '60');
  const edited = await acceptSaving(page);
  assert.equal(edited.args[1], '41');
  assert.equal(edited.result, '41');
  const apple = fileOfFood(host, '41').text;
  assert.equal(field(apple, 'Name.DE'), 'Apple');
  assert.equal(field(apple, 'Name.EN'), 'Apple');
  assert.equal(field(apple, 'Kcal'), '60');
  assert.equal(field(apple, 'Brand'), 'Xyz Farm');
  assert.equal(field(apple, 'Notes'), 'crisp');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('OK without changes writes nothing; number fields read as whole and decimal numbers', async () => {
  const host = await suite.host({ settings: { working_nation_codes: ['380'] }, foodFiles: [APPLE] });
  const page = await openFoods(suite.browser, host);
  const calls = recordCalls(page);

  const file = path.join(foodsDir(host), readFoodFiles(host)[0].name);
  const past = new Date(Date.now() - 60000);
  fs.utimesSync(file, past, past);
  const stamp = fs.statSync(file).mtimeMs;
  await openEditorFor(page, '41');
  await page.click('#btnOkFood');
  await editorClosed(page);
  await page.waitForTimeout(300);
  assert.deepEqual(calls.filter((c) => c.name === 'save_food'), []);
  assert.equal(fs.statSync(file).mtimeMs, stamp, 'the file is untouched');
  assert.equal(await inPageModule(page, './js/state.js', (m) => m.state.foodDraftSnapshot), null);

  // [default quantity typed, kcal typed, DefaultQuantity written, Kcal written]
  const cases = [
    ['', '', '100', '0'],
    ['0', '52.5', '100', '52.5'],
    ['12.7', '3.75', '12', '3.75'],
    ['-2.5', '0.25', '-2', '0.25'],
    ['250', '5e2', '250', '500'],
  ];
  for (const [quantity, kcal, wantQuantity, wantKcal] of cases) {
    await openEditorFor(page, '41');
    await page.fill('#foodDefaultQuantity', quantity);
    await page.fill('#foodKcal', kcal);
    await page.fill('#foodSalt', '');
    await acceptSaving(page);
    const text = fileOfFood(host, '41').text;
    assert.equal(field(text, 'DefaultQuantity'), wantQuantity, `quantity ${JSON.stringify(quantity)}`);
    assert.equal(field(text, 'Kcal'), wantKcal, `kcal ${JSON.stringify(kcal)}`);
    assert.equal(field(text, 'Salt'), '0', 'an empty nutrition field saves 0');
  }
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('refusals keep the editor open with its content', async () => {
  const host = await suite.host({ settings: { working_nation_codes: ['380'] }, foodFiles: [APPLE] });
  const page = await openFoods(suite.browser, host);

  // The native side refuses a food without a name.
  await openNewEditor(page);
  await page.fill('#foodBrand', 'Acme');
  await page.fill('#foodKcal', '10');
  await page.click('#btnOkFood');
  await page.locator('#toastHost .toast-error', { hasText: 'Name is required' }).waitFor();
  assert.ok(await page.isVisible('#foodModal'));
  assert.equal(await page.inputValue('#foodBrand'), 'Acme');
  assert.equal(await page.inputValue('#foodKcal'), '10');
  assert.equal(readFoodFiles(host).length, 1, 'nothing written');

  // Fixing the name and pressing OK again saves the food.
  await page.fill('#foodName', 'Quince');
  const saved = await acceptSaving(page);
  assert.equal(field(fileOfFood(host, saved.result).text, 'Name.EN'), 'Quince');
  assert.deepEqual(page.errors, []);
  await page.context().close();

  // An empty answer counts as a failure.
  const empty = await openFoods(suite.browser, host, { answers: { save_food: '' } });
  await openEditorFor(empty, '41');
  await empty.fill('#foodBrand', 'Other');
  await empty.click('#btnOkFood');
  await empty.locator('#toastHost .toast-error', { hasText: 'Failed to load foods and menus' }).waitFor();
  assert.ok(await empty.isVisible('#foodModal'));
  assert.equal(await empty.inputValue('#foodBrand'), 'Other');
  await empty.context().close();
});

test('a save closes the editor before reloading, even when the reload fails', async () => {
  const host = await suite.host({ settings: { working_nation_codes: ['380'] }, foodFiles: [APPLE] });
  let failReload = false;
  const page = await openFoods(suite.browser, host, { routes: { get_foods: (foods) => (failReload ? null : foods) } });
  const calls = recordCalls(page);
  await openEditorFor(page, '41');
  await page.fill('#foodNotes', 'sour\nand crisp ');
  failReload = true;
  await page.click('#btnOkFood');
  await page.locator('#toastHost .toast-error', { hasText: 'Failed to load foods and menus' }).waitFor();
  assert.ok((await toastTexts(page, 'success')).includes('Food saved'));
  assert.ok(await page.isHidden('#foodModal'));
  assert.equal(await page.locator('.modal-backdrop').count(), 0);
  assert.deepEqual(calls.map((c) => c.name).filter((n) => n !== 'save_recent_lists'),
    ['save_food', 'get_meal_types', 'get_foods']);
  assert.equal(calls[0].args[0].notes, 'sour\nand crisp ', 'notes are sent as typed');
  assert.equal(field(fileOfFood(host, '41').text, 'Notes'), 'sour\nand crisp ');
  await page.context().close();
});

test('a second OK while the save is on its way saves once', async () => {
  const host = await suite.host({ settings: { working_nation_codes: ['380'] }, foodFiles: [APPLE] });
  const page = await openFoods(suite.browser, host);
  const calls = recordCalls(page);
  await openNewEditor(page);
  await page.fill('#foodName', 'Plum');
  const reloaded = page.waitForResponse((r) => r.url().endsWith('/__bridge/get_menus'));
  await page.evaluate(() => {
    const ok = document.getElementById('btnOkFood');
    ok.click();
    ok.click();
  });
  await reloaded;
  await editorClosed(page);
  assert.equal(calls.filter((c) => c.name === 'save_food').length, 1);
  assert.equal(readFoodFiles(host).length, 2);
  await page.context().close();
});

test('the editor opens again at once after a save; the new form has its own snapshot', async () => {
  const host = await suite.host({ settings: { working_nation_codes: ['380'] }, foodFiles: [APPLE, { id: '42', names: { EN: 'Bread' }, kcal: 265 }] });
  const page = await openFoods(suite.browser, host);
  await openEditorFor(page, '41');
  await page.fill('#foodKcal', '53');
  await acceptSaving(page);
  // Straight away, while the previous closing may still be running.
  await row(page, '42').dblclick();
  await page.locator('#foodModal.show').waitFor();
  assert.equal(await page.inputValue('#foodName'), 'Bread');
  await page.waitForTimeout(700);
  assert.ok(await page.isVisible('#foodModal'));
  assert.equal(await inPageModule(page, './js/screens/foods.js', (m) => m.hasUnsavedChanges()), false);
  await page.fill('#foodKcal', '270');
  assert.equal(await inPageModule(page, './js/screens/foods.js', (m) => m.hasUnsavedChanges()), true);
  await acceptSaving(page);
  assert.equal(field(fileOfFood(host, '42').text, 'Kcal'), '270');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
