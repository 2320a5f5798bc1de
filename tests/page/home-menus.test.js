// Home dashboard, recent menus panel: which menus show, featured cards
// against compact rows, the figures written on them, the Menus status line,
// and opening a menu from the dashboard (also one deleted on disk since).

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const fs = require('node:fs');
const path = require('node:path');
const { inPageModule } = require('./lib/browser');
const { SETTINGS_FILE } = require('./lib/host');
const {
  EDITOR_TIMEOUT_MS, isoDaysAgo, testFood, testMenu, openHome, readHome, readView, englishLongDate,
} = require('./lib/home-fixture');

const TODAY = isoDaysAgo(0);
const LAST_WEEK = isoDaysAgo(7);

const F1 = testFood('home-f1', 'First food', { kcal: 200, proteins: 10.4, total_carbs: 20.2, total_fat: 5.6, saturated_fat: 1.2, sugars: 3.4, fibers: 2.2, salt: 1.24 });
const F2 = testFood('home-f2', 'Second food', { kcal: 100, proteins: 1, total_carbs: 2, total_fat: 3, saturated_fat: 0.5, sugars: 1, fibers: 1, salt: 0.1 });
const F3 = testFood('home-f3', 'Third food', { kcal: 123.6 });

// A: two meals, three items. Its figures, summed in the page:
// 400 kcal, P 16.6, C 32.3, F 11.4, Sat 2.3, Sugars 6.1, Fiber 4.3, Salt 1.96.
const A = testMenu('A', TODAY, { mtBreakfast: [[F1, 150], [F2, 50]], mtLunch: [[F2, 50]] });
const B = testMenu('B', LAST_WEEK, { mtDinner: [[F3, 100]] });
const C = testMenu('C', TODAY, { mtEveningSnack: [[F2, 200]] });
const D = testMenu('D', isoDaysAgo(3), {});
const OLD = Array.from({ length: 9 }, (_, i) => testMenu(`Old ${i + 1}`, '2024-02-0' + (i + 1), { mtLunch: [[F2, 100]] }));
const TEMPLATE_MENUS = 6;
const ALL_MENUS = TEMPLATE_MENUS + 4 + OLD.length;

const A_TOTALS = '400 kcal · P 17 g · C 32 g · F 11 g · Sat 2 g · Sugars 6 g · Fiber 4 g · Salt 2.0 g';
const C_TOTALS = '200 kcal · P 2 g · C 4 g · F 6 g · Sat 1 g · Sugars 2 g · Fiber 2 g · Salt 0.2 g';

const suite = pageSuite();

function card(name, { today = false, date = null, totals, count }) {
  return {
    kind: 'card', name, today, badge: today ? 'Today' : null, date, totals, count,
    buttons: ['Export', 'Copy'], role: 'group', tabIndex: 0,
  };
}
const row = (name, meta) => ({ kind: 'row', tag: 'BUTTON', name, meta });
const EMPTY_NOTE = { kind: 'home-empty', text: 'No menus yet. Create one and it will show up here.' };

const cardA = card('A', { today: true, totals: A_TOTALS, count: '2 meals · 3 items' });
const cardC = card('C', { today: true, totals: C_TOTALS, count: '1 meal · 1 item' });

const cases = [
  {
    name: 'dated today are featured with the badge, others compact; gone names are skipped',
    recent: ['A', 'Gone', 'B', 'C'],
    menus: [cardA, row('B', `${LAST_WEEK} · 124 kcal`), cardC],
    last: 'today',
  },
  {
    name: 'the first entry is featured even when not dated today, with its long date',
    recent: ['B', 'A'],
    menus: [card('B', { date: englishLongDate(LAST_WEEK), totals: '124 kcal · P 10 g · C 21 g · F 6 g · Sat 1 g · Sugars 3 g · Fiber 2 g · Salt 1.2 g', count: '1 meal · 1 item' }), cardA],
    last: LAST_WEEK,
  },
  {
    // The native side dates every menu it reads; an answer without a date
    // is made here.
    name: 'an undated menu: no date on the card, "none" as last, no stray separator in a row',
    undated: ['D', 'B'],
    recent: ['D', 'C', 'B'],
    menus: [card('D', { totals: '0 kcal · P 0 g · C 0 g · F 0 g · Sat 0 g · Sugars 0 g · Fiber 0 g · Salt 0.0 g', count: '0 meals · 0 items' }), cardC, row('B', '124 kcal')],
    last: 'none',
  },
  {
    name: 'eight entries at most; a today menu past the eighth stays out',
    recent: [...OLD.map((m) => m.name), 'A'],
    menus: [
      card('Old 1', { date: englishLongDate('2024-02-01'), totals: '100 kcal · P 1 g · C 2 g · F 3 g · Sat 1 g · Sugars 1 g · Fiber 1 g · Salt 0.1 g', count: '1 meal · 1 item' }),
      ...OLD.slice(1, 8).map((m) => row(m.name, `${m.date} · 100 kcal`)),
    ],
    last: '2024-02-01',
  },
  {
    name: 'no recent menu that exists: the empty note',
    recent: ['Gone', 'Also gone'],
    menus: [EMPTY_NOTE],
    last: 'none',
  },
];

// Answers get_menus with the dates of the menus `names` removed.
function withoutDates(names) {
  return (page) => page.route('**/__bridge/get_menus', async (route) => {
    const answer = await (await route.fetch()).json();
    for (const menu of answer.result) if (names.includes(menu.name)) delete menu.date;
    await route.fulfill({ contentType: 'application/json', body: JSON.stringify(answer) });
  });
}

