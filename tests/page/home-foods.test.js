// Home dashboard, recent foods panel and tiles: which foods show (only those
// in the recent list, in the catalog and visible for the working nations,
// at most eight), the Foods and Setup status lines, and where each button
// and entry leads.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const fs = require('node:fs');
const path = require('node:path');
const { SETTINGS_FILE } = require('./lib/host');
const { EDITOR_TIMEOUT_MS, testFood, openHome, readHome, readView } = require('./lib/home-fixture');

const HOME_APPLE = testFood('home-apple', 'Home apple', { kcal: 52.5, validated: true, nation_codes: ['380'] });
const FAR_FOOD = testFood('home-far', 'Far food', { kcal: 10, validated: true, nation_codes: ['392'] });

const suite = pageSuite();
let host;
let catalog;
suite.before(async () => {
  host = await suite.host({ foods: [HOME_APPLE, FAR_FOOD] });
  catalog = await host.call('get_foods');
});

function writeSettings(settings) {
  fs.writeFileSync(path.join(host.dir, SETTINGS_FILE), JSON.stringify({ language_prompt_done: true, ...settings }));
}

// The visibility rule, stated plainly for the expectations.
function visible(food, nations) {
  const codes = food.nation_codes || [];
  return codes.length === 0 || nations.length === 0 || codes.some((c) => nations.includes(c));
}

// The number of foods the Foods status counts, and of those validated.
function foodCounts(nations) {
  const shown = catalog.filter((f) => visible(f, nations));
  return { count: shown.length, validated: shown.filter((f) => f.validated === true).length };
}

function foodsStatus(nations) {
  const { count, validated } = foodCounts(nations);
  return `${count} ${count === 1 ? 'food' : 'foods'} · ${validated} validated`;
}

// Answers get_app_settings with working nations the settings file cannot
// hold (the native side never answers an empty list from it).
function withNations(codes) {
  return (page) => page.route('**/__bridge/get_app_settings', async (route) => {
    const answer = await (await route.fetch()).json();
    answer.result.working_nation_codes = codes;
    await route.fulfill({ contentType: 'application/json', body: JSON.stringify(answer) });
  });
}

test('recent foods: only known foods visible for the working nations, eight at most, in recent order', async () => {
  const outside = catalog.filter((f) => !visible(f, ['380']));
  const inside = catalog.filter((f) => visible(f, ['380']) && f.id !== HOME_APPLE.id);
  assert.ok(outside.length > 1 && inside.length > 8, 'the starter catalog has foods on both sides');
  const recent = [outside[0].id, HOME_APPLE.id, 'no-such-food', FAR_FOOD.id, ...inside.slice(0, 8).map((f) => f.id), outside[1].id];
  writeSettings({ working_nation_codes: ['380'], recent_food_ids: recent });
  const page = await openHome(suite.browser, host);
  const home = await readHome(page);
  const expected = [HOME_APPLE, ...inside.slice(0, 7)].map((f) => ({
    kind: 'food', tag: 'BUTTON', id: f.id, name: f.display_name || f.name_en, kcal: `${Number(f.kcal).toFixed(0)} kcal`, dot: true,
  }));
  assert.equal(home.foods[0].kcal, '53 kcal');
  assert.equal(home.foods[0].name, 'Home apple');
  assert.deepEqual(home.foods, expected);
  assert.equal(home.foodsMeta, foodsStatus(['380']));
  assert.match(home.foodsMeta, / · 1 validated$/);

  // Opening one: selected, first in the recent foods, the foods panel and
  // the editor on it.
  await page.click(`#homeFoodsList .home-food-row[data-id="${inside[2].id}"]`);
  await page.waitForSelector('#foodModal.show', { timeout: EDITOR_TIMEOUT_MS });
  const view = await readView(page);
  assert.deepEqual([view.view, view.focus, view.selectedFood, view.recentFoods[0], view.recentFoods.length],
    ['workspace', 'foods', inside[2].id, inside[2].id, recent.length]);
  assert.equal(await page.inputValue('#foodName'), inside[2].name_en);
  assert.equal(await page.locator(`#foodsTable tr.table-active`).count(), 1, 'the foods table shows the selection');
  assert.deepEqual(page.errors, []);
});

test('no recent food to show: the empty note', async () => {
  writeSettings({ working_nation_codes: ['380'], recent_food_ids: [FAR_FOOD.id, 'no-such-food'] });
  const page = await openHome(suite.browser, host);
  const home = await readHome(page);
  assert.deepEqual(home.foods, [{ kind: 'home-empty', text: 'No recent foods. Add one from the catalog.' }]);
});

