// The week view: the seven day columns for menus saved with dates in every
// order the native side reads, previous / next / this week, the first day
// of the week for en, de and ar and the Settings choice, "+ New menu" on an
// empty day, moving by drag and copying with Ctrl held, "Copy to…" (week
// view and menus table), and the chart's values and the week's averages.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { openSettings, untilDialog } = require('./lib/settings-dialog');
const { EDITOR_TIMEOUT_MS, testFood, testMenu, openWeekView } = require('./lib/home-fixture');
const { openMenusPanel, toasts, waitForToasts } = require('./lib/menus');

const suite = pageSuite();

// Wednesday 16 December 2026, mid-morning.
const NOW = new Date(2026, 11, 16, 10, 0, 0);

// Per 100 g: protein 10, carbohydrate 20, fat 5 g; 200 kcal.
const FOOD = testFood('wk-1', 'Week food', { kcal: 200, proteins: 10, total_carbs: 20, total_fat: 5, saturated_fat: 1, sugars: 4, fibers: 2, salt: 0.5 });
const menu = (name, date, grams) => testMenu(name, date, { mtLunch: [[FOOD, grams]] });
// Dates in the three layouts the native side reads.
const MENUS = [
  menu('Mon A', '2026-12-14', 100),
  menu('Wed B', '16/12/2026', 200),
  menu('Thu C', '12/17/2026', 300),
  menu('Thu D', '2026-12-17', 100),
  menu('Next E', '2026-12-22', 100),
  menu('Prev F', '2026-12-10', 100),
];

async function withWeek({ settings = {}, menus = MENUS } = {}, fn) {
  return suite.scoped(async () => {
    const host = await suite.host({ foods: [FOOD], menus, settings: { daily_targets: { kcal: 2000 }, ...settings } });
    const page = await openWeekView(suite.browser, host, NOW);
    await fn(page, host);
    assert.deepEqual(page.errors, []);
  });
}

function readGrid(page) {
  return page.$$eval('#weekGrid .week-day', (days) => days.map((d) => ({
    date: d.dataset.date,
    menus: [...d.querySelectorAll('.week-menu')].map((m) => [m.dataset.name, m.querySelector('.week-menu-kcal').textContent]),
    add: !!d.querySelector('.week-new-menu'),
    today: d.classList.contains('is-today'),
  })));
}

const dates = async (page) => (await readGrid(page)).map((d) => d.date);

function chartData(page) {
  return page.evaluate(() => {
    const chart = window.Chart.getChart(document.getElementById('weekChart'));
    return { labels: chart.data.labels.length, datasets: chart.data.datasets.map((d) => [d.nutrient, d.type, d.data.map((v) => Math.round(v * 100) / 100)]) };
  });
}

async function dragMenu(page, name, toDate, { ctrl = false } = {}) {
  const from = await page.locator(`#weekGrid .week-menu[data-name="${name}"] .week-menu-name`).boundingBox();
  const to = await page.locator(`#weekGrid .week-day[data-date="${toDate}"] .week-day-head`).boundingBox();
  if (ctrl) await page.keyboard.down('Control');
  await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
  await page.mouse.down();
  await page.mouse.move(to.x + to.width / 2, to.y + to.height / 2 + 20, { steps: 8 });
  await page.mouse.move(to.x + to.width / 2, to.y + to.height / 2 + 24, { steps: 2 });
  await page.mouse.up();
  if (ctrl) await page.keyboard.up('Control');
}

