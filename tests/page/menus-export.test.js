// Export of a saved menu through the save dialog (a stand-in zenity on the
// host's PATH), and the editor's Export, which saves first and stays open.

'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { test, after } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const {
  installZenity, withMenusPanel, openEditor, editorShown, editorClosed, dropFood, editorState, toasts, waitForToasts, toastLifetime, recordCalls,
} = require('./lib/menus');

const suite = pageSuite();
let zenity;
suite.before(async () => {
  zenity = installZenity();
});
after(async () => {
  zenity?.remove();
});

const withPanel = (fn) => withMenusPanel(suite, fn);

const isOpen = (page) => page.evaluate(() => document.getElementById('menuModal').classList.contains('show'));

test('Export of the selected menu: cancelled is silent, saved shows the path, failures show why', async () => {
  await withPanel(async (page) => {
    const target = path.join(zenity.dir, 'fixture.txt');
    await page.locator('#menusTable tbody tr[data-name="Fixture day"]').click();
    const exports = recordCalls(page, 'export_menu');

    zenity.answer('cancel');
    // Listening starts before the click: a cancelled dialog answers at once.
    const cancelled = page.waitForResponse((r) => r.url().endsWith('/__bridge/export_menu'));
    await page.click('#btnExportMenu');
    await cancelled;
    await page.waitForTimeout(300);
    assert.deepEqual(await toasts(page), [], 'a cancelled dialog says nothing');

    zenity.answer('save', target);
    await page.click('#btnExportMenu');
    await waitForToasts(page, 1);
    assert.deepEqual(await toasts(page), [{ text: `Menu exported to ${target}`, classes: 'toast-msg toast-success' }]);
    assert.match(fs.readFileSync(target, 'utf8'), /^\+-+\+/);
    assert.deepEqual(exports, [['Fixture day'], ['Fixture day']]);
    const dialog = zenity.calls().at(-1);
    assert.ok(dialog.includes('--filename=Fixture day_menu.txt'), dialog.join(' '));

    // The success toast stays 5 s, an ordinary one 3.5 s.
    const lifetime = await toastLifetime(page, 0);
    assert.ok(lifetime >= 4990 && lifetime < 10000, `export toast stood ${lifetime} ms`);

    zenity.answer('fail');
    await page.click('#btnExportMenu');
    await waitForToasts(page, 2);
    const failure = (await toasts(page))[1];
    assert.equal(failure.classes, 'toast-msg toast-error');
    assert.notEqual(failure.text, 'Export failed', 'the native reason is shown');

    await page.route('**/__bridge/export_menu', (route) => route.fulfill({ json: { status: 0, result: 'SOMETHING' } }));
    await page.click('#btnExportMenu');
    await waitForToasts(page, 3);
    assert.deepEqual((await toasts(page))[2], { text: 'Export failed', classes: 'toast-msg toast-error' });
  });
});

test('Export in the editor saves a new menu first, stays open and counts as unchanged', async () => {
  await withPanel(async (page, host) => {
    const target = path.join(zenity.dir, 'new.txt');
    zenity.answer('save', target);
    await page.locator('#menusTable tbody tr[data-name="Fixture day"]').click();
    const saves = recordCalls(page, 'save_menu');
    const exports = recordCalls(page, 'export_menu');
    await page.click('#btnNewMenu');
    await editorShown(page);
    await page.fill('#menuName', 'Exported day');
    await dropFood(page, 'T-200', 'mtBreakfast');
    await page.click('#btnExportMenuEditor');
    await waitForToasts(page, 1);
    assert.deepEqual(await toasts(page), [{ text: `Menu exported to ${target}`, classes: 'toast-msg toast-success' }], 'no "Menu saved"');
    assert.deepEqual(saves.map(([r, n, isNew]) => [r.name, n, isNew]), [['Exported day', '', true]]);
    assert.deepEqual(exports, [['Exported day']]);
    assert.ok(await isOpen(page));
    const state = await editorState(page);
    assert.deepEqual([state.originalName, state.isNew, state.draft.name], ['Exported day', false, 'Exported day']);
    assert.equal(state.selected, 'Fixture day', 'the selection returns to the menu selected before');
    assert.ok(await page.locator('#menusTable tbody tr[data-name="Exported day"]').count() === 1, 'the table shows the saved menu');
    const recent = await page.evaluate(async () => (await import('./js/state.js')).page.recentMenuNames);
    assert.ok(!recent.includes('Exported day'), 'recent menus are not touched');

    // Saved and exported: Cancel closes without a question; a second Export
    // saves the same menu again under its name.
    await page.click('#btnExportMenuEditor');
    await waitForToasts(page, 2);
    assert.deepEqual(saves.map(([r, n, isNew]) => [r.name, n, isNew]).at(-1), ['Exported day', 'Exported day', false]);
    await page.click('#btnCancelMenu');
    await editorClosed(page);
    assert.equal((await host.call('get_menu', 'Exported day')).meals.mtBreakfast[0].food_id, 'T-200');
  });
});

test('Export in the editor after a rename selects the saved menu, not the vanished name', async () => {
  await withPanel(async (page, host) => {
    zenity.answer('cancel');
    await openEditor(page, 'Fixture day');
    await page.fill('#menuName', 'Renamed day');
    const exported = page.waitForResponse((r) => r.url().endsWith('/__bridge/export_menu'));
    await page.click('#btnExportMenuEditor');
    await exported;
    await page.waitForFunction(() => document.querySelector('#menusTable tbody tr.table-active'));
    const state = await editorState(page);
    assert.deepEqual([state.selected, state.originalName, state.snapshot.name], ['Renamed day', 'Renamed day', 'Renamed day']);
    const names = (await host.call('get_menus')).map((m) => m.name);
    assert.ok(names.includes('Renamed day') && !names.includes('Fixture day'));
    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#menusTable tbody tr.table-active')].map((tr) => tr.dataset.name)), ['Renamed day']);
    assert.deepEqual(await toasts(page), []);
  });
});