test('recent menus panel and Menus status', async () => {
  const host = await suite.host({ menus: [A, B, C, D, ...OLD] });
  for (const c of cases) {
    fs.writeFileSync(path.join(host.dir, SETTINGS_FILE), JSON.stringify({ language_prompt_done: true, recent_menu_names: c.recent }));
    const page = await openHome(suite.browser, host, { before: c.undated && withoutDates(c.undated) });
    const home = await readHome(page);
    assert.deepEqual(home.menus, c.menus, c.name);
    assert.equal(home.menusMeta, `${ALL_MENUS} menus · last: ${c.last}`, c.name);
    assert.equal(home.subtitle, englishLongDate(TODAY), c.name);
    assert.deepEqual(page.errors, [], c.name);
    await page.context().close();
  }
});

test('a menu whose name is only blanks never shows, even when the recent list names it', async () => {
  const host = await suite.host({ menus: [A], settings: { recent_menu_names: ['A'] } });
  const page = await openHome(suite.browser, host, {
    before: (p) => p.route('**/__bridge/get_menus', async (route) => {
      const answer = await (await route.fetch()).json();
      answer.result.unshift({ ...A, name: '   ', date: TODAY, totals: { kcal: 1 } }, { ...A, name: '', date: TODAY });
      await route.fulfill({ contentType: 'application/json', body: JSON.stringify(answer) });
    }),
  });
  await inPageModule(page, './js/state.js', (mod) => { mod.page.recentMenuNames = ['   ', '', 'A']; });
  await inPageModule(page, './js/navigation.js', (mod) => mod.showHomeView());
  const home = await readHome(page);
  assert.deepEqual(home.menus.map((m) => [m.kind, m.name]), [['card', 'A']]);
  assert.match(home.menusMeta, / · last: today$/);
});

// Waits for the menu editor to be shown on `name` and settled: its food
// filter takes the focus once the dialog's opening has finished.
async function expectEditorOn(page, name) {
  await page.waitForSelector('#menuModal.show', { timeout: EDITOR_TIMEOUT_MS });
  await page.waitForFunction(() => document.activeElement?.id === 'menuFoodFilter', null, { timeout: EDITOR_TIMEOUT_MS });
  assert.equal(await page.inputValue('#menuName'), name);
}

async function closeEditorAndGoHome(page) {
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('menuModal').classList.contains('show'));
  await page.click('#btnBackHome');
}

test('opening a menu from the dashboard: click, Enter and Space; selection, recent list, editor', async () => {
  const host = await suite.host({ menus: [A, B, C], settings: { recent_menu_names: ['A', 'B', 'C'] } });
  const page = await openHome(suite.browser, host);
  // A compact row opens with a click.
  await page.click('#homeMenusList .home-menu-row');
  await expectEditorOn(page, 'B');
  let view = await readView(page);
  assert.deepEqual([view.view, view.focus, view.homeHidden, view.selectedMenu, view.recentMenus],
    ['workspace', 'menus', true, 'B', ['B', 'A', 'C']]);
  assert.equal(await page.locator('#menusTable tr.table-active').count(), 1, 'the menus table shows the selection');

  // Back home, B leads the panel now and is featured.
  await closeEditorAndGoHome(page);
  let home = await readHome(page);
  assert.deepEqual(home.menus.map((m) => [m.kind, m.name]), [['card', 'B'], ['card', 'A'], ['card', 'C']]);
  assert.equal(home.menusMeta, `${TEMPLATE_MENUS + 3} menus · last: ${LAST_WEEK}`);

  // Enter on a focused card.
  await page.focus('#homeMenusList .home-menu-card[data-name="C"]');
  await page.keyboard.press('Enter');
  await expectEditorOn(page, 'C');
  await closeEditorAndGoHome(page);

  // Space on a focused card.
  await page.focus('#homeMenusList .home-menu-card[data-name="A"]');
  await page.keyboard.press(' ');
  await expectEditorOn(page, 'A');
  view = await readView(page);
  assert.deepEqual(view.recentMenus, ['A', 'C', 'B']);
  await closeEditorAndGoHome(page);
  home = await readHome(page);
  assert.deepEqual(home.menus.map((m) => m.name), ['A', 'C', 'B']);
  assert.deepEqual(page.errors, []);
});

// The file of menu `name` in the host's menus folder.
function menuFile(host, name) {
  const dir = path.join(host.dir, 'Menus');
  const file = fs.readdirSync(dir).find((f) => fs.readFileSync(path.join(dir, f), 'utf8').includes(`<Name>${name}</Name>`));
  if (!file) throw new Error(`no file for menu ${name}`);
  return path.join(dir, file);
}

test('opening a recent menu deleted on disk since shows "Menu not found" and stays in the workspace', async () => {
  const host = await suite.host({ menus: [A, B], settings: { recent_menu_names: ['A', 'B'] } });
  const page = await openHome(suite.browser, host);
  fs.rmSync(menuFile(host, 'A'));
  await page.click('#homeMenusList .home-menu-card[data-name="A"]');
  await page.waitForSelector('#toastHost .toast-msg.toast-error');
  assert.deepEqual(await page.locator('#toastHost .toast-msg').allTextContents(), ['Menu not found: A']);
  const view = await readView(page);
  assert.deepEqual([view.view, view.focus, view.menuEditor], ['workspace', 'menus', false]);
  assert.deepEqual(page.errors, []);
});
