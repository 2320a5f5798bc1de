// The one set-up every page test file uses: a browser for the file, data
// folders made from a small description, booted pages, and their clean-up.
//
// A data description is a plain object:
//   settings   keys written as the settings file before the host starts (the
//              first-run language prompt counts as answered unless it says
//              otherwise);
//   foodFiles  foods written as files in the store's format, replacing the
//              starter catalog (records as for foods-fixture's foodXml);
//   foods      food records saved through save_food, on top of the catalog;
//   menus      menu records saved through save_menu, in order.
// Every saved id and name must come back as given, or the start fails.
//
// Clean-up is the fixture's: hosts and browser contexts made while a test
// runs are stopped and closed when it ends, whatever its outcome; those made
// for the whole file (in before, or through shared) when the file ends.

'use strict';

const { before, after, beforeEach, afterEach } = require('node:test');
const { startHost } = require('./host');
const { launch, newPage, openApp } = require('./browser');
const { writeFoods } = require('./foods-fixture');

// Starts a test host holding `data`. The caller stops it.
async function startData(data = {}) {
  const host = await startHost({ settings: data.settings || {} });
  try {
    if (data.foodFiles) writeFoods(host, data.foodFiles);
    for (const food of data.foods || []) {
      const id = await host.call('save_food', food, '');
      if (id !== food.id) throw new Error(`fixture food ${food.id} saved as ${id}`);
    }
    for (const menu of data.menus || []) {
      const name = await host.call('save_menu', menu, '', true);
      if (name !== menu.name) throw new Error(`fixture menu ${menu.name} saved as ${name}`);
    }
  } catch (err) {
    await host.stop();
    throw err;
  }
  return host;
}

// Stops every host in `list` and empties it; the first failure is raised
// once all have been tried.
async function stopAll(list) {
  const hosts = list.splice(0);
  const results = await Promise.allSettled(hosts.map((h) => h.stop()));
  const failed = results.find((r) => r.status === 'rejected');
  if (failed) throw failed.reason;
}

// Registers the file's set-up with node:test and answers the suite: call it
// once, at the top of a test file.
function pageSuite() {
  let browser = null;
  let inTest = false;
  let contextsBefore = new Set();
  const testHosts = [];
  const fileHosts = [];

  // node:test runs a file's top-level before hooks side by side, not one
  // after the other, so every hook that needs the browser waits for this.
  let launching = null;
  const browserUp = () => {
    launching ??= launch().then((b) => { browser = b; });
    return launching;
  };
  before(browserUp);
  beforeEach(() => {
    inTest = true;
    contextsBefore = new Set(browser.contexts());
  });
  afterEach(async () => {
    inTest = false;
    const opened = browser.contexts().filter((c) => !contextsBefore.has(c));
    await Promise.allSettled(opened.map((c) => c.close()));
    await stopAll(testHosts);
  });
  after(async () => {
    await browser?.close();
    await stopAll(fileHosts);
  });

  const suite = {
    get browser() {
      if (!browser) throw new Error('the browser is up only once suite.before hooks run');
      return browser;
    },

    // The file's own before hook, run once the browser is up.
    before(fn) {
      before(async () => {
        await browserUp();
        await fn();
      });
    },

    // A fresh host holding `data`, stopped when the running test ends (or,
    // asked for outside a test, when the file ends).
    async host(data = {}) {
      const host = await startData(data);
      (inTest ? testHosts : fileHosts).push(host);
      return host;
    },

    // One host holding `data` for every test that asks for it: started on
    // first use, stopped when the file ends. Only for tests that read it
    // without depending on what other tests write.
    shared(data = {}) {
      let started = null;
      return () => {
        if (!started) {
          started = startData(data).then((host) => { fileHosts.push(host); return host; });
        }
        return started;
      };
    },

    // Runs fn() and then releases what it started: hosts of suite.host and
    // browser contexts made meanwhile are stopped and closed when fn ends,
    // whatever its outcome. For helpers that tests call more than once.
    async scoped(fn) {
      const hosts = inTest ? testHosts : fileHosts;
      const mark = hosts.length;
      const contexts = new Set(suite.browser.contexts());
      try {
        return await fn();
      } finally {
        const opened = suite.browser.contexts().filter((c) => !contexts.has(c));
        await Promise.allSettled(opened.map((c) => c.close()));
        await stopAll(hosts.splice(mark));
      }
    },

    // A page booted on `host` (options as for newPage; `before(page)` runs
    // before the page loads, for routes, clocks and init scripts). Its
    // context closes when the running test ends.
    async open(host, { before: beforeLoad, ...options } = {}) {
      const page = await newPage(suite.browser, options);
      if (beforeLoad) await beforeLoad(page);
      await openApp(page, host);
      return page;
    },
  };
  return suite;
}

module.exports = { pageSuite, startData };
