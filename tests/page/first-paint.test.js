// The first paint: the start page wears the stored look's background before
// any of its style sheets or scripts has loaded, the same background once
// the page has booted, and the canvas follows a later change of look.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { newPage, openApp } = require('./lib/browser');

const suite = pageSuite();

// Each look with the colour of its --app-bg (vista's gradient: its first).
const LOOKS = [
  ['vivaldi', 'rgb(23, 24, 28)'],
  ['bootstrap5', 'rgb(238, 241, 245)'],
  ['xp', 'rgb(236, 233, 216)'],
  ['vista', 'rgb(220, 232, 243)'],
];

// The computed backgrounds of the root and the body.
const backgrounds = (page) => page.evaluate(() => ['html', 'body'].map((tag) => {
  const style = getComputedStyle(document.querySelector(tag));
  return { color: style.backgroundColor, image: style.backgroundImage };
}));

// The start page loaded with the requests matching `blocked` refused.
async function loadBlocking(host, blocked) {
  const page = await newPage(suite.browser);
  await page.route(blocked, (route) => route.abort());
  await page.goto(host.url, { waitUntil: 'load' });
  return page;
}

test('before any style sheet or script, and after the boot, the page wears the stored look', async () => {
  for (const [look, colour] of LOOKS) {
    await suite.scoped(async () => {
      const host = await suite.host({ settings: { look_and_feel: look } });
      // Nothing but the start page itself: its first style paints both.
      const bare = await loadBlocking(host, /\.(css|js)(\?.*)?$/);
      assert.deepEqual((await backgrounds(bare)).map((b) => b.color), [colour, colour], look);
      // Every style sheet but no script: the look's own sheets already apply.
      const styled = await loadBlocking(host, /\.js(\?.*)?$/);
      const before = await backgrounds(styled);
      for (const b of before) assert.ok(b.color === colour || b.image.includes(colour), `${look}: ${JSON.stringify(b)}`);
      // The booted page shows the very same.
      const booted = await newPage(suite.browser);
      await openApp(booted, host);
      assert.deepEqual(await backgrounds(booted), before, look);
      assert.deepEqual(booted.errors, []);
    });
  }
});

test('a change of look repaints the canvas around the body too', async () => {
  await suite.scoped(async () => {
    const host = await suite.host({ settings: { look_and_feel: 'vivaldi' } });
    const page = await newPage(suite.browser);
    await openApp(page, host);
    for (const [look, colour] of [['xp', 'rgb(236, 233, 216)'], ['bootstrap5', 'rgb(238, 241, 245)'], ['vivaldi', 'rgb(23, 24, 28)']]) {
      await page.selectOption('#themeSelector', look);
      await page.waitForFunction((l) => document.body.dataset.look === l, look);
      assert.deepEqual((await backgrounds(page)).map((b) => b.color), [colour, colour], look);
    }
    assert.deepEqual(page.errors, []);
  });
});
