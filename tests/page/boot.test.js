// Boot: the calls in their order, the markup's regions, and the strings of
// the display language applied to the whole document.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { newPage, openApp } = require('./lib/browser');

const suite = pageSuite();
// The starter data with the default settings, for the tests that only read it.
const defaultHost = suite.shared();

// Runs fn(host) on a fresh host with `settings`, or on the shared host that
// `settings` is (a function of suite.shared); what fn opens is closed when
// it ends, a fresh host stopped.
async function withHost(settings, fn) {
  return suite.scoped(async () => {
    const host = typeof settings === 'function' ? await settings() : await suite.host({ settings });
    return fn(host);
  });
}

test('boot calls the native side in order and ends with app_ready', async () => {
  await withHost(defaultHost, async (host) => {
    const page = await newPage(suite.browser);
    const calls = [];
    page.on('request', (req) => {
      const m = /\/__bridge\/([a-z_]+)$/.exec(req.url());
      if (m) calls.push(m[1]);
    });
    await openApp(page, host);
    // Recent-list saves may interleave; the boot's own order is what counts.
    const boot = calls.filter((c) => c !== 'save_recent_lists');
    assert.deepEqual(boot, [
      'get_shared_ui_paths', 'get_nations', 'get_display_language_options', 'get_app_settings',
      'get_ui_strings', 'get_ui_preferences', 'get_daily_targets', 'get_meal_types', 'get_foods', 'get_menus', 'app_ready',
    ]);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});

test('markup carries every region and element id once, with its classes', async () => {
  await withHost(defaultHost, async (host) => {
    const page = await newPage(suite.browser);
    await openApp(page, host);
    const ids = [
      'navbarBanner', 'navbarLogoLink', 'navbarTitleLink', 'appVersionBadge', 'themeSelector', 'btnSettings', 'btnAbout',
      'homeView', 'homeTileFoods', 'homeTileMenus', 'homeTileSetup', 'homeFoodsMeta', 'homeMenusMeta', 'homeSetupMeta',
      'homeMenusSubtitle', 'homeBtnNewMenu', 'homeMenusList', 'homeFoodsList', 'homeBtnViewAllFoods', 'homeBtnNewFood',
      'workspaceView', 'btnBackHome', 'workspaceTitle', 'foodsPanel', 'menusPanel', 'btnAddFood', 'btnEditFood',
      'btnDeleteFood', 'foodsTable', 'btnNewMenu', 'btnEditMenu', 'btnDeleteMenu', 'btnExportMenu', 'menusTable',
      'foodModal', 'foodModalTitle', 'foodName', 'foodBrand', 'foodNations', 'foodKcal', 'foodTotalFat', 'foodSaturatedFat',
      'foodProteins', 'foodTotalCarbs', 'foodSugars', 'foodFibers', 'foodSalt', 'foodDefaultQuantity', 'foodValidated',
      'foodVegan', 'foodVegetarian', 'foodVegetarianFish', 'foodNotes', 'btnCancelFood', 'btnOkFood',
      'menuModal', 'menuModalTitle', 'menuName', 'menuDate', 'menuNationWarning', 'menuFoodFilter', 'menuEditorFoodListWrap',
      'menuFoodTable', 'menuFoodList', 'menuEditorSplitbar', 'dailyTotalsBar', 'btnExportMenuEditor', 'btnCopyDailyTotals',
      'btnCopyMenuAll', 'mealTabs', 'mealTabContent', 'btnRealignMenuFoods', 'btnCancelMenu', 'btnOkMenu',
      'menuFoodNutritionHint', 'settingsModal', 'settingsDisplayLanguage', 'settingsNationSearch', 'settingsNationsAvailable',
      'settingsNationsSelected', 'btnNationAdd', 'btnNationAddAll', 'btnNationRemove', 'btnNationRemoveAll', 'btnSaveSettings',
      'languagePromptModal', 'languagePromptMultilingual', 'languagePromptSelect', 'btnLanguagePromptContinue',
      'confirmModal', 'confirmModalTitle', 'confirmModalMessage', 'btnConfirmCancel', 'btnConfirmOk', 'toastHost',
      'vantrelAboutModal', 'vantrel-donation-banner',
    ];
    const counts = await page.evaluate((list) => list.map((id) => document.querySelectorAll(`[id="${id}"]`).length), ids);
    const wrong = ids.filter((id, i) => counts[i] !== 1);
    assert.deepEqual(wrong, [], 'ids missing or repeated');

    const facts = await page.evaluate(() => ({
      title: document.title,
      bodyCompact: document.body.classList.contains('compact-mode'),
      dialogs: Array.from(document.querySelectorAll('.modal')).map((m) => ({
        id: m.id,
        surface: m.classList.contains('app-secondary-surface'),
        compact: !!m.querySelector('.modal-content.compact-mode'),
      })),
      looks: Array.from(document.querySelectorAll('#themeSelector option')).map((o) => o.value),
      homeShown: !document.getElementById('homeView').hidden,
      workspaceShown: !document.getElementById('workspaceView').hidden,
    }));
    assert.equal(facts.title, 'Vantrel Meal Planner');
    assert.ok(facts.bodyCompact);
    assert.ok(facts.dialogs.length >= 6);
    for (const d of facts.dialogs) assert.ok(d.surface && d.compact, `dialog ${d.id} lacks its surface or compact class`);
    assert.deepEqual(facts.looks, ['bootstrap5', 'bootstrap5-pure', 'xp', 'vista', 'win7', 'macos', 'vivaldi', 'vivaldi-light']);
    assert.equal(facts.homeShown, true);
    assert.equal(facts.workspaceShown, false);
    await page.context().close();
  });
});

// Every element that names a string id shows the catalog's text for it.
async function untranslated(page, strings) {
  return page.evaluate((map) => {
    const bad = [];
    const binds = [['data-i18n', null], ['data-i18n-placeholder', 'placeholder'], ['data-i18n-title', 'title'],
      ['data-i18n-aria-label', 'aria-label'], ['data-i18n-label', 'label']];
    for (const [attr, target] of binds) {
      document.querySelectorAll(`[${attr}]`).forEach((el) => {
        const id = el.getAttribute(attr);
        if (!(id in map)) return;
        const shown = target === null ? el.textContent : el.getAttribute(target);
        if (shown !== map[id]) bad.push(`${attr}=${id}: ${JSON.stringify(shown)}`);
      });
    }
    return bad;
  }, strings);
}

test('the strings of the display language reach the whole document', async () => {
  for (const language of ['de', 'it']) {
    await withHost({ display_language: language }, async (host) => {
      const strings = await host.call('get_ui_strings', language, 'en');
      const english = await host.call('get_ui_strings', 'en', 'en');
      assert.notEqual(strings['home.title'], english['home.title'], `${language} catalog equals English`);

      const page = await newPage(suite.browser);
      await openApp(page, host);
      assert.equal(await page.getAttribute('html', 'lang'), language);
      assert.deepEqual(await untranslated(page, strings), []);
      assert.equal(await page.textContent('#homeView h1'), strings['home.title']);
      assert.equal(await page.getAttribute('#btnSettings', 'aria-label'), strings['navbar.settings']);
      assert.equal(await page.getAttribute('#menuFoodFilter', 'placeholder'), strings['menu.foodFilter.placeholder']);
      await page.context().close();
    });
  }
});

test('"auto" follows the browser language through the system hint', async () => {
  await withHost({ display_language: 'auto' }, async (host) => {
    const strings = await host.call('get_ui_strings', 'auto', 'fr');
    const page = await newPage(suite.browser, { locale: 'fr-CA' });
    const asked = page.waitForRequest((req) => req.url().endsWith('/__bridge/get_ui_strings'));
    await openApp(page, host);
    assert.deepEqual(JSON.parse((await asked).postData()), ['auto', 'fr']);
    assert.equal(await page.getAttribute('html', 'lang'), 'fr');
    assert.equal(await page.textContent('#homeView h1'), strings['home.title']);
    await page.context().close();
  });
});
