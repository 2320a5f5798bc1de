// Looks: the selector applies a look to the body, every dialog and backdrop,
// saves it natively, and the page falls back to the default look for a
// value it does not know.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { newPage, openApp } = require('./lib/browser');

const LOOKS = ['bootstrap5', 'bootstrap5-pure', 'xp', 'vista', 'win7', 'macos', 'vivaldi', 'vivaldi-light'];

const suite = pageSuite();

async function withApp(settings, fn, prepare) {
  return suite.scoped(async () => {
    const host = await suite.host({ settings });
    const page = await newPage(suite.browser);
    if (prepare) await prepare(page);
    await openApp(page, host);
    return await fn(page, host);
  });
}

// The look as the document shows it: body, selector, every surface and backdrop.
function lookState(page) {
  return page.evaluate(async () => {
    const { state } = await import('./js/state.js');
    const surfaces = Array.from(document.querySelectorAll('.app-secondary-surface'));
    return {
      state: state.lookAndFeel,
      body: document.body.getAttribute('data-look'),
      xp: document.body.classList.contains('theme-xp'),
      selector: document.getElementById('themeSelector').value,
      surfaces: surfaces.length,
      surfaceLooks: [...new Set(surfaces.map((s) => s.getAttribute('data-look')))],
      surfaceXp: [...new Set(surfaces.map((s) => s.classList.contains('theme-xp')))],
      backdrops: [...new Set(Array.from(document.querySelectorAll('.modal-backdrop')).map((b) => b.getAttribute('data-look')))],
    };
  });
}

test('each look from the selector reaches body, dialogs and backdrops and is saved', async () => {
  await withApp({}, async (page, host) => {
    const before = await lookState(page);
    assert.equal(before.body, 'vivaldi', 'the default look');
    assert.ok(before.surfaces >= 6, 'the dialogs, the About dialog included');

    for (const look of LOOKS) {
      const saved = page.waitForRequest((r) => r.url().endsWith('/__bridge/set_look_and_feel'));
      await page.selectOption('#themeSelector', look);
      assert.deepEqual(JSON.parse((await saved).postData()), [look]);
      assert.deepEqual(await lookState(page), {
        state: look, body: look, xp: look === 'xp', selector: look, surfaces: before.surfaces,
        surfaceLooks: [look], surfaceXp: [look === 'xp'], backdrops: [],
      }, look);

      // A dialog opened now carries the look, and so does its backdrop.
      await page.click('#btnAbout');
      await page.waitForSelector('.modal-backdrop.show');
      const open = await lookState(page);
      assert.deepEqual([open.surfaceLooks, open.surfaceXp, open.backdrops], [[look], [look === 'xp'], [look]], look);
      await page.waitForFunction(() => document.getElementById('vantrelAboutModal').contains(document.activeElement));
      await page.keyboard.press('Escape');
      await page.waitForFunction(() => !document.querySelector('.modal-backdrop'));
      assert.equal((await host.call('get_ui_preferences')).look_and_feel, look);
    }
    assert.deepEqual(page.errors, []);
  });
});

test('the saved look comes back at the next start', async () => {
  await withApp({ look_and_feel: 'xp' }, async (page) => {
    const s = await lookState(page);
    assert.deepEqual([s.body, s.xp, s.selector, s.surfaceXp], ['xp', true, 'xp', [true]]);
  });
});

// Rewrites the preferences answer on its way to the page.
function rewritePreferences(change) {
  return async (page) => {
    await page.route('**/__bridge/get_ui_preferences', async (route) => {
      const response = await route.fetch();
      const answer = await response.json();
      change(answer.result);
      await route.fulfill({ response, json: answer });
    });
  };
}

test('an unknown look from the preferences shows the default "vivaldi"', async () => {
  for (const bad of ['aero', 'XP', '', 5]) {
    await withApp({}, async (page) => {
      const s = await lookState(page);
      assert.deepEqual([s.body, s.selector, s.xp, s.surfaceLooks], ['vivaldi', 'vivaldi', false, ['vivaldi']], String(bad));
    }, rewritePreferences((prefs) => { prefs.theme = bad; prefs.look_and_feel = bad; }));
  }
});

