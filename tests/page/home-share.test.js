// Home dashboard, Export and Copy on a featured menu card: the text copied
// is the one the menu editor's "Copy all" gives, the export goes through the
// save dialog (a stand-in zenity), and neither opens the card.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { isoDaysAgo, testFood, testMenu, openHome, readView } = require('./lib/home-fixture');

const TODAY = isoDaysAgo(0);
const F1 = testFood('home-f1', 'First food', { kcal: 200, proteins: 10.4, total_carbs: 20.2, total_fat: 5.6, saturated_fat: 1.2, sugars: 3.4, fibers: 2.2, salt: 1.24 });
const F2 = testFood('home-f2', 'Second food', { kcal: 100, proteins: 1, total_carbs: 2, total_fat: 3, saturated_fat: 0.5, sugars: 1, fibers: 1, salt: 0.1 });
const A = testMenu('A', TODAY, { mtBreakfast: [[F1, 150], [F2, 50]], mtLunch: [[F2, 50]] });

const SECOND = 'Second food - 50g - Kcal: 50.0, Prot: 0.5g, Carbs: 1.0g, Fat: 1.5g, Sat.Fat: 0.3g, Sugars: 0.5g, Fiber: 0.5g, Salt: 0.1g';
const A_TEXT = [
  'A',
  `Date: ${TODAY}`,
  '',
  'Breakfast',
  'First food - 150g - Kcal: 300.0, Prot: 15.6g, Carbs: 30.3g, Fat: 8.4g, Sat.Fat: 1.8g, Sugars: 5.1g, Fiber: 3.3g, Salt: 1.9g',
  SECOND,
  '',
  'Lunch',
  SECOND,
  '',
  'Daily Totals - Kcal: 400.0, Proteins: 16.6g, Carbs: 32.3g, Fats: 11.4g, Sat.Fat: 2.3g, Sugars: 6.1g, Fiber: 4.3g, Salt: 2.0g',
].join('\n');

const suite = pageSuite();
// One dashboard's data for the copy tests, which write nothing but the
// recent list they start with.
const copyHost = suite.shared({ menus: [A], settings: { recent_menu_names: ['A'] } });

const CARD = '#homeMenusList .home-menu-card[data-name="A"]';
const toasts = (page) => page.locator('#toastHost .toast-msg').allTextContents();
const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());

async function waitForToasts(page, count) {
  await page.waitForFunction((n) => document.querySelectorAll('#toastHost .toast-msg').length >= n, count);
}

// Still on the dashboard, no editor open, recent lists untouched.
async function assertUnmoved(page, recentMenus) {
  const view = await readView(page);
  assert.deepEqual([view.view, view.homeHidden, view.menuEditor, view.recentMenus], ['home', false, false, recentMenus]);
}

test('Copy on a card puts the same text on the clipboard as Copy all in the editor', async () => {
  const host = await copyHost();
  const page = await openHome(suite.browser, host, { permissions: ['clipboard-read', 'clipboard-write'] });
  await page.click(`${CARD} .home-menu-copy`);
  await waitForToasts(page, 1);
  assert.deepEqual(await toasts(page), ['Menu copied']);
  const fromHome = await clipboard(page);
  assert.equal(fromHome, A_TEXT);
  await assertUnmoved(page, ['A']);

  await page.evaluate(() => navigator.clipboard.writeText('placeholder'));
  await page.click(CARD);
  await page.waitForSelector('#menuModal.show');
  await page.evaluate(() => document.getElementById('toastHost').replaceChildren());
  await page.click('#btnCopyMenuAll');
  await waitForToasts(page, 1);
  assert.deepEqual(await toasts(page), ['Menu copied']);
  assert.equal(await clipboard(page), fromHome);
  assert.deepEqual(page.errors, []);
});

test('a copy refused in both ways says so and leaves the dashboard as it was', async () => {
  const host = await copyHost();
  const page = await openHome(suite.browser, host, {
    before: (p) => p.addInitScript(() => {
      Object.defineProperty(navigator, 'clipboard', { value: { writeText: () => Promise.reject(new Error('denied')) } });
      document.execCommand = () => false;
    }),
  });
  await page.click(`${CARD} .home-menu-copy`);
  await waitForToasts(page, 1);
  assert.deepEqual(await toasts(page), ['Failed to copy to clipboard']);
  assert.equal(await page.locator('#toastHost .toast-error').count(), 1);
  await assertUnmoved(page, ['A']);
});

// A stand-in zenity first on the host's PATH: it answers the path named in
// its folder's "answer" file, or cancels (exit 1) when there is none.
function standInZenity() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vmp-zenity-'));
  const script = path.join(dir, 'zenity');
  fs.writeFileSync(script, `#!/bin/sh\n[ -f "${dir}/answer" ] || exit 1\ncat "${dir}/answer"\n`);
  fs.chmodSync(script, 0o755);
  return {
    dir,
    answer: (value) => (value === null ? fs.rmSync(path.join(dir, 'answer'), { force: true }) : fs.writeFileSync(path.join(dir, 'answer'), `${value}\n`)),
    remove: () => fs.rmSync(dir, { recursive: true, force: true }),
  };
}

test('Export on a card writes the menu through the save dialog without opening the card', async () => {
  const zenity = standInZenity();
  const savedPath = process.env.PATH;
  process.env.PATH = `${zenity.dir}:${savedPath}`;
  let host;
  try {
    host = await suite.host({ menus: [A], settings: { recent_menu_names: ['A'] } });
  } finally {
    process.env.PATH = savedPath;
  }
  try {
    const page = await openHome(suite.browser, host);
    // Cancelled in the dialog: nothing is said, nothing is written.
    zenity.answer(null);
    const answered = page.waitForResponse((r) => r.url().endsWith('/__bridge/export_menu'));
    await page.click(`${CARD} .home-menu-export`);
    await answered;
    await page.waitForTimeout(200);
    assert.deepEqual(await toasts(page), []);
    await assertUnmoved(page, ['A']);

    const target = path.join(zenity.dir, 'A menu.txt');
    zenity.answer(target);
    await page.click(`${CARD} .home-menu-export`);
    await waitForToasts(page, 1);
    assert.deepEqual(await toasts(page), [`Menu exported to ${target}`]);
    assert.equal(await page.locator('#toastHost .toast-success').count(), 1);
    const written = fs.readFileSync(target, 'utf8');
    assert.match(written, /\|Breakfast +\|First food +\|150 g/);
    await assertUnmoved(page, ['A']);
    assert.deepEqual(page.errors, []);
  } finally {
    zenity.remove();
  }
});
