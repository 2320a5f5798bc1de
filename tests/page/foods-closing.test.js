// Leaving the food editor without saving (Cancel, Escape, the header's close
// button, the backdrop) and deleting a food.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { inPageModule } = require('./lib/browser');
const { readFoodFiles } = require('./lib/foods-fixture');
const {
  openFoods, recordCalls, row, openEditorFor, editorClosed, tableRows, toastTexts,
} = require('./lib/foods-page');

const suite = pageSuite();

const FOODS = [
  { id: '41', names: { EN: 'Apple' }, kcal: 52 },
  { id: '42', names: { EN: 'Bread' }, kcal: 265 },
];

// The catalog for the tests that close the editor without saving.
const unsavedHost = suite.shared({ settings: { working_nation_codes: ['380'] }, foodFiles: FOODS });

// Waits until the question has finished showing (it has the focus then).
async function confirmShown(page) {
  await page.locator('#confirmModal.show').waitFor();
  await page.waitForFunction(() => document.getElementById('confirmModal').contains(document.activeElement));
  return {
    title: await page.textContent('#confirmModalTitle'),
    message: await page.textContent('#confirmModalMessage'),
    ok: await page.textContent('#btnConfirmOk'),
  };
}

async function answerConfirm(page, ok) {
  await page.click(ok ? '#btnConfirmOk' : '#btnConfirmCancel');
  await page.locator('#confirmModal').waitFor({ state: 'hidden' });
}

const DISCARD = { title: 'Unsaved changes', message: 'Discard unsaved changes?', ok: 'Discard changes' };

test('Cancel and Escape ask before dropping changes; Escape twice goes home', async () => {
  const host = await unsavedHost();
  const page = await openFoods(suite.browser, host);
  const calls = recordCalls(page);

  // Cancel with a change: asked; "no" keeps the editor and its content.
  await openEditorFor(page, '41');
  await page.fill('#foodBrand', 'Orchard');
  await page.click('#btnCancelFood');
  assert.deepEqual(await confirmShown(page), DISCARD);
  await answerConfirm(page, false);
  assert.ok(await page.isVisible('#foodModal.show'));
  assert.equal(await page.inputValue('#foodBrand'), 'Orchard');

  // Escape with the change: asked too; Escape on the question answers no.
  await page.keyboard.press('Escape');
  assert.deepEqual(await confirmShown(page), DISCARD);
  await page.keyboard.press('Escape');
  await page.locator('#confirmModal').waitFor({ state: 'hidden' });
  assert.ok(await page.isVisible('#foodModal.show'));

  // Discarding closes without writing.
  await page.click('#btnCancelFood');
  await confirmShown(page);
  await answerConfirm(page, true);
  await editorClosed(page);

  // Unchanged: Escape closes at once, a second Escape returns home.
  await openEditorFor(page, '42');
  await page.keyboard.press('Escape');
  await editorClosed(page);
  assert.ok(await page.isHidden('#confirmModal'));
  assert.ok(await page.isVisible('#workspaceView'));
  await page.keyboard.press('Escape');
  await page.locator('#homeView').waitFor({ state: 'visible' });
  assert.ok(await page.isHidden('#workspaceView'));

  assert.deepEqual(calls.filter((c) => c.name === 'save_food' || c.name === 'delete_food'), []);
  assert.equal(await page.locator('.modal-backdrop').count(), 0);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the header close button and the backdrop close without asking', async () => {
  const host = await unsavedHost();
  const page = await openFoods(suite.browser, host);
  const calls = recordCalls(page);
  const ways = [
    ['header close', () => page.click('#foodModal .modal-header .btn-close')],
    ['backdrop', () => page.mouse.click(10, 300)],
  ];
  for (const [way, closeIt] of ways) {
    await openEditorFor(page, '41');
    await page.fill('#foodKcal', '99');
    await closeIt();
    await editorClosed(page);
    await page.locator('.modal-backdrop').waitFor({ state: 'detached' });
    assert.ok(await page.isHidden('#confirmModal'), `${way}: no question`);
    assert.equal(await inPageModule(page, './js/state.js', (m) => m.state.foodDraftSnapshot), null, way);
  }
  assert.deepEqual(calls.filter((c) => c.name === 'save_food'), []);

  // The editor opens again afterwards, with the stored value.
  await openEditorFor(page, '41');
  assert.equal(await page.inputValue('#foodKcal'), '52');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('delete asks with the food name and removes its file', async () => {
  const host = await suite.host({ settings: { working_nation_codes: ['380'] }, foodFiles: FOODS });
  const page = await openFoods(suite.browser, host);

  await row(page, '42').click();
  await page.click('#btnDeleteFood');
  assert.deepEqual(await confirmShown(page), { title: 'Confirm', message: 'Delete food "Bread"?', ok: 'Delete' });
  await answerConfirm(page, false);
  assert.equal(readFoodFiles(host).length, 2, 'no answer, no delete');

  const reloaded = page.waitForResponse((r) => r.url().endsWith('/__bridge/get_menus'));
  await page.click('#btnDeleteFood');
  await confirmShown(page);
  await answerConfirm(page, true);
  await reloaded;
  await page.locator('#toastHost .toast-success', { hasText: 'Food deleted' }).waitFor();
  assert.deepEqual(readFoodFiles(host).map((f) => f.name), ['Apple_41.xml']);
  assert.deepEqual((await tableRows(page)).map((r) => r.id), ['41']);
  assert.equal(await inPageModule(page, './js/state.js', (m) => m.state.selectedFoodId), '');
  assert.ok(await page.isDisabled('#btnEditFood'));
  assert.ok(await page.isDisabled('#btnDeleteFood'));
  assert.deepEqual(page.errors, []);
  await page.context().close();

  // A refused delete: the message as a toast, the selection kept.
  const refusing = await openFoods(suite.browser, host, {
    answers: { delete_food: 'ERROR:generic:{"detail":"folder is read-only"}' },
  });
  await row(refusing, '41').click();
  await refusing.click('#btnDeleteFood');
  await confirmShown(refusing);
  await answerConfirm(refusing, true);
  await refusing.locator('#toastHost .toast-error', { hasText: 'folder is read-only' }).waitFor();
  assert.deepEqual(await toastTexts(refusing, 'success'), []);
  assert.equal(await inPageModule(refusing, './js/state.js', (m) => m.state.selectedFoodId), '41');
  assert.ok(await refusing.isEnabled('#btnDeleteFood'));
  assert.equal(readFoodFiles(host).length, 1);
  await refusing.context().close();
});
