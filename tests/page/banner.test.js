// The donation banner: shown at start, hidden after its visible time, back
// after the repeat interval; its height lifts the toasts and shrinks the
// main area. Time is driven by the page clock.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { newPage, openApp, pauseClock } = require('./lib/browser');

const suite = pageSuite();

async function withClockApp(fn, { prepare, settings } = {}) {
  return suite.scoped(async () => {
    const host = await suite.host({ settings });
    const page = await newPage(suite.browser);
    if (prepare) await prepare(page);
    await page.clock.install();
    await openApp(page, host);
    await pauseClock(page);
    return await fn(page, host);
  });
}

// Where the banner stands: its state, the published height, and the
// positions it governs (toast host, main area).
function banner(page) {
  return page.evaluate(() => {
    const b = document.getElementById('vantrel-donation-banner');
    const host = document.getElementById('toastHost');
    const rootStyle = document.documentElement.style;
    return {
      visible: b.classList.contains('is-visible'),
      ariaHidden: b.getAttribute('aria-hidden'),
      height: rootStyle.getPropertyValue('--bottom-banner-height'),
      alias: rootStyle.getPropertyValue('--vantrel-donation-banner-height'),
      panelHeight: Math.ceil(b.querySelector('.vantrel-donation-banner-panel').scrollHeight),
      toastGap: Math.round(window.innerHeight - host.getBoundingClientRect().bottom),
      mainBottom: Math.round(document.getElementById('appMain').getBoundingClientRect().bottom),
      bannerTop: Math.round(b.getBoundingClientRect().top),
    };
  });
}

// Lets the banner's 0.35 s height transition finish (it runs on real time).
const settleTransition = (page) => page.waitForTimeout(500);

test('shown at start, gone after a minute, back after the interval', async () => {
  await withClockApp(async (page, host) => {
    const prefs = await host.call('get_ui_preferences');
    await settleTransition(page);
    const start = await banner(page);
    assert.equal(start.visible, true);
    assert.equal(start.ariaHidden, 'false');
    assert.ok(start.panelHeight > 20);
    assert.equal(start.height, `${start.panelHeight}px`);
    assert.equal(start.alias, start.height);
    assert.equal(start.toastGap, 12 + start.panelHeight, 'toasts stand above the banner');
    assert.equal(start.mainBottom, start.bannerTop, 'the main area ends where the banner starts');

    // The boot started the cycle at an instant the test cannot know; restart
    // it now the way every application of the strings does, then time it.
    await page.evaluate(async () => {
      const { configureShell } = await import('./js/preferences.js');
      const { page: p } = await import('./js/state.js');
      configureShell(p.preferences);
    });
    await page.clock.runFor(prefs.donation_banner_visible_ms - 10);
    assert.equal((await banner(page)).visible, true);
    await page.clock.runFor(20);
    await settleTransition(page);
    const hidden = await banner(page);
    assert.deepEqual([hidden.visible, hidden.ariaHidden, hidden.height, hidden.toastGap], [false, 'true', '0px', 12]);
    assert.equal(hidden.mainBottom, 752, 'the main area takes the whole height again');

    await page.clock.runFor(prefs.donation_banner_interval_ms - prefs.donation_banner_visible_ms - 20);
    assert.equal((await banner(page)).visible, false);
    await page.clock.runFor(20);
    assert.equal((await banner(page)).visible, true);
  });
});

test('texts from the catalog; the donate link opens outside; close hides until the next tick', async () => {
  await withClockApp(async (page, host) => {
    const prefs = await host.call('get_ui_preferences');
    const strings = await host.call('get_ui_strings', 'de', 'en');
    const texts = await page.evaluate(() => {
      const b = document.getElementById('vantrel-donation-banner');
      const q = (s) => b.querySelector(s);
      return {
        region: [b.getAttribute('role'), b.getAttribute('aria-label')],
        inline: b.classList.contains('vantrel-donation-banner-inline'),
        lastInBody: document.body.lastElementChild === b,
        title: q('.vantrel-donation-banner-title').textContent,
        message: q('.vantrel-donation-banner-message').textContent,
        donate: [q('.vantrel-donation-banner-donate').textContent, q('.vantrel-donation-banner-donate').getAttribute('href'),
          q('.vantrel-donation-banner-donate').getAttribute('target'), q('.vantrel-donation-banner-donate').getAttribute('rel')],
        close: [q('.vantrel-donation-banner-close').textContent, q('.vantrel-donation-banner-close').title,
          q('.vantrel-donation-banner-close').getAttribute('aria-label')],
        heart: !!document.getElementById('vantrelDonateHeart'),
      };
    });
    assert.deepEqual(texts, {
      region: ['region', strings['donation.region']],
      inline: true,
      lastInBody: true,
      title: strings['donation.title'],
      message: strings['about.donateInvite'],
      donate: [strings['about.donateButton'], prefs.donate_url, '_blank', 'noopener noreferrer'],
      close: ['×', strings['donation.close'], strings['donation.close']],
      heart: true,
    });

    await page.click('.vantrel-donation-banner-close');
    assert.equal((await banner(page)).visible, false);
    await page.clock.runFor(prefs.donation_banner_interval_ms);
    assert.equal((await banner(page)).visible, true, 'closing does not stop the repetition');
  }, { settings: { display_language: 'de' } });
});

test('closing the Settings dialog shows the banner again', async () => {
  await withClockApp(async (page, host) => {
    const prefs = await host.call('get_ui_preferences');
    await page.clock.runFor(prefs.donation_banner_visible_ms + 10);
    assert.equal((await banner(page)).visible, false);

    // The dialog's fades run on the page clock: let each one finish.
    await page.click('#btnSettings');
    await page.waitForSelector('#settingsModal.show');
    await page.clock.runFor(1000);
    const reloaded = page.waitForResponse((r) => r.url().endsWith('/__bridge/get_ui_strings'));
    await page.evaluate(async () => (await import('./js/dialogs.js')).hideDialog('settingsModal'));
    await page.clock.runFor(1000);
    await reloaded;
    await page.waitForFunction(() => document.getElementById('vantrel-donation-banner').classList.contains('is-visible'));
    await page.clock.runFor(prefs.donation_banner_visible_ms + 10);
    assert.equal((await banner(page)).visible, false, 'a restart brings a fresh hide timer');
  });
});

test('the repeat interval follows the preferences (debug mode: three minutes)', async () => {
  await withClockApp(async (page) => {
    await page.clock.runFor(60010);
    assert.equal((await banner(page)).visible, false);
    await page.clock.runFor(180000 - 60010 + 10);
    assert.equal((await banner(page)).visible, true);
  }, {
    prepare: (page) => page.route('**/__bridge/get_ui_preferences', async (route) => {
      const response = await route.fetch();
      const answer = await response.json();
      answer.result.donation_banner_interval_ms = 180000;
      answer.result.debug_mode = true;
      await route.fulfill({ response, json: answer });
    }),
  });
});
