// "Today" is the user's calendar day: at 23:30 in a time zone west of
// Greenwich the UTC date is already tomorrow, yet a new menu is dated today
// and the dashboard marks today's menu, not tomorrow's.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { EDITOR_TIMEOUT_MS, testFood, testMenu, readHome } = require('./lib/home-fixture');

const BOOT_TIMEOUT_MS = 45000;
// 23:30 on 15 December in Los Angeles (UTC-8): 07:30 on the 16th in UTC.
const NOW = new Date('2026-12-16T07:30:00Z');
const LOCAL_TODAY = '2026-12-15';
const UTC_TODAY = '2026-12-16';

const suite = pageSuite();

const F = testFood('tz-f1', 'Oats', { kcal: 380 });

test('at 23:30 west of UTC, today is the local date', async () => {
  const host = await suite.host({
    foods: [F],
    menus: [testMenu('Local day', LOCAL_TODAY, { mtBreakfast: [[F, 50]] }), testMenu('UTC day', UTC_TODAY, { mtLunch: [[F, 80]] })],
    settings: { recent_menu_names: ['UTC day', 'Local day'], language_prompt_done: true, display_language: 'en' },
  });
  const context = await suite.browser.newContext({ viewport: { width: 1248, height: 752 }, locale: 'en-US', timezoneId: 'America/Los_Angeles' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (err) => errors.push(err.message));
  await page.clock.install({ time: NOW });
  const ready = page.waitForRequest((req) => req.url().endsWith('/__bridge/app_ready'), { timeout: BOOT_TIMEOUT_MS });
  await page.goto(host.url);
  await ready;

  // The page's clock really is in the evening of the 15th, local time.
  assert.deepEqual(await page.evaluate(() => [new Date().getHours(), new Date().getMinutes(), new Date().toISOString().slice(0, 10)]),
    [23, 30, UTC_TODAY]);

  await page.waitForSelector('#homeMenusList .home-menu-card');
  const home = await readHome(page);
  const flagged = home.menus.filter((m) => m.kind === 'card' && m.today).map((m) => m.name);
  assert.deepEqual(flagged, ['Local day']);
  assert.match(home.subtitle, /December 15, 2026/);
  // The first recent menu is dated tomorrow on the user's calendar.
  assert.match(home.menusMeta, new RegExp(`· last: ${UTC_TODAY}$`));

  await page.click('#homeBtnNewMenu');
  await page.waitForSelector('#menuModal.show', { timeout: EDITOR_TIMEOUT_MS });
  assert.equal(await page.inputValue('#menuDate'), LOCAL_TODAY);
  assert.deepEqual(errors, []);
  await context.close();
});
