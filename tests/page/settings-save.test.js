// What a successful save of the Settings dialog changes at once (the foods
// table follows the new working nations), what a refused save leaves in
// place, and the diet: stored at OK, shown again at the next start.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { inPageModule } = require('./lib/browser');
const {
  withApp, untilDialog, openSettings, listCodes, item, readSettingsFile, toasts,
} = require('./lib/settings-dialog');

const AV = 'settingsNationsAvailable';
const SEL = 'settingsNationsSelected';

// Starter foods: one sold everywhere, one sold in Italy (among others),
// one sold only in Japan.
const APPLE = '1767225600001';
const SALT_COD = '1767225600242';
const NATTO = '1767225600135';

const suite = pageSuite();

async function foodRows(page) {
  return page.$$eval('#foodsTable [data-id]', (rows) => rows.map((r) => r.dataset.id));
}

test('a saved change of working nations filters the foods table at once', async () => {
  await withApp(suite, {}, async (page, host) => {
    await page.click('#homeTileFoods');
    let rows = await foodRows(page);
    assert.ok(rows.includes(APPLE), 'the universal food is not listed');
    assert.ok(rows.includes(SALT_COD), 'a food of Italy is not listed');
    assert.ok(!rows.includes(NATTO), 'a food of Japan only is listed while working in Italy');

    await openSettings(page);
    await page.fill('#settingsNationSearch', 'JP');
    await page.dblclick(item(AV, '392'));
    await page.dblclick(item(SEL, '380'));
    assert.deepEqual(await listCodes(page, SEL), ['392']);
    await untilDialog(page, 'settingsModal', 'hidden.bs.modal', () => page.click('#btnSaveSettings'));
    await page.waitForSelector('#toastHost .toast-success');
    assert.deepEqual(await toasts(page, 'success'), ['Settings saved']);

    rows = await foodRows(page);
    assert.ok(rows.includes(APPLE));
    assert.ok(rows.includes(NATTO), 'the food of Japan is missing after the save');
    assert.ok(!rows.includes(SALT_COD), 'the food of Italy is still listed');
    const kept = await inPageModule(page, './js/state.js', (mod) => ({
      working: mod.state.workingNationCodes, nations: mod.state.nations.map((n) => n.code),
    }));
    assert.deepEqual(kept, { working: ['392'], nations: ['392'] });
    assert.deepEqual(readSettingsFile(host).working_nation_codes, ['392']);
    assert.deepEqual(page.errors, []);
  });
});

test('a save the native side refuses keeps the dialog, its drafts and the page state', async () => {
  await withApp(suite, {}, async (page, host) => {
    const fileBefore = readSettingsFile(host);
    // A working nation that only the page knows: the native side drops it
    // and refuses a save left without any nation.
    await inPageModule(page, './js/state.js', (mod) => { mod.state.workingNationCodes = ['999']; });
    await openSettings(page);
    await page.selectOption('#settingsDisplayLanguage', 'en');
    await page.click('#btnSaveSettings');
    await page.waitForSelector('#toastHost .toast-error');
    assert.deepEqual(await toasts(page, 'error'), ['Select at least one nation']);

    // A failure with parameters shows its detail.
    await page.route('**/__bridge/save_app_settings', (route) => route.fulfill({
      json: { status: 0, result: 'ERROR:generic:{"detail":"settings file is read-only"}' },
    }));
    await page.click('#btnSaveSettings');
    await page.waitForFunction(() => document.querySelectorAll('#toastHost .toast-error').length === 2);
    assert.equal((await toasts(page, 'error'))[1], 'settings file is read-only');
    await page.unroute('**/__bridge/save_app_settings');

    assert.ok(await page.$eval('#settingsModal', (m) => m.classList.contains('show')));
    assert.equal(await page.inputValue('#settingsDisplayLanguage'), 'en');
    const kept = await inPageModule(page, './js/state.js', (mod) => ({
      language: mod.state.displayLanguage, working: mod.state.workingNationCodes, draft: mod.page.settingsDraftNationCodes,
    }));
    assert.deepEqual(kept, { language: 'auto', working: ['999'], draft: ['999'] });
    assert.deepEqual(readSettingsFile(host), fileBefore);
    assert.deepEqual(page.errors, []);
  });
});

test('the diet is stored at OK and shown at the next start; a refused diet keeps the dialog open', async () => {
  await withApp(suite, {}, async (page, host) => {
    await openSettings(page);
    assert.equal(await page.inputValue('#settingsDiet'), 'any');
    assert.deepEqual(await page.$$eval('#settingsDiet option', (options) => options.map((o) => [o.value, o.textContent])), [
      ['any', 'Any'], ['vegetarian', 'Vegetarian'], ['vegetarian_fish', 'Vegetarian with fish'], ['vegan', 'Vegan'],
    ]);
    await page.selectOption('#settingsDiet', 'vegetarian_fish');
    await untilDialog(page, 'settingsModal', 'hidden.bs.modal', () => page.click('#btnSaveSettings'));
    assert.equal(await host.call('get_diet'), 'vegetarian_fish');
    assert.deepEqual(page.errors, []);

    // A new start reads it; a refusal of the native side is shown and the
    // stored diet stays.
    const again = await suite.open(host);
    await again.waitForFunction(async () => (await import('./js/diet.js')).chosenDiet() === 'vegetarian_fish');
    await openSettings(again);
    assert.equal(await again.inputValue('#settingsDiet'), 'vegetarian_fish');
    await again.route('**/__bridge/save_diet', (route) => route.fulfill({
      json: { status: 0, result: 'ERROR:invalid_diet:{"value":"vegan"}' },
    }));
    await again.selectOption('#settingsDiet', 'vegan');
    await again.click('#btnSaveSettings');
    await again.waitForSelector('#toastHost .toast-error');
    assert.deepEqual(await toasts(again, 'error'), ['Unknown diet: vegan']);
    assert.ok(await again.$eval('#settingsModal', (m) => m.classList.contains('show')));
    assert.deepEqual(again.errors, []);
    assert.equal(await host.call('get_diet'), 'vegetarian_fish');
  });
});
