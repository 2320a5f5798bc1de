// The navbar's product link and version badge, and the About dialog: its
// texts from the preferences and the catalog, and its links, which open in
// a new browsing context without opener and referrer.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { newPage, openApp } = require('./lib/browser');

const suite = pageSuite();

// Records window.open calls instead of opening anything.
async function recordOpens(page) {
  await page.evaluate(() => {
    window.__opened = [];
    window.open = (...args) => { window.__opened.push(args); return null; };
  });
}
const opened = (page) => page.evaluate(() => window.__opened.splice(0));

function noOpenerNoReferrer(features) {
  const parts = String(features).split(',').map((f) => f.trim());
  return parts.includes('noopener') && parts.includes('noreferrer');
}

async function withApp(fn, prepare, settings) {
  return suite.scoped(async () => {
    const host = await suite.host({ settings });
    const page = await newPage(suite.browser);
    if (prepare) await prepare(page);
    await openApp(page, host);
    await recordOpens(page);
    return await fn(page, host);
  });
}

test('About dialog: texts from the preferences and the catalog; links open outside', async () => {
  for (const language of ['en', 'de']) {
    await withApp(async (page, host) => {
      const prefs = await host.call('get_ui_preferences');
      const strings = await host.call('get_ui_strings', language, 'en');
      const paths = await host.call('get_shared_ui_paths');
      await page.click('#btnAbout');
      await page.waitForSelector('#vantrelAboutModal.show');
      const about = await page.evaluate(() => {
        const text = (id) => document.getElementById(id).textContent;
        const el = (id) => document.getElementById(id);
        return {
          title: text('vantrelAboutTitle'),
          name: text('vantrelAboutAppName'),
          version: text('vantrelAboutVersion'),
          description: text('vantrelAboutDescription'),
          copyright: text('vantrelAboutCopyright'),
          website: text('vantrelAboutWebsite'),
          href: el('vantrelAboutWebsite').getAttribute('href'),
          tagline: text('vantrelAboutTagline'),
          invite: text('vantrelAboutDonateInvite'),
          donate: text('vantrelAboutDonate'),
          close: text('vantrelAboutClose'),
          headerClose: document.querySelector('#vantrelAboutModal .btn-close').getAttribute('aria-label'),
          logo: el('vantrelAboutLogo').getAttribute('src'),
          logoAlt: el('vantrelAboutLogo').getAttribute('alt'),
          icon: el('vantrelAboutAppIcon').getAttribute('src'),
          iconShown: !el('vantrelAboutAppIconWrap').hidden,
          dialogs: document.querySelectorAll('#vantrelAboutModal').length,
          width: document.querySelector('#vantrelAboutModal .modal-dialog').getBoundingClientRect().width,
        };
      });
      assert.deepEqual(about, {
        title: `${strings['about.titlePrefix']} ${prefs.app_name}`,
        name: prefs.app_name,
        version: strings['about.version'].replace('{version}', prefs.app_version),
        description: strings['app.description'],
        copyright: prefs.copyright,
        website: prefs.website_label,
        href: prefs.website,
        tagline: prefs.suite_tagline,
        invite: strings['about.donateInvite'],
        donate: strings['about.donateButton'],
        close: strings['common.close'],
        headerClose: strings['common.close'],
        logo: paths.logo_bordered_transparent,
        logoAlt: 'Vantrel Connection',
        icon: paths.app_icon,
        iconShown: true,
        dialogs: 1,
        width: about.width <= 420 ? about.width : 'wider than 420 px',
      });

      await page.click('#vantrelAboutWebsite');
      await page.click('#vantrelAboutDonate');
      const calls = await opened(page);
      assert.deepEqual(calls.map((c) => c.slice(0, 2)), [[prefs.website, '_blank'], [prefs.donate_url, '_blank']]);
      assert.ok(calls.every((c) => noOpenerNoReferrer(c[2])), JSON.stringify(calls));
      assert.equal(page.url(), new URL(host.url).href, 'the link is not followed in the page');
    }, null, { display_language: language });
  }
});

test('product link and version badge', async () => {
  await withApp(async (page, host) => {
    const prefs = await host.call('get_ui_preferences');
    assert.equal(await page.textContent('#appVersionBadge'), `v ${prefs.app_version}`);
    for (const id of ['#navbarLogoLink', '#navbarTitleLink']) {
      assert.equal(await page.getAttribute(id, 'role'), 'link');
      assert.equal(await page.getAttribute(id, 'tabindex'), '0');
    }
    await page.click('#navbarLogoLink');
    await page.click('#navbarTitleLink');
    await page.focus('#navbarTitleLink');
    await page.keyboard.press('Enter');
    await page.focus('#navbarLogoLink');
    await page.keyboard.press(' ');
    await page.keyboard.press('x');
    const calls = await opened(page);
    assert.equal(calls.length, 4);
    assert.ok(calls.every((c) => c[0] === prefs.product_page_url && c[1] === '_blank' && noOpenerNoReferrer(c[2])));
  });
});

test('without a donation address the banner has no link; About falls back to its own', async () => {
  await withApp(async (page) => {
    assert.equal(await page.locator('#vantrel-donation-banner .vantrel-donation-banner-donate').count(), 0);
    await page.click('#btnAbout');
    await page.waitForSelector('#vantrelAboutModal.show');
    await page.click('#vantrelAboutDonate');
    const builtIn = await page.evaluate(() => window.VantrelAbout.DEFAULTS.donateUrl);
    assert.match(builtIn, /^https:\/\//);
    assert.deepEqual((await opened(page)).map((c) => c[0]), [builtIn]);
  }, async (page) => {
    await page.route('**/__bridge/get_ui_preferences', async (route) => {
      const response = await route.fetch();
      const answer = await response.json();
      delete answer.result.donate_url;
      await route.fulfill({ response, json: answer });
    });
  });
});

test('an empty description hides its paragraph; an icon address shows the icon', async () => {
  await withApp(async (page) => {
    const got = await page.evaluate(() => {
      const el = (id) => document.getElementById(id);
      window.VantrelAbout.configure({ appName: 'X', appDescription: '', appIconUrl: '' });
      const bare = [el('vantrelAboutDescription').hidden, el('vantrelAboutAppIconWrap').hidden, el('vantrelAboutTitle').textContent];
      window.VantrelAbout.configure({ appDescription: 'Plans meals.', appIconUrl: './app-icon.svg', donateInvite: '' });
      const full = [el('vantrelAboutDescription').hidden, el('vantrelAboutAppIconWrap').hidden, el('vantrelAboutTitle').textContent,
        el('vantrelAboutDonateInvite').hidden];
      return { bare, full, count: document.querySelectorAll('#vantrelAboutModal').length };
    });
    // Each configuration starts from the defaults: the earlier appName is gone.
    assert.deepEqual(got, { bare: [true, true, 'About X'], full: [false, false, 'About Application', true], count: 1 });
  });
});
