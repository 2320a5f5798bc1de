// Headless Chromium through playwright-core, and the steps every page test
// shares: open the page served by a test host and wait until its boot has
// called app_ready. Test files get their browser from fixture.js.

'use strict';

const { chromium } = require('playwright-core');

const CHROMIUM = process.env.VMP_CHROMIUM || '/usr/lib/chromium/chromium';
const ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];
const BOOT_TIMEOUT_MS = 15000;

async function launch() {
  return chromium.launch({ executablePath: CHROMIUM, args: ARGS });
}

// A new page at 1248 x 752 (the window's size). Page errors are collected
// in page.errors so tests can assert there were none.
async function newPage(browser, options = {}) {
  const context = await browser.newContext({
    viewport: options.viewport || { width: 1248, height: 752 },
    locale: options.locale || 'en-US',
  });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (err) => page.errors.push(err.message));
  return page;
}

// Navigates and resolves once the page has called app_ready, the last step
// of its boot.
async function openApp(page, host) {
  const ready = page.waitForRequest((req) => req.url().endsWith('/__bridge/app_ready'), { timeout: BOOT_TIMEOUT_MS });
  await page.goto(host.url);
  await ready;
}

// Imports one of the page's own modules inside the page and runs fn with it.
// Module instances are shared with the running page, so this reaches the
// page's real state.
async function inPageModule(page, modulePath, fn, arg) {
  return page.evaluate(
    async ({ modulePath: m, source, arg: a }) => {
      const mod = await import(m);
      // eslint-disable-next-line no-new-func
      return new Function('mod', 'arg', `return (${source})(mod, arg);`)(mod, a);
    },
    { modulePath, source: fn.toString(), arg },
  );
}

// With page.clock installed before the page opened: stops the page's time,
// a little ahead of now, so later runFor steps are exact.
async function pauseClock(page) {
  await page.clock.pauseAt(Date.now() + 1000);
}

module.exports = { launch, newPage, openApp, inPageModule, pauseClock };