test('the grid, week switching, the chart and the averages (Monday first for de)', async () => {
  await withWeek({ settings: { display_language: 'de' } }, async (page) => {
    const grid = await readGrid(page);
    assert.deepEqual(grid.map((d) => d.date), ['2026-12-14', '2026-12-15', '2026-12-16', '2026-12-17', '2026-12-18', '2026-12-19', '2026-12-20']);
    assert.deepEqual(grid.map((d) => d.menus), [
      [['Mon A', '200 kcal · 10 %']], [], [['Wed B', '400 kcal · 20 %']],
      [['Thu C', '600 kcal · 30 %'], ['Thu D', '200 kcal · 10 %']], [], [], [],
    ]);
    assert.deepEqual(grid.map((d) => d.add), [false, true, false, false, true, true, true]);
    assert.deepEqual(grid.map((d) => d.today), [false, false, true, false, false, false, false]);

    // Each day's bar is its real energy (200 kcal per 100 g), a day with two
    // menus at their average (400 g / 2), split by the share each source
    // gives at 4/4/9 kcal per gram (40 + 80 + 45 of 165 kcal per 100 g).
    const share = (part, g) => Math.round(g * 2 * (part / 165) * 100) / 100;
    const p = (g) => share(40, g);
    const c = (g) => share(80, g);
    const f = (g) => share(45, g);
    const sums = await page.evaluate(() => {
      const chart = window.Chart.getChart(document.getElementById('weekChart'));
      const bars = chart.data.datasets.filter((d) => d.type === 'bar');
      return { days: chart.data.labels.map((_, i) => Math.round(bars.reduce((sum, d) => sum + d.data[i], 0) * 100) / 100), top: chart.scales.y.max };
    });
    assert.deepEqual(sums.days, [200, 0, 400, 400, 0, 0, 0], 'the bars hold the days\' kcal');
    assert.ok(sums.top > 2000, `the axis (${sums.top}) reaches above the target line`);
    assert.deepEqual(await chartData(page), {
      labels: 7,
      datasets: [
        ['proteins', 'bar', [p(100), 0, p(200), p(200), 0, 0, 0]],
        ['carbs', 'bar', [c(100), 0, c(200), c(200), 0, 0, 0]],
        ['fats', 'bar', [f(100), 0, f(200), f(200), 0, 0, 0]],
        ['target', 'line', [2000, 2000, 2000, 2000, 2000, 2000, 2000]],
      ],
    });
    // Averages over the four menus of the week: 700 g / 4 = 175 g.
    assert.equal(await page.textContent('#weekAveragesTitle'), 'Durchschnitt der Woche (4 Menüs)');
    assert.equal(await page.textContent('#weekAverages dd[data-key="kcal"]'), '350');
    assert.equal(await page.textContent('#weekAverages dd[data-key="proteins"]'), '17.5 g');
    assert.equal(await page.textContent('#weekAverages .target-item[data-key="kcal"] .target-percent'), '18 %');

    await page.click('#btnWeekNext');
    assert.deepEqual((await readGrid(page)).map((d) => d.menus.map((m) => m[0])), [[], ['Next E'], [], [], [], [], []]);
    await page.click('#btnWeekPrev');
    await page.click('#btnWeekPrev');
    assert.equal((await dates(page))[0], '2026-12-07');
    assert.deepEqual((await readGrid(page)).map((d) => d.menus.map((m) => m[0])), [[], [], [], ['Prev F'], [], [], []]);
    assert.equal(await page.textContent('#weekAveragesTitle'), 'Durchschnitt der Woche (1 Menü)');
    await page.click('#btnWeekThis');
    assert.equal((await dates(page))[0], '2026-12-14');

    // The shopping list of the week shown.
    await page.click('#btnWeekShopping');
    await page.waitForSelector('#shoppingModal.show');
    assert.deepEqual([await page.inputValue('#shoppingFrom'), await page.inputValue('#shoppingTo')], ['2026-12-14', '2026-12-20']);
  });
});

