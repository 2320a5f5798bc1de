// The nutrients panel of the menu editor: each extra nutrient's total over
// the menu against its target and its reference value, how many of the
// menu's foods lack a value (unknown is not zero), sodium taken from salt
// where a food has no sodium value, and the state of each target in words
// and in the row's class.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { EDITOR_TIMEOUT_MS, isoDaysAgo, testFood, testMenu, openHome } = require('./lib/home-fixture');
const { openSettings, readSettingsFile, toasts, untilDialog } = require('./lib/settings-dialog');

const suite = pageSuite();

// The serious and critical axe-core violations inside `selector`, as
// "rule: target" texts (the a11y suite checks the page with these panels
// closed; here they are open).
async function seriousViolations(page, selector) {
  await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
  return page.evaluate(async (context) => {
    const result = await window.axe.run({ include: [context] }, { resultTypes: ['violations'] });
    return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(' ')}`));
  }, selector);
}

// Two foods: the first has iron, vitamin C and sodium values, the second
// none of them (salt 1.2 g per 100 g, so its sodium is taken from salt).
const RICH = testFood('np-rich', 'Rich food', { salt: 0.5 });
const PLAIN = testFood('np-plain', 'Plain food', { salt: 1.2 });
const RICH_EXTRAS = { nutrients: { iron: 4.6, vitamin_c: 50, sodium: 100 } };
// 200 g of the first, 100 g of the second.
const MENU = testMenu('Extras day', isoDaysAgo(0), { mtLunch: [[RICH, 200], [PLAIN, 100]] });

// Opens the menu in the editor and its nutrients panel.
async function openEditor(page, name = MENU.name) {
  await page.click('#homeTileMenus');
  await page.locator(`#menusTable tbody tr[data-name="${name}"]`).dblclick();
  await page.waitForSelector('#menuModal.show', { timeout: EDITOR_TIMEOUT_MS });
  await page.waitForSelector('#menuNutrientsBody tr.nutrient-row', { state: 'attached' });
  await page.click('#menuNutrientsPanel > summary');
}

async function withHome(settings, fn) {
  return suite.scoped(async () => {
    const host = await suite.host({ foods: [RICH, PLAIN], menus: [MENU], settings });
    assert.equal(await host.call('save_food_extras', RICH.id, RICH_EXTRAS), 'OK');
    const page = await openHome(suite.browser, host);
    await fn(page, host);
    assert.deepEqual(page.errors, []);
  });
}

function withEditor(settings, fn) {
  return withHome(settings, async (page, host) => {
    await openEditor(page);
    await fn(page, host);
  });
}

function readRows(page, keys) {
  return page.$$eval('#menuNutrientsBody tr.nutrient-row', (rows, wanted) => rows
    .filter((r) => wanted.includes(r.dataset.key))
    .map((r) => ({
      key: r.dataset.key,
      state: [...r.classList].find((c) => c.startsWith('is-')),
      total: r.querySelector('.nutrient-total').textContent,
      target: r.querySelector('.nutrient-target').textContent,
      nrv: r.querySelector('.nutrient-nrv').textContent,
      coverage: r.querySelector('.nutrient-coverage').textContent,
      status: r.querySelector('.nutrient-status').textContent,
    })), keys);
}

// The default targets: min = NRV (iron 14 mg, vitamin C 80 mg, vitamin D
// 5 µg), sodium at most 2000 mg, caffeine none.
const CASES = [
  // Only the first food has iron: 200 g x 4.6 mg/100 g, a lower bound, below 14.
  { key: 'iron', state: 'is-below', total: '9.2 mg', target: '≥ 14.0 mg', nrv: '66 %',
    coverage: '1 of 2 foods without a value', status: 'Below the minimum' },
  // 100 mg of vitamin C is over its minimum of 80.
  { key: 'vitamin_c', state: 'is-met', total: '100.0 mg', target: '≥ 80.0 mg', nrv: '125 %',
    coverage: '1 of 2 foods without a value', status: 'Target met' },
  // Sodium: 200 mg from the first food's value, 480 mg (1.2 g x 400) from the
  // second food's salt; every food counts, one of them derived.
  { key: 'sodium', state: 'is-met', total: '680.0 mg (partly from salt)', target: '≤ 2000.0 mg', nrv: '—',
    coverage: 'Known for every food', status: 'Target met' },
  // Known for no food: no total, and the target is neither met nor missed.
  { key: 'vitamin_d', state: 'is-unknown', total: '—', target: '≥ 5.0 µg', nrv: '—',
    coverage: '2 of 2 foods without a value', status: 'No value known' },
  { key: 'caffeine', state: 'is-none', total: '—', target: '—', nrv: '—',
    coverage: '2 of 2 foods without a value', status: 'No target' },
];

test('the menu editor panel: totals, coverage, derived sodium and target states', async () => {
  await withEditor({}, async (page) => {
    const rows = await readRows(page, CASES.map((c) => c.key));
    const byKey = Object.fromEntries(rows.map((r) => [r.key, r]));
    for (const c of CASES) assert.deepEqual(byKey[c.key], c, c.key);
    assert.equal(await page.textContent('#menuNutrientsSummary'), 'Targets missed: 1');
    assert.deepEqual(await seriousViolations(page, '#menuNutrientsPanel'), []);
    // The derived note says how sodium was taken from salt.
    assert.match(await page.getAttribute('#menuNutrientsBody tr[data-key="sodium"] .nutrient-derived', 'title'), /400 mg/);

    // Removing the food without values: every known nutrient is known for all.
    await page.click('#meal-tab-mtLunch');
    await page.locator('#meal-pane-mtLunch button.meal-item-remove').nth(1).click();
    await page.waitForFunction(() => document.querySelector('#menuNutrientsBody tr[data-key="iron"] .nutrient-coverage')
      ?.textContent === 'Known for every food');
    const after = Object.fromEntries((await readRows(page, ['iron', 'sodium'])).map((r) => [r.key, [r.total, r.coverage]]));
    assert.deepEqual(after, { iron: ['9.2 mg', 'Known for every food'], sodium: ['200.0 mg', 'Known for every food'] });
  });
});

// A recipe of 300 g of the first food and 10 g of the second: the second
// lacks iron but is under 5 % of the weight, so the recipe's iron is
// computed from the first alone (13.8 mg over 310 g) and marked partial.
test('a recipe value computed from part of its ingredients is marked as estimated', async () => {
  await suite.scoped(async () => {
    const host = await suite.host({ foods: [RICH, PLAIN], menus: [MENU] });
    assert.equal(await host.call('save_food_extras', RICH.id, RICH_EXTRAS), 'OK');
    const id = await host.call('save_recipe', { name_en: 'Rich bowl', servings: 1,
      ingredients: [{ food_id: RICH.id, grams: 300 }, { food_id: PLAIN.id, grams: 10 }] }, '');
    assert.ok((await host.call('get_food_extras'))[id].partial.includes('iron'));
    const bowl = testMenu('Bowl day', isoDaysAgo(0), { mtLunch: [[testFood(id, 'Rich bowl'), 100]] });
    assert.equal(await host.call('save_menu', bowl, '', true), bowl.name);
    const page = await openHome(suite.browser, host);
    await openEditor(page, bowl.name);
    const rows = Object.fromEntries((await readRows(page, ['iron', 'vitamin_d'])).map((r) => [r.key, r.total]));
    assert.deepEqual(rows, { iron: '4.5 mg (partly estimated)', vitamin_d: '—' });
    assert.match(await page.getAttribute('#menuNutrientsBody tr[data-key="iron"] .nutrient-partial', 'title'), /5 %/);
    // The first food's own values are its own: no mark in the first menu.
    await page.keyboard.press('Escape');
    await page.waitForSelector('#menuModal', { state: 'hidden' });
    await page.locator(`#menusTable tbody tr[data-name="${MENU.name}"]`).dblclick();
    await page.waitForFunction(() => document.querySelector('#menuNutrientsBody tr[data-key="iron"] .nutrient-total')
      ?.textContent === '9.2 mg');
    assert.equal(await page.$('#menuNutrientsBody tr[data-key="iron"] .nutrient-partial'), null);
    assert.deepEqual(page.errors, []);
  });
});

test('stored targets: a maximum passed and a minimum of none', async () => {
  const settings = { nutrient_targets: { vitamin_c: { min: null, max: 90 }, iron: { min: null, max: null } } };
  await withEditor(settings, async (page) => {
    const rows = Object.fromEntries((await readRows(page, ['vitamin_c', 'iron'])).map((r) => [r.key, [r.state, r.target, r.status]]));
    assert.deepEqual(rows, {
      vitamin_c: ['is-above', '≤ 90.0 mg', 'Above the maximum'],
      iron: ['is-none', '—', 'No target'],
    });
  });
});

const field = (key, bound) => `#settingsNutrientTargets input[data-nutrient="${key}"][data-bound="${bound}"]`;

test('Settings: nutrient targets and the currency, refusals on the field, saved with OK and shown in the panel', async () => {
  await withHome({ currency: 'CHF' }, async (page, host) => {
    await openSettings(page);
    // The defaults: min the NRV, sodium at most 2000; the saved currency chosen.
    const shown = {};
    for (const [key, bound] of [['iron', 'min'], ['iron', 'max'], ['sodium', 'min'], ['sodium', 'max']]) {
      shown[`${key}.${bound}`] = await page.inputValue(field(key, bound));
    }
    assert.deepEqual(shown, { 'iron.min': '14', 'iron.max': '', 'sodium.min': '', 'sodium.max': '2000' });
    assert.equal(await page.inputValue('#settingsCurrency'), 'CHF');
    // Offered: the codes the setting accepts, not the browser's own list
    // with its funds, metals and withdrawn codes that a save would refuse.
    const offered = new Set(await page.$$eval('#settingsCurrency option', (os) => os.map((o) => o.value)));
    assert.deepEqual(['XAU', 'XDR', 'BOV', 'XXX', 'DEM', 'HRK'].filter((c) => offered.has(c)), []);
    assert.deepEqual(['EUR', 'XOF', 'XCG', 'ZWG'].filter((c) => !offered.has(c)), []);
    assert.deepEqual(await page.$$eval('#settingsNutrientTargets legend', (ls) => ls.map((l) => l.textContent)),
      ['Vitamins', 'Minerals', 'Fats', 'Other']);
    assert.deepEqual(await seriousViolations(page, '#settingsNutrientTargets'), []);
    // A field is named by its nutrient and its column, and a preview of
    // another language renames both.
    const ironName = () => page.$eval(field('iron', 'min'), (input) => input.getAttribute('aria-labelledby').split(' ')
      .map((id) => document.getElementById(id).textContent).join(' '));
    assert.equal(await ironName(), 'Iron Minimum');
    await page.selectOption('#settingsDisplayLanguage', 'de');
    await page.waitForFunction(() => document.querySelector('#settingsNutrientTargets legend')?.textContent === 'Vitamine');
    assert.equal(await ironName(), 'Eisen Mindestens');
    await page.selectOption('#settingsDisplayLanguage', 'en');
    await page.waitForFunction(() => document.querySelector('#settingsNutrientTargets legend')?.textContent === 'Vitamins');

    // Refused in the page, on the field, nothing written: a minimum above
    // its maximum, then a bound that is no number.
    const before = readSettingsFile(host);
    const refusals = [
      [[['iron', 'min', '20'], ['iron', 'max', '10']], ['iron', 'max'], 'Invalid nutrient target: Iron'],
      [[['iron', 'max', ''], ['vitamin_c', 'min', 'lots']], ['vitamin_c', 'min'], 'Invalid nutrient target: Vitamin C'],
    ];
    for (const [fills, [key, bound], message] of refusals) {
      for (const [k, b, v] of fills) await page.fill(field(k, b), v);
      await page.click('#btnSaveSettings');
      await page.waitForFunction((text) => [...document.querySelectorAll('#toastHost .toast-error')]
        .some((e) => e.textContent === text), message);
      assert.equal(await page.getAttribute(field(key, bound), 'aria-invalid'), 'true', message);
      assert.ok(await page.$eval('#settingsModal', (m) => m.classList.contains('show')));
      assert.deepEqual(readSettingsFile(host), before);
    }
    assert.ok((await toasts(page, 'error')).length >= 1);

    // Iron from 8 mg, vitamin C with no target, in dollars.
    await page.fill(field('iron', 'min'), '8');
    await page.fill(field('vitamin_c', 'min'), '');
    await page.fill(field('vitamin_c', 'max'), '');
    await page.selectOption('#settingsCurrency', 'USD');
    await untilDialog(page, 'settingsModal', 'hidden.bs.modal', () => page.click('#btnSaveSettings'));
    const file = readSettingsFile(host);
    assert.deepEqual(file.nutrient_targets, { iron: { min: 8, max: null }, vitamin_c: { min: null, max: null } });
    assert.equal(file.currency, 'USD');

    // The panel follows: iron (9.2 mg) now meets its target, vitamin C has none.
    await openEditor(page);
    const rows = Object.fromEntries((await readRows(page, ['iron', 'vitamin_c'])).map((r) => [r.key, [r.state, r.target, r.status]]));
    assert.deepEqual(rows, {
      iron: ['is-met', '≥ 8.0 mg', 'Target met'],
      vitamin_c: ['is-none', '—', 'No target'],
    });
  });
});

// The week view: one day's menus together, or the week as a day's average
// over the days that have menus. The clock's Wednesday puts the 14th and
// the 16th in the week shown.
const NOW = new Date(2026, 11, 16, 10, 0, 0);
const WEEK_MENUS = [
  testMenu('Mon rich', '2026-12-14', { mtLunch: [[RICH, 200]] }), // iron 9.2
  testMenu('Wed mixed', '2026-12-16', { mtLunch: [[RICH, 100]], mtDinner: [[PLAIN, 100]] }), // iron 4.6, one food without
];

test('the week view panel: a day, an empty day and the week\'s daily average', async () => {
  await suite.scoped(async () => {
    const host = await suite.host({ foods: [RICH, PLAIN], menus: WEEK_MENUS });
    assert.equal(await host.call('save_food_extras', RICH.id, RICH_EXTRAS), 'OK');
    const page = await openHome(suite.browser, host, { before: (p) => p.clock.install({ time: NOW }) });
    await page.click('#homeTileWeek');
    await page.waitForSelector('#weekNutrientsBody tr.nutrient-row', { state: 'attached' });
    await page.click('#weekNutrientsPanel > summary');
    const dates = await page.$$eval('#weekGrid .week-day', (days) => days.map((d) => d.dataset.date));
    const ironRow = async () => {
      const r = await page.$eval('#weekNutrientsBody tr[data-key="iron"]', (row) => [
        [...row.classList].find((c) => c.startsWith('is-')),
        row.querySelector('.nutrient-total').textContent,
        row.querySelector('.nutrient-coverage').textContent,
      ]);
      return r;
    };
    const cases = [
      // [scope, iron's state, total, coverage]
      ['week', 'is-below', '6.9 mg', '1 of 3 foods without a value'],
      [String(dates.indexOf('2026-12-14')), 'is-below', '9.2 mg', 'Known for every food'],
      [String(dates.indexOf('2026-12-16')), 'is-below', '4.6 mg', '1 of 2 foods without a value'],
      [String(dates.indexOf('2026-12-15')), 'is-unknown', '—', '—'],
    ];
    assert.deepEqual(await seriousViolations(page, '#weekNutrientsPanel'), []);
    for (const [scope, ...expected] of cases) {
      await page.selectOption('#weekNutrientsScope', scope);
      assert.deepEqual(await ironRow(), expected, scope);
    }
    // The choice stays when the week is drawn again (the next week and back).
    await page.click('#btnWeekNext');
    await page.click('#btnWeekPrev');
    assert.equal(await page.inputValue('#weekNutrientsScope'), String(dates.indexOf('2026-12-15')));
    assert.deepEqual(page.errors, []);
  });
});
