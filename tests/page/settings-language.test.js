// The display language in the Settings dialog: the preview of the dialog
// and its nation names, every way of closing without saving, a saved
// change, and "auto" following the system language.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { inPageModule } = require('./lib/browser');
const {
  withApp, untilDialog, openSettings, listCodes, item, readSettingsFile, toasts, untranslated, recordCalls,
} = require('./lib/settings-dialog');

const AV = 'settingsNationsAvailable';
const SEL = 'settingsNationsSelected';

const suite = pageSuite();

async function chooseLanguage(page, value, titleText) {
  await page.selectOption('#settingsDisplayLanguage', value);
  await page.waitForFunction((title) => document.getElementById('settingsModalTitle').textContent === title, titleText);
}

const text = (page, selector) => page.textContent(selector);

const WAYS_TO_CLOSE = [
  ['Cancel', (page) => page.click('#settingsModal .modal-footer [data-bs-dismiss="modal"]')],
  ['the close button', (page) => page.click('#settingsModal .btn-close')],
  ['Escape', (page) => page.keyboard.press('Escape')],
  ['a click on the backdrop', (page) => page.mouse.click(8, 400)],
];

test('a language change relabels the dialog and nation names at once; every way of closing restores the saved language', async () => {
  await withApp(suite, {}, async (page, host) => {
    const en = await host.call('get_ui_strings', 'en', 'en');
    const it = await host.call('get_ui_strings', 'it', 'en');
    const fileBefore = readSettingsFile(host);
    for (const [way, close] of WAYS_TO_CLOSE) {
      await openSettings(page);
      assert.equal(await page.inputValue('#settingsDisplayLanguage'), 'auto', way);
      assert.equal(await text(page, item(SEL, '380')), 'Italy (380)', way);

      await chooseLanguage(page, 'it', it['settings.title']);
      assert.deepEqual(await untranslated(page, it, '#settingsModal'), [], way);
      assert.equal(await text(page, item(SEL, '380')), 'Italia (380)', way);
      assert.equal(await text(page, item(AV, '276')), 'Germania (276)', way);
      assert.equal(await text(page, '#settingsDisplayLanguage option[value="auto"]'), it['language.auto'], way);
      assert.equal(await text(page, '#btnSaveSettings'), 'OK', way);
      // The rest of the page keeps the saved language meanwhile.
      assert.equal(await text(page, '#homeView h1'), en['home.title'], way);
      assert.equal(await page.getAttribute('html', 'lang'), 'en', way);

      await untilDialog(page, 'settingsModal', 'hidden.bs.modal', () => close(page));
      await page.waitForFunction((title) => document.getElementById('settingsModalTitle').textContent === title, en['settings.title']);
      assert.deepEqual(await untranslated(page, en), [], way);
      const options = await inPageModule(page, './js/state.js', (mod) => mod.state.displayLanguageOptions[0]);
      assert.deepEqual(options, { value: 'auto', label: en['language.auto'] }, way);
    }
    // Reopened after all that: English names, nothing stored.
    await openSettings(page);
    assert.equal(await text(page, item(SEL, '380')), 'Italy (380)');
    assert.deepEqual(readSettingsFile(host), fileBefore);
    assert.deepEqual(page.errors, []);
  });
});

test('a saved language switches the whole page and is stored', async () => {
  await withApp(suite, {}, async (page, host) => {
    const de = await host.call('get_ui_strings', 'de', 'en');
    await openSettings(page);
    await chooseLanguage(page, 'de', de['settings.title']);
    const calls = recordCalls(page);
    await untilDialog(page, 'settingsModal', 'hidden.bs.modal', () => page.click('#btnSaveSettings'));
    await page.waitForSelector('#toastHost .toast-success');
    assert.deepEqual(await toasts(page, 'success'), [de['toast.settingsSaved']]);
    assert.deepEqual(calls.find((c) => c.name === 'save_app_settings').args, [{ working_nation_codes: ['380'], display_language: 'de' }]);
    for (const name of ['get_ui_strings', 'get_display_language_options', 'get_foods', 'get_menus']) {
      assert.ok(calls.some((c) => c.name === name), `${name} not called after the save`);
    }

    assert.equal(await page.getAttribute('html', 'lang'), 'de');
    assert.deepEqual(await untranslated(page, de), []);
    const file = readSettingsFile(host);
    assert.equal(file.display_language, 'de');
    assert.equal(file.language_prompt_done, true);
    assert.deepEqual(file.working_nation_codes, ['380']);

    await openSettings(page);
    assert.equal(await page.inputValue('#settingsDisplayLanguage'), 'de');
    assert.equal(await text(page, '#settingsDisplayLanguage option[value="auto"]'), de['language.auto']);
    assert.equal(await text(page, item(SEL, '380')), 'Italien (380)');
    assert.deepEqual(page.errors, []);
  });
});

test('"auto" follows the system language: strings, nation names, their order and dates', async () => {
  await withApp(suite, { settings: { display_language: 'it' }, locale: 'fr-FR' }, async (page, host) => {
    const fr = await host.call('get_ui_strings', 'fr', 'fr');
    await openSettings(page);
    assert.equal(await page.inputValue('#settingsDisplayLanguage'), 'it');
    for (const code of ['276', '724', '818']) await page.dblclick(item(AV, code));
    // Egitto, Germania, Italia, Spagna.
    assert.deepEqual(await listCodes(page, SEL), ['818', '276', '380', '724']);

    const calls = recordCalls(page);
    await chooseLanguage(page, 'auto', fr['settings.title']);
    assert.ok(calls.some((c) => c.name === 'get_ui_strings' && c.args[0] === 'auto' && c.args[1] === 'fr'));
    // Allemagne, Égypte, Espagne, Italie: accents do not count in the order.
    assert.deepEqual(await listCodes(page, SEL), ['276', '818', '724', '380']);
    assert.equal(await text(page, item(SEL, '380')), 'Italie (380)');

    await untilDialog(page, 'settingsModal', 'hidden.bs.modal', () => page.click('#btnSaveSettings'));
    await page.waitForFunction(() => document.documentElement.lang === 'fr');
    assert.deepEqual(await untranslated(page, fr), []);
    const file = readSettingsFile(host);
    assert.equal(file.display_language, 'auto');
    assert.deepEqual(file.working_nation_codes, ['276', '380', '724', '818']);
    const shown = await inPageModule(page, './js/format.js', (mod) => ({ locale: mod.displayLocale(), date: mod.longDate('2026-03-02') }));
    assert.deepEqual(shown, { locale: 'fr', date: 'lundi 2 mars 2026' });
    assert.deepEqual(page.errors, []);
  });
});