test('the first day follows the language (en Sunday, de Monday, ar Saturday) unless Settings chooses one', async () => {
  const cases = [
    [{ display_language: 'en' }, '2026-12-13'],
    [{ display_language: 'de' }, '2026-12-14'],
    [{ display_language: 'ar' }, '2026-12-12'],
    [{ display_language: 'de', week_first_day: 3 }, '2026-12-16'],
    [{ display_language: 'en', week_first_day: 7 }, '2026-12-13'],
  ];
  for (const [settings, first] of cases) {
    await withWeek({ settings, menus: [] }, async (page) => {
      const shown = await dates(page);
      assert.equal(shown[0], first, JSON.stringify(settings));
      assert.equal(shown.length, 7);
      assert.ok(shown.includes('2026-12-16'));
    });
  }

  // Chosen in Settings: saved, and the week in view starts on it at once.
  await withWeek({ settings: { display_language: 'en' }, menus: [] }, async (page, host) => {
    await openSettings(page);
    assert.equal(await page.inputValue('#settingsWeekFirstDay'), '0');
    assert.deepEqual(await page.$$eval('#settingsWeekFirstDay option', (os) => os.map((o) => o.textContent)),
      ["As the language's region", 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday', 'Sunday']);
    await page.selectOption('#settingsWeekFirstDay', '5');
    await untilDialog(page, 'settingsModal', 'hidden.bs.modal', () => page.click('#btnSaveSettings'));
    assert.equal(await host.call('get_week_first_day'), 5);
    assert.equal((await dates(page))[0], '2026-12-11');
  });
});

test('the shopping list and the planner open on the week the week view shows, whatever the first day', { timeout: 120000 }, async () => {
  const cases = [
    [{ display_language: 'en' }, '2026-12-13', '2026-12-19'],
    [{ display_language: 'en', week_first_day: 1 }, '2026-12-14', '2026-12-20'],
    [{ display_language: 'de', week_first_day: 6 }, '2026-12-12', '2026-12-18'],
  ];
  for (const [settings, first, last] of cases) {
    await suite.scoped(async () => {
      const host = await suite.host({ foods: [FOOD], menus: [], settings });
      // The menus screen's shopping list first, before the week view has
      // read the stored choice.
      const page = await openMenusPanel(suite.browser, host, { beforeOpen: (p) => p.clock.install({ time: NOW }) });
      await page.click('#btnShoppingList');
      await page.waitForSelector('#shoppingModal.show');
      const shopping = [await page.inputValue('#shoppingFrom'), await page.inputValue('#shoppingTo')];
      const week = await openWeekView(suite.browser, host, NOW);
      const shown = await dates(week);
      await week.click('#btnWeekPlan');
      await week.waitForSelector('#planModal.show');
      const planned = [await week.inputValue('#planFrom'), await week.inputValue('#planTo')];
      const label = JSON.stringify(settings);
      assert.deepEqual([shown[0], shown[6]], [first, last], label);
      assert.deepEqual(shopping, [first, last], label);
      assert.deepEqual(planned, [first, last], label);
    });
  }
});

test('+ New menu on an empty day; drag moves a menu, Ctrl + drag copies it', async () => {
  await withWeek({ settings: { display_language: 'en' } }, async (page, host) => {
    // en: Sunday 13th ... Saturday 19th.
    await page.click('#weekGrid .week-day[data-date="2026-12-15"] .week-new-menu');
    await page.waitForSelector('#menuModal.show', { timeout: EDITOR_TIMEOUT_MS });
    assert.equal(await page.inputValue('#menuDate'), '2026-12-15');
    await page.click('#btnCancelMenu');
    await page.waitForFunction(() => !document.getElementById('menuModal').classList.contains('show'));
    await page.waitForFunction(() => document.querySelectorAll('.modal-backdrop').length === 0);

    const before = await host.call('get_menu', 'Thu D');
    await dragMenu(page, 'Thu D', '2026-12-19');
    await page.waitForSelector('#weekGrid .week-day[data-date="2026-12-19"] .week-menu[data-name="Thu D"]');
    const moved = await host.call('get_menu', 'Thu D');
    assert.equal(moved.date, '2026-12-19');
    assert.deepEqual({ ...moved, date: before.date }, before, 'only the date changed');
    assert.equal((await host.call('get_menus')).filter((m) => m.name.startsWith('Thu D')).length, 1);

    await dragMenu(page, 'Mon A', '2026-12-18', { ctrl: true });
    await page.waitForSelector('#weekGrid .week-day[data-date="2026-12-18"] .week-menu[data-name="Mon A (2026-12-18)"]');
    await waitForToasts(page, 2);
    assert.equal((await toasts(page)).at(-1).text, 'Menu copied to 1 day', 'a copy by drag counts one day');
    const names = (await host.call('get_menus')).map((m) => [m.name, m.date]).filter(([n]) => n.startsWith('Mon A'));
    assert.deepEqual(names.sort(), [['Mon A (2026-12-18)', '2026-12-18'], ['Mon A', '2026-12-14']]);
    const [source, copy] = [await host.call('get_menu', 'Mon A'), await host.call('get_menu', 'Mon A (2026-12-18)')];
    assert.deepEqual({ ...copy, name: source.name, date: source.date }, source);
  });
});

test('Copy to… copies a menu to the days ticked, from the week view and from the menus table', async () => {
  await withWeek({ settings: { display_language: 'en' } }, async (page, host) => {
    await untilDialog(page, 'copyToModal', 'shown.bs.modal',
      () => page.click('#weekGrid .week-menu[data-name="Wed B"] .week-menu-copy'));
    assert.equal(await page.textContent('#copyToTitle'), 'Copy “Wed B” to');
    assert.ok(await page.isDisabled('#btnCopyToOk'));
    await page.check('#copyToDays input[value="2026-12-17"]');
    await page.click('#btnCopyToNext');
    await page.check('#copyToDays input[value="2026-12-21"]');
    await page.click('#btnCopyToPrev');
    assert.ok(await page.isChecked('#copyToDays input[value="2026-12-17"]'), 'a tick survives moving between weeks');
    await untilDialog(page, 'copyToModal', 'hidden.bs.modal', () => page.click('#btnCopyToOk'));
    await page.waitForSelector('#weekGrid .week-day[data-date="2026-12-17"] .week-menu[data-name="Wed B (2026-12-17)"]');
    await waitForToasts(page, 1);
    assert.deepEqual((await toasts(page)).map((t) => t.text), ['Menu copied to 2 days']);
    const copies = (await host.call('get_menus')).filter((m) => m.name.startsWith('Wed B')).map((m) => [m.name, m.date]);
    assert.deepEqual(copies.sort(), [['Wed B (2026-12-17)', '2026-12-17'], ['Wed B (2026-12-21)', '2026-12-21'], ['Wed B', '2026-12-16']]);

    // From the menus table: the selected menu, opened on its own week.
    await page.click('#btnWeekBack');
    await page.click('#homeTileMenus');
    assert.ok(await page.isDisabled('#btnCopyMenuTo'));
    await page.click('#menusTable tbody tr[data-name="Prev F"]');
    await untilDialog(page, 'copyToModal', 'shown.bs.modal', () => page.click('#btnCopyMenuTo'));
    assert.deepEqual(await page.$$eval('#copyToDays input', (is) => is.map((i) => i.value)),
      ['2026-12-06', '2026-12-07', '2026-12-08', '2026-12-09', '2026-12-10', '2026-12-11', '2026-12-12']);
    await page.check('#copyToDays input[value="2026-12-12"]');
    await untilDialog(page, 'copyToModal', 'hidden.bs.modal', () => page.click('#btnCopyToOk'));
    await page.waitForSelector('#menusTable tbody tr[data-name="Prev F (2026-12-12)"]');
    await waitForToasts(page, 2);
    assert.equal((await toasts(page))[1].text, 'Menu copied to 1 day');
    assert.equal((await host.call('get_menu', 'Prev F (2026-12-12)')).date, '2026-12-12');
  });
});
