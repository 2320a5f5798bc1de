// The editor's nations grid: one box per working nation, the note when
// there are none, and the food's codes outside the working nations, which a
// save keeps.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { inPageModule } = require('./lib/browser');
const { fileOfFood, nationCodes } = require('./lib/foods-fixture');
const { openFoods, openEditorFor, openNewEditor, acceptSaving, tableRows } = require('./lib/foods-page');

const suite = pageSuite();

function grid(page) {
  return page.$$eval('#foodNations input[type="checkbox"]', (boxes) => boxes.map((b) => ({
    id: b.id, value: b.value, checked: b.checked, label: document.querySelector(`label[for="${b.id}"]`)?.textContent,
  })));
}

test('the grid offers the working nations; hidden codes survive an edit', async () => {
  const host = await suite.host({ settings: { working_nation_codes: ['380', '276'] }, foodFiles: [
    { id: '44', names: { EN: 'Dumpling' }, kcal: 180, nations: ['250', '380'] },
    { id: '45', names: { EN: 'Eel' }, kcal: 184, nations: ['250', '724'] },
  ] });
  const page = await openFoods(suite.browser, host);
  assert.deepEqual((await tableRows(page)).map((r) => r.id), ['44']);

  await openEditorFor(page, '44');
  const order = await inPageModule(page, './js/state.js', (m) => m.state.nations.map((n) => n.code));
  assert.deepEqual(order.slice().sort(), ['276', '380']);
  const names = { 276: 'Germany', 380: 'Italy' };
  assert.deepEqual(await grid(page), order.map((code) => ({
    id: `foodNation_${code}`, value: code, checked: code === '380', label: names[code],
  })));

  // Swap the visible nation: France stays.
  await page.uncheck('#foodNation_380');
  await page.check('#foodNation_276');
  await acceptSaving(page);
  assert.deepEqual(nationCodes(fileOfFood(host, '44').text), ['250', '276']);

  // No visible box checked: still not universal.
  await openEditorFor(page, '44');
  assert.deepEqual((await grid(page)).map((b) => b.checked), order.map((code) => code === '276'));
  await page.uncheck('#foodNation_276');
  const saved = await acceptSaving(page);
  assert.deepEqual(saved.args[0].nation_codes, ['250']);
  assert.deepEqual(nationCodes(fileOfFood(host, '44').text), ['250']);
  assert.deepEqual((await tableRows(page)).map((r) => r.id), [], 'now outside the working nations');

  // A food whose every code is hidden (opened the way the home view
  // opens a recent food): the codes are no change, and a save keeps them.
  const unchanged = await inPageModule(page, './js/screens/foods.js', async (m) => {
    await m.openFoodEditor('45');
    return m.hasUnsavedChanges();
  });
  assert.equal(unchanged, false);
  await page.locator('#foodModal.show').waitFor();
  assert.deepEqual((await grid(page)).map((b) => b.checked), [false, false]);
  await page.fill('#foodKcal', '190');
  await acceptSaving(page);
  assert.deepEqual(nationCodes(fileOfFood(host, '45').text), ['250', '724']);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('without working nations the grid holds the note and a new food is universal', async () => {
  const host = await suite.host({ foodFiles: [{ id: '43', names: { EN: 'Croissant' }, kcal: 406, nations: ['250'] }] });
  const page = await openFoods(suite.browser, host, {
    routes: { get_app_settings: (settings) => ({ ...settings, working_nation_codes: [] }) },
  });
  assert.deepEqual((await tableRows(page)).map((r) => r.id), ['43'], 'every food is listed');

  await openNewEditor(page);
  assert.equal((await page.textContent('#foodNations')).trim(), 'Configure nations in Settings.');
  assert.equal(await page.locator('#foodNations input').count(), 0);
  await page.fill('#foodName', 'Waffle');
  const saved = await acceptSaving(page);
  assert.deepEqual(saved.args[0].nation_codes, []);
  assert.deepEqual(nationCodes(fileOfFood(host, saved.result).text), []);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
