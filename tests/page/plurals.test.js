// Counts on the home dashboard read right in every language: the Setup
// status names the working nations in the form the display language uses
// for that count (one, two, few, many...), as the catalogs spell them.

'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { launch } = require('./lib/browser');
const { SETTINGS_FILE } = require('./lib/host');
const { startHomeHost, openHome, readHome } = require('./lib/home-fixture');

// [display language, number of working nations, the words that must end
// the Setup status line]
const CASES = [
  ['en', 1, '1 nation'], ['en', 2, '2 nations'],
  ['de', 1, '1 Land'], ['de', 3, '3 Länder'],
  ['fr', 1, '1 pays'], ['it', 1, '1 paese'], ['it', 4, '4 paesi'],
  ['es', 1, '1 país'], ['pt', 2, '2 países'],
  ['ru', 1, '1 страна'], ['ru', 3, '3 страны'], ['ru', 5, '5 стран'], ['ru', 21, '21 страна'],
  ['ar', 1, '1 دولة'], ['ar', 2, '2 دولتان'], ['ar', 3, '3 دول'], ['ar', 11, '11 دولةً'],
  ['hi', 1, '1 देश'], ['zh', 2, '2 个国家'],
];

let browser;
let host;
let codes;
before(async () => {
  browser = await launch();
  host = await startHomeHost();
  codes = (await host.call('get_nations')).map((n) => n.code);
});
after(async () => {
  await browser?.close();
  await host?.stop();
});

test('the Setup status names the working nations in the form of their count', async () => {
  const wrong = [];
  for (const [language, count, words] of CASES) {
    fs.writeFileSync(path.join(host.dir, SETTINGS_FILE), JSON.stringify({
      language_prompt_done: true, display_language: language, working_nation_codes: codes.slice(0, count),
    }));
    const page = await openHome(browser, host);
    try {
      const { setupMeta } = await readHome(page);
      if (!setupMeta.endsWith(` · ${words}`)) wrong.push(`${language} ${count}: "${setupMeta}", expected "… · ${words}"`);
    } finally {
      await page.context().close();
    }
  }
  assert.deepEqual(wrong, []);
});
