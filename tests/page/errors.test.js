// Native failure results shown as error toasts in the user's language, and
// the toast host itself (plain text, line breaks, kinds, lifetime, and its
// place inside the window at every width down to 800 px).

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { inPageModule, newPage, openApp, pauseClock } = require('./lib/browser');
const { FIXTURE_MENU, openMenusPanel, openEditor, toasts, waitForToasts, menuData } = require('./lib/menus');

const suite = pageSuite();
// The starter data, for the tests that only read it or route its answers.
const starterHost = suite.shared();

// Shows `result` the way every screen reports a failure and answers the
// newest toast's text and classes.
async function showFailure(page, result) {
  return page.evaluate(async (r) => {
    const { translateApiError } = await import('./js/text.js');
    const { toastError } = await import('./js/toast.js');
    const el = toastError(translateApiError(r));
    return { text: el.textContent, classes: el.className, inHost: el.parentElement.id };
  }, result);
}

for (const language of ['en', 'de']) {
  test(`failures read in the display language (${language})`, async () => {
    const host = await suite.host({ settings: { display_language: language } });
    const strings = await host.call('get_ui_strings', language, 'en');
    const page = await newPage(suite.browser);
    await openApp(page, host);

    // A real failure of the native side, fetched by the page itself.
    const missing = await page.evaluate(async () => (await import('./js/api.js')).native.getMenu('No such menu <&>'));
    assert.match(missing, /^ERROR:menu_not_found:\{/);
    const shown = await showFailure(page, missing);
    assert.equal(shown.text, strings['error.menu_not_found'].split('{name}').join('No such menu <&>'));
    assert.equal(shown.classes, 'toast-msg toast-error');
    assert.equal(shown.inHost, 'toastHost');

    const cases = [
      // [result, expected message]
      ['ERROR:generic:disk full {not json', strings['error.generic'].split('{detail}').join('disk full {not json')],
      ['ERROR:generic:{"detail":"storage is not open"}', strings['error.generic'].split('{detail}').join('storage is not open')],
      ['ERROR:invalid_theme:{"value":"aero"}', strings['error.invalid_theme'].split('{value}').join('aero')],
      ['ERROR:name_required', strings['error.name_required']],
      ['ERROR: name_required ', strings['error.name_required']],
      ['ERROR:brand_new_code', 'brand_new_code'],
      ['ERROR:brand_new_code:{"x":1}', 'brand_new_code'],
    ];
    for (const [result, expected] of cases) {
      assert.equal((await showFailure(page, result)).text, expected, result);
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
}

test('results that are not failures pass through unchanged', async () => {
  const host = await starterHost();
  const page = await newPage(suite.browser);
  await openApp(page, host);
  const got = await page.evaluate(async () => {
    const { translateApiError } = await import('./js/text.js');
    return ['OK', 'OK:/tmp/x.txt', 'CANCELLED', 'error:lowercase', '1722', null, 5].map(translateApiError);
  });
  assert.deepEqual(got, ['OK', 'OK:/tmp/x.txt', 'CANCELLED', 'error:lowercase', '1722', null, 5]);
  await page.context().close();
});

test('toasts: plain text on separate lines, kinds, stacking, lifetime', async () => {
  const host = await starterHost();
  const page = await newPage(suite.browser);
  await page.clock.install();
  await openApp(page, host);
  await pauseClock(page);
  const shown = await page.evaluate(async () => {
    const { toast } = await import('./js/toast.js');
    const a = toast('first line\n<b>second</b> line', 'success');
    const b = toast('plain info');
    const c = toast('long one', 'error', 5000);
    const rect = (el) => el.getBoundingClientRect();
    return {
      classes: [a.className, b.className, c.className],
      html: a.innerHTML,
      twoLines: rect(a).height - rect(b).height > 0.8 * parseFloat(getComputedStyle(b).lineHeight),
      order: rect(a).top < rect(b).top && rect(b).top < rect(c).top,
      gap: Math.round(rect(b).top - rect(a).bottom),
    };
  });
  assert.deepEqual(shown.classes, ['toast-msg toast-success', 'toast-msg', 'toast-msg toast-error']);
  assert.equal(shown.html, 'first line\n&lt;b&gt;second&lt;/b&gt; line');
  assert.ok(shown.twoLines, 'a line break shows as a second line');
  assert.ok(shown.order, 'newer toasts stand below older ones');
  assert.equal(shown.gap, 8);

  await page.clock.runFor(3400);
  assert.equal(await page.locator('#toastHost .toast-msg').count(), 3);
  await page.clock.runFor(200);
  assert.deepEqual(await page.locator('#toastHost .toast-msg').allTextContents(), ['long one']);
  await page.clock.runFor(1500);
  assert.equal(await page.locator('#toastHost .toast-msg').count(), 0);
  await page.context().close();
});

// Every kind of failure of a native call reaches the user the same way, as
// the action's error toast, unless the call is marked quiet.
test('runCall: rejections, failure answers and missing values become the action\'s toast', async () => {
  const host = await starterHost();
  const page = await newPage(suite.browser);
  await openApp(page, host);
  const outcomes = await page.evaluate(async () => {
    const { runCall, hasValue } = await import('./js/calls.js');
    const failure = () => 'Failed to load foods and menus';
    const refused = () => Promise.reject('argument 1: expected a text');
    const answering = (value) => () => Promise.resolve(value);
    const cases = [
      // [label, call, options]
      ['refused, own failure text', refused, { failure }],
      ['refused, no failure text', refused, {}],
      ['refused, thrown Error', () => Promise.reject(new Error('native call x is not available')), {}],
      ['failure answer', answering('ERROR:menu_not_found:{"name":"Lunch"}'), { failure }],
      ['no value where one is needed', answering(null), { accepts: hasValue, failure }],
      ['blank value where one is needed', answering('  '), { accepts: hasValue, failure }],
      ['quiet refusal', refused, { quiet: true }],
      ['quiet failure answer', answering('ERROR:generic:{"detail":"x"}'), { quiet: true }],
      ['value', answering('1722'), { accepts: hasValue, failure }],
      ['null where any answer will do', answering(null), {}],
    ];
    const host = document.getElementById('toastHost');
    const out = [];
    for (const [label, call, options] of cases) {
      host.replaceChildren();
      const answer = await runCall('some_call', call, options);
      const shown = [...host.querySelectorAll('.toast-msg')].map((el) => `${el.className}: ${el.textContent}`);
      out.push([label, answer.ok, answer.value ?? null, shown]);
    }
    return out;
  });
  const error = (text) => [`toast-msg toast-error: ${text}`];
  assert.deepEqual(outcomes, [
    ['refused, own failure text', false, null, error('Failed to load foods and menus')],
    ['refused, no failure text', false, null, error('argument 1: expected a text')],
    ['refused, thrown Error', false, null, error('native call x is not available')],
    ['failure answer', false, 'ERROR:menu_not_found:{"name":"Lunch"}', error('Menu not found: Lunch')],
    ['no value where one is needed', false, null, error('Failed to load foods and menus')],
    ['blank value where one is needed', false, '  ', error('Failed to load foods and menus')],
    ['quiet refusal', false, null, []],
    ['quiet failure answer', false, 'ERROR:generic:{"detail":"x"}', []],
    ['value', true, '1722', []],
    ['null where any answer will do', true, null, []],
  ]);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// Failures the page used to write only to the console: a menu that comes
// back as nothing, and a save the native side refuses outright.
test('a missing menu and a refused save are shown; nothing opens or closes', async () => {
  const host = await suite.host(menuData());
  const cases = [
    // [call, bridge answer, steps, toast]
    ['get_menu', { status: 0, result: null }, async (page) => {
      await page.locator(`#menusTable tbody tr[data-name="${FIXTURE_MENU.name}"]`).dblclick();
    }, `Menu not found: ${FIXTURE_MENU.name}`],
    ['save_menu', { status: -1, error: 'argument 1: expected an object' }, async (page) => {
      await openEditor(page, FIXTURE_MENU.name);
      await page.fill('#menuName', 'Renamed day');
      await page.click('#btnOkMenu');
    }, 'Failed to load foods and menus'],
  ];
  for (const [call, answer, steps, text] of cases) {
    const page = await openMenusPanel(suite.browser, host, {
      beforeOpen: (p) => p.route(`**/__bridge/${call}`, (route) => route.fulfill({ json: answer })),
    });
    await steps(page);
    await waitForToasts(page, 1);
    assert.deepEqual(await toasts(page), [{ text, classes: 'toast-msg toast-error' }], call);
    const open = await page.evaluate(() => document.getElementById('menuModal').classList.contains('show'));
    assert.equal(open, call === 'save_menu', `${call}: the editor stays as it was`);
    assert.ok((await host.call('get_menus')).some((m) => m.name === FIXTURE_MENU.name), call);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});

// The boxes of the toasts shown, and whether the last one asked for is there.
const shownToasts = (page) => page.evaluate(() => ({
  boxes: Array.from(document.querySelectorAll('#toastHost .toast-msg')).map((el) => {
    const r = el.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, text: el.textContent.slice(0, 12) };
  }),
  view: { width: window.innerWidth, height: window.innerHeight },
}));

const BURSTS = [
  ['thirty toasts of three lines', Array.from({ length: 30 }, (_, i) => `Toast ${i}\nsecond line\nthird line`)],
  ['one word of 4000 letters', ['W'.repeat(4000)]],
  ['one toast of 300 lines', [Array.from({ length: 300 }, (_, i) => `line ${i}`).join('\n')]],
];

test('toasts stay inside the window at 1248, 1024 and 800 px, the newest always shown', { timeout: 90000 }, async () => {
  const host = await starterHost();
  for (const [width, height] of [[1248, 752], [1024, 700], [800, 600]]) {
    const page = await newPage(suite.browser, { viewport: { width, height } });
    await openApp(page, host);
    for (const [name, messages] of BURSTS) {
      const label = `${width}x${height}, ${name}`;
      await page.evaluate(() => document.getElementById('toastHost').replaceChildren());
      await inPageModule(page, './js/toast.js', (mod, texts) => {
        for (const text of texts) mod.toastInfo(text, 60000);
      }, messages);
      const { boxes, view } = await shownToasts(page);
      assert.ok(boxes.length >= 1, label);
      assert.equal(boxes[boxes.length - 1].text, messages[messages.length - 1].slice(0, 12), label);
      for (const b of boxes) {
        assert.ok(b.left >= 0 && b.top >= 0 && b.right <= view.width && b.bottom <= view.height,
          `${label}: ${JSON.stringify(b)} outside ${JSON.stringify(view)}`);
      }
    }
    assert.deepEqual(page.errors, []);
    // Its idle connections would hold the host's workers for the next width.
    await page.context().close();
  }
});