// `language` is the label the Setup status must start with; `count` the
// number of working nations it names (0: all nations). The texts around
// them come from the catalog of the case's display language.
const statusCases = [
  { name: 'three working nations', settings: { working_nation_codes: ['380', '250', '276'] }, nations: ['380', '250', '276'], language: 'Automatic (system)', count: 3, english: 'Automatic (system) · 3 nations' },
  { name: 'no working nations', settings: {}, before: withNations([]), nations: [], language: 'Automatic (system)', count: 0, english: 'Automatic (system) · all nations' },
  { name: 'a language among the options', settings: { display_language: 'en', working_nation_codes: ['380'] }, nations: ['380'], language: 'English', count: 1 },
  {
    name: 'a language missing from the options shows its code',
    settings: { display_language: 'it', working_nation_codes: ['380'] },
    before: (page) => page.route('**/__bridge/get_display_language_options', (route) => route.fulfill({
      contentType: 'application/json', body: JSON.stringify({ status: 0, result: [{ value: 'auto', label: 'Automatic (system)' }] }),
    })),
    nations: ['380'],
    language: 'IT',
    count: 1,
  },
];

const fill = (text, vars) => Object.entries(vars).reduce((s, [k, v]) => s.split(`{${k}}`).join(String(v)), text);

// A counted text of catalog `strings` (language `language`) for `count`:
// the form of the count's plural category, filled in.
const counted = (strings, language, base, count, vars = {}) =>
  fill(strings[`${base}.${new Intl.PluralRules(language).select(count)}`], { count, ...vars });

// The Foods status for the working `nations` as the catalog spells it.
function countedFoodsStatus(strings, language, nations) {
  const { count, validated } = foodCounts(nations);
  return counted(strings, language, 'home.foodsStat', count,
    { validated: counted(strings, language, 'home.validatedCount', validated) });
}

test('Foods and Setup status lines', async () => {
  for (const c of statusCases) {
    const strings = await host.call('get_ui_strings', c.settings.display_language || 'en', 'en');
    // The count's form follows the catalog language's plural rules.
    const form = `home.nationsCount.${new Intl.PluralRules(c.settings.display_language || 'en').select(c.count)}`;
    const nations = c.count > 0 ? fill(strings[form], { count: c.count }) : strings['home.nationsAll'];
    writeSettings(c.settings);
    const page = await openHome(suite.browser, host, { before: c.before });
    const home = await readHome(page);
    assert.equal(home.setupMeta, fill(strings['home.setupStat'], { language: c.language, nations }), c.name);
    if (c.english) assert.equal(home.setupMeta, c.english, c.name);
    assert.equal(home.foodsMeta, countedFoodsStatus(strings, c.settings.display_language || 'en', c.nations), c.name);
    await page.context().close();
  }
});

test('in another language every dashboard text comes from its catalog', async () => {
  const de = await host.call('get_ui_strings', 'de', 'en');
  writeSettings({ display_language: 'de', working_nation_codes: ['380', '250'], recent_food_ids: [HOME_APPLE.id] });
  const page = await openHome(suite.browser, host);
  const home = await readHome(page);
  const nations = fill(de['home.nationsCount'], { count: 2 });
  assert.equal(home.setupMeta, fill(de['home.setupStat'], { language: 'Deutsch', nations }));
  assert.equal(home.foodsMeta, countedFoodsStatus(de, 'de', ['380', '250']));
  assert.deepEqual(home.menus, [{ kind: 'home-empty', text: de['home.recentMenus.empty'] }]);
});

const buttonCases = [
  { button: '#homeTileFoods', focus: 'foods', editor: null },
  { button: '#homeTileMenus', focus: 'menus', editor: null },
  { button: '#homeBtnViewAllFoods', focus: 'foods', editor: null },
  { button: '#homeBtnNewFood', focus: 'foods', editor: ['#foodModal', '#foodModalTitle', 'Add Food'] },
  { button: '#homeBtnNewMenu', focus: 'menus', editor: ['#menuModal', '#menuModalTitle', 'New Menu'] },
];

test('tiles and panel buttons lead to the workspace and the editors', async () => {
  writeSettings({ working_nation_codes: ['380'] });
  const page = await openHome(suite.browser, host);
  for (const c of buttonCases) {
    await page.click(c.button);
    if (c.editor) {
      await page.waitForSelector(`${c.editor[0]}.show`, { timeout: EDITOR_TIMEOUT_MS });
      assert.equal(await page.textContent(c.editor[1]), c.editor[2], c.button);
    }
    const view = await readView(page);
    assert.deepEqual([view.view, view.focus, view.homeHidden], ['workspace', c.focus, true], c.button);
    if (c.editor) {
      await page.keyboard.press('Escape');
      await page.waitForFunction((id) => !document.querySelector(id).classList.contains('show'), c.editor[0]);
    }
    await page.click('#btnBackHome');
  }
  await page.click('#homeTileSetup');
  await page.waitForSelector('#settingsModal.show', { timeout: EDITOR_TIMEOUT_MS });
  assert.equal((await readView(page)).view, 'home');
  assert.deepEqual(page.errors, []);
});