test('look choices come from the preferences, labels untranslated; an empty list keeps the markup', async () => {
  await withApp({ display_language: 'de' }, async (page) => {
    const options = await page.$$eval('#themeSelector option', (os) => os.map((o) => [o.value, o.textContent]));
    assert.deepEqual(options, [['xp', 'Luna'], ['macos', 'macos'], ['vivaldi-light', 'Hell']]);
    assert.equal(await page.inputValue('#themeSelector'), 'macos');
  }, rewritePreferences((prefs) => {
    prefs.theme = 'macos';
    prefs.theme_options = [{ value: 'xp', label: 'Luna' }, { value: 'macos', label: '' }, { value: '', label: 'dropped' }, { value: 'vivaldi-light', label: 'Hell', group: 'g' }];
  }));

  await withApp({}, async (page) => {
    const values = await page.$$eval('#themeSelector option', (os) => os.map((o) => o.value));
    assert.deepEqual(values, LOOKS);
  }, rewritePreferences((prefs) => { prefs.theme_options = []; prefs.look_and_feel_options = []; }));
});

test('a refused look save shows a translated error and the look stays', async () => {
  await withApp({}, async (page, host) => {
    const strings = await host.call('get_ui_strings', 'auto', 'en');
    await page.route('**/__bridge/set_look_and_feel', (route) => route.fulfill({
      contentType: 'application/json',
      body: JSON.stringify({ status: 0, result: 'ERROR:invalid_theme:{"value":"win7"}' }),
    }));
    await page.selectOption('#themeSelector', 'win7');
    const toast = page.locator('#toastHost .toast-msg.toast-error');
    await toast.waitFor();
    assert.equal(await toast.textContent(), strings['error.invalid_theme'].split('{value}').join('win7'));
    assert.equal((await lookState(page)).body, 'win7');
  });
});

// Blur radii (px) of the outer shadows each surface draws, per selector.
function surfaceBlurs(page) {
  return page.evaluate(() => {
    const blurs = (shadow) => (shadow === 'none' ? [] : shadow.split(/,(?![^(]*\))/)
      .filter((one) => !/\binset\b/.test(one))
      .map((one) => one.replace(/rgba?\([^)]*\)|#[0-9a-f]+|[a-z-]+\([^)]*\)/gi, '').trim().split(/\s+/).map(parseFloat)[2] || 0));
    const out = {};
    for (const selector of ['.home-tile', '.home-panel', '.workspace-panel', '#menuModal .modal-content']) {
      const node = document.querySelector(selector);
      out[selector] = node ? blurs(getComputedStyle(node).boxShadow) : null;
    }
    return out;
  });
}

test('where the host marks the window as drawn in software, no look blurs the shadows of tiles, panels and dialogs', async () => {
  const flat = { '.home-tile': [0], '.home-panel': [0], '.workspace-panel': [0], '#menuModal .modal-content': [0] };
  // As the host does it: at document start, or once the root element exists.
  const markSoftware = (page) => page.addInitScript(() => {
    const mark = () => document.documentElement.classList.add('software-rendering');
    if (document.documentElement) {
      mark();
      return;
    }
    new MutationObserver((records, observer) => {
      if (!document.documentElement) return;
      observer.disconnect();
      mark();
    }).observe(document, { childList: true });
  });
  await withApp({}, async (page) => {
    for (const look of LOOKS) {
      await page.selectOption('#themeSelector', look);
      const blurs = await surfaceBlurs(page);
      for (const [selector, list] of Object.entries(blurs)) {
        assert.ok(Array.isArray(list), `${look}: ${selector} is on the page`);
        assert.ok(list.every((b) => b === 0), `${look}: ${selector} draws blurred shadows ${JSON.stringify(list)}`);
      }
    }
  }, markSoftware);
  // Without the mark the default look keeps its soft dialog shadow.
  await withApp({}, async (page) => {
    const blurs = await surfaceBlurs(page);
    assert.notDeepEqual(blurs, flat);
    assert.ok(blurs['#menuModal .modal-content'].some((b) => b > 0), JSON.stringify(blurs));
  });
});
