// Native failure results shown as error toasts in the user's language, and
// the toast host itself (plain text, line breaks, kinds, lifetime).

'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startHost } = require('./lib/host');
const { launch, newPage, openApp, pauseClock } = require('./lib/browser');

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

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
    const host = await startHost({ settings: { display_language: language } });
    try {
      const strings = await host.call('get_ui_strings', language, 'en');
      const page = await newPage(browser);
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
    } finally {
      await host.stop();
    }
  });
}

test('results that are not failures pass through unchanged', async () => {
  const host = await startHost();
  try {
    const page = await newPage(browser);
    await openApp(page, host);
    const got = await page.evaluate(async () => {
      const { translateApiError } = await import('./js/text.js');
      return ['OK', 'OK:/tmp/x.txt', 'CANCELLED', 'error:lowercase', '1722', null, 5].map(translateApiError);
    });
    assert.deepEqual(got, ['OK', 'OK:/tmp/x.txt', 'CANCELLED', 'error:lowercase', '1722', null, 5]);
    await page.context().close();
  } finally {
    await host.stop();
  }
});

test('toasts: plain text on separate lines, kinds, stacking, lifetime', async () => {
  const host = await startHost();
  try {
    const page = await newPage(browser);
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
  } finally {
    await host.stop();
  }
});
