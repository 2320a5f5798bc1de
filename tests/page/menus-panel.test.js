// The menus panel: the table of every menu with the native totals, the
// selection and the buttons that need it, opening by double click, delete.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const {
  openMenusPanel, editorShown, editorClosed, editorState, toasts, waitForToasts, recordCalls, confirmGone, menuData,
} = require('./lib/menus');

const suite = pageSuite();

const table = (page) => page.evaluate(() => ({
  headers: [...document.querySelectorAll('#menusTable thead th')].map((th) => th.textContent),
  rows: [...document.querySelectorAll('#menusTable tbody tr')].map((tr) => ({
    name: tr.dataset.name, active: tr.classList.contains('table-active'), cells: [...tr.cells].map((td) => td.textContent),
  })),
  disabled: ['btnEditMenu', 'btnDeleteMenu', 'btnExportMenu'].map((id) => document.getElementById(id).disabled),
}));

test('every menu is listed with its native totals; a click selects, a double click opens', async () => {
  // Working nations do not narrow the menus.
  const host = await suite.host(menuData({ settings: { working_nation_codes: ['380'] } }));
  const page = await openMenusPanel(suite.browser, host);
  const menus = await host.call('get_menus');
  const one = (v) => Number(v).toFixed(1);
  const shown = await table(page);
  assert.deepEqual(shown.headers, ['Name', 'Date', 'Kcal', 'Fats', 'Sat.Fat', 'Proteins', 'Carbs', 'Sugars', 'Fiber', 'Salt']);
  assert.deepEqual(shown.rows, menus.map((m) => ({
    name: m.name,
    active: false,
    cells: [m.name, m.date, ...['kcal', 'fats', 'sat_fat', 'proteins', 'carbs', 'sugars', 'fibers', 'salt'].map((k) => one(m.totals[k]))],
  })));
  const fixture = shown.rows.find((r) => r.name === 'Fixture day');
  assert.deepEqual(fixture.cells.slice(2), ['580.0', '14.5', '5.0', '29.0', '73.0', '20.0', '4.5', '1.7']);
  assert.deepEqual(shown.disabled, [true, true, true]);

  const second = menus[1].name;
  await page.locator('#menusTable tbody tr').nth(1).click();
  let now = await table(page);
  assert.deepEqual(now.rows.filter((r) => r.active).map((r) => r.name), [second]);
  assert.deepEqual(now.disabled, [false, false, false]);
  assert.equal((await editorState(page)).selected, second);

  const gets = recordCalls(page, 'get_menu');
  await page.locator('#menusTable tbody tr[data-name="Fixture day"]').dblclick();
  await editorShown(page);
  now = await table(page);
  assert.deepEqual(now.rows.filter((r) => r.active).map((r) => r.name), ['Fixture day']);
  assert.deepEqual(gets, [['Fixture day']]);
  assert.equal(await page.textContent('#menuModalTitle'), 'Edit Menu');
  await page.click('#btnCancelMenu');
  await editorClosed(page);

  // Edit opens the selected menu too.
  await page.locator('#menusTable tbody tr').nth(1).click();
  await page.click('#btnEditMenu');
  await editorShown(page);
  assert.deepEqual(gets, [['Fixture day'], [second]]);
  assert.equal(await page.inputValue('#menuName'), second);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('delete asks with the menu name; a "no" keeps it, a "yes" removes it', async () => {
  const host = await suite.host(menuData());
  const page = await openMenusPanel(suite.browser, host);
  const count = (await table(page)).rows.length;
  await page.locator('#menusTable tbody tr[data-name="Fixture day"]').click();
  const ask = async () => {
    await page.click('#btnDeleteMenu');
    await page.waitForFunction(() => document.getElementById('confirmModal').contains(document.activeElement));
    return page.evaluate(() => ['confirmModalTitle', 'confirmModalMessage', 'btnConfirmOk'].map((id) => document.getElementById(id).textContent));
  };
  const gone = () => confirmGone(page);

  assert.deepEqual(await ask(), ['Confirm', 'Delete menu "Fixture day"?', 'Delete']);
  await page.click('#btnConfirmCancel');
  await gone();
  assert.equal((await table(page)).rows.length, count);
  assert.equal((await editorState(page)).selected, 'Fixture day');

  await ask();
  await page.click('#btnConfirmOk');
  await waitForToasts(page, 1);
  assert.deepEqual(await toasts(page), [{ text: 'Menu deleted', classes: 'toast-msg toast-success' }]);
  const after = await table(page);
  assert.equal(after.rows.length, count - 1);
  assert.ok(!after.rows.some((r) => r.name === 'Fixture day'));
  assert.deepEqual(after.disabled, [true, true, true]);
  assert.equal((await editorState(page)).selected, '');
  assert.ok(!(await host.call('get_menus')).some((m) => m.name === 'Fixture day'));
  await gone();

  // A failure of the native side is shown and changes nothing.
  await page.locator('#menusTable tbody tr').first().click();
  const first = (await editorState(page)).selected;
  await page.route('**/__bridge/delete_menu', (route) => route.fulfill({
    json: { status: 0, result: 'ERROR:generic:{"detail":"disk is read-only"}' },
  }));
  await ask();
  await page.click('#btnConfirmOk');
  await waitForToasts(page, 2);
  assert.deepEqual((await toasts(page))[1], { text: 'disk is read-only', classes: 'toast-msg toast-error' });
  assert.equal((await editorState(page)).selected, first);
  assert.equal((await table(page)).rows.length, count - 1);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
