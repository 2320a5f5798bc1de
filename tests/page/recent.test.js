// Recent lists: touching, the 120 ms delayed save that sends both lists
// whole, and the one-time move of the old browser-storage lists into the
// settings file.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { newPage, openApp, pauseClock } = require('./lib/browser');

const suite = pageSuite();

// Opens the page with its clock paused after boot; records the bodies of
// save_recent_lists calls in `saves`.
async function openWithClock(host, { init } = {}) {
  const page = await newPage(suite.browser);
  const saves = [];
  page.on('request', (req) => {
    if (req.url().endsWith('/__bridge/save_recent_lists')) saves.push(JSON.parse(req.postData()));
  });
  if (init) await page.addInitScript(init);
  await page.clock.install();
  await openApp(page, host);
  await pauseClock(page);
  return { page, saves };
}

function touch(page, calls) {
  return page.evaluate(async (list) => {
    const recent = await import('./js/recent.js');
    for (const [kind, value] of list) {
      if (kind === 'food') recent.touchRecentFood(value);
      else recent.touchRecentMenu(value);
    }
  }, calls);
}

function lists(page) {
  return page.evaluate(async () => {
    const { page: p } = await import('./js/state.js');
    return [p.recentFoodIds, p.recentMenuNames];
  });
}

// Lets pending fetches reach the host after the clock has fired a save.
const settle = (page) => page.waitForTimeout(300);

test('a burst of touches is saved once, 120 ms after the last one', async () => {
  const host = await suite.host();
  const { page, saves } = await openWithClock(host);
  await settle(page);
  assert.equal(saves.length, 0, 'nothing to save at start');

  await touch(page, [['food', '41'], ['menu', 'Monday']]);
  await page.clock.runFor(100);
  await touch(page, [['food', ' 42 '], ['food', '41'], ['food', '   '], ['menu', '']]);
  await page.clock.runFor(119);
  await settle(page);
  assert.equal(saves.length, 0, 'the delay restarts with every touch');
  await page.clock.runFor(1);
  await settle(page);
  assert.deepEqual(saves, [[['41', '42'], ['Monday']]]);

  const prefs = await host.call('get_ui_preferences');
  assert.deepEqual([prefs.recent_food_ids, prefs.recent_menu_names], [['41', '42'], ['Monday']]);

  // Touching the first entry again keeps the order but still saves.
  await touch(page, [['food', '41']]);
  await page.clock.runFor(120);
  await settle(page);
  assert.equal(saves.length, 2);
  assert.deepEqual(saves[1], [['41', '42'], ['Monday']]);

  // Blank touches schedule nothing.
  await touch(page, [['food', ''], ['menu', '  ']]);
  await page.clock.runFor(500);
  await settle(page);
  assert.equal(saves.length, 2);
  await page.context().close();
});

test('forty entries are kept; the oldest falls off', async () => {
  const host = await suite.host();
  const { page, saves } = await openWithClock(host);
  const ids = Array.from({ length: 41 }, (_, i) => `food-${i + 1}`);
  await touch(page, ids.map((id) => ['food', id]));
  await page.clock.runFor(120);
  await settle(page);
  const [foods] = await lists(page);
  assert.equal(foods.length, 40);
  assert.equal(foods[0], 'food-41');
  assert.ok(!foods.includes('food-1'));
  assert.deepEqual(saves.at(-1)[0], foods);
  await page.context().close();
});

test('a refused save is only logged; the next save sends the lists whole', async () => {
  const host = await suite.host();
  const { page, saves } = await openWithClock(host);
  let refuse = true;
  await page.route('**/__bridge/save_recent_lists', async (route) => {
    if (!refuse) return route.continue();
    refuse = false;
    return route.fulfill({ contentType: 'application/json', body: JSON.stringify({ status: 0, result: 'ERROR:generic:{"detail":"disk full"}' }) });
  });
  await touch(page, [['food', 'a']]);
  await page.clock.runFor(120);
  await settle(page);
  await touch(page, [['menu', 'M']]);
  await page.clock.runFor(120);
  await settle(page);
  assert.deepEqual(saves, [[['a'], []], [['a'], ['M']]]);
  assert.equal(await page.locator('#toastHost .toast-msg').count(), 0, 'no toast for a failed save');
  const prefs = await host.call('get_ui_preferences');
  assert.deepEqual([prefs.recent_food_ids, prefs.recent_menu_names], [['a'], ['M']]);
  await page.context().close();
});

// Seeds the old browser-storage keys before the page's first boot only.
function seedLegacy(values) {
  return {
    content: `if (!localStorage.getItem('seeded-by-test')) {
      localStorage.setItem('seeded-by-test', '1');
      const v = ${JSON.stringify(values)};
      for (const k of Object.keys(v)) localStorage.setItem(k, v[k]);
    }`,
  };
}

const FOOD_IDS = 'VantrelMealPlanner.recentFoodIds';
const MENU_NAMES = 'VantrelMealPlanner.recentMenuNames';
const FOOD_NAMES = 'VantrelMealPlanner.recentFoodNames';

const migrationCases = [
  {
    name: 'empty settings lists take the old lists, saved soon after',
    settings: { recent_food_ids: [], recent_menu_names: [] },
    legacy: { [FOOD_IDS]: '["7"," 8 ","",null,"7","9"]', [MENU_NAMES]: '["Lunch"]', [FOOD_NAMES]: '["Apple"]' },
    expected: [['7', '8', '9'], ['Lunch']],
    saved: true,
  },
  {
    name: 'only the empty list is taken from the old storage',
    settings: { recent_food_ids: ['1'], recent_menu_names: [] },
    legacy: { [FOOD_IDS]: '["7"]', [MENU_NAMES]: '["Lunch"]' },
    expected: [['1'], ['Lunch']],
    saved: true,
  },
  {
    name: 'lists in the settings win and nothing is saved',
    settings: { recent_food_ids: ['1'], recent_menu_names: ['Dinner'] },
    legacy: { [FOOD_IDS]: '["7"]', [MENU_NAMES]: '["Lunch"]', [FOOD_NAMES]: '["Apple"]' },
    expected: [['1'], ['Dinner']],
    saved: false,
  },
  {
    name: 'unreadable old values count as empty',
    settings: {},
    legacy: { [FOOD_IDS]: 'not json', [MENU_NAMES]: '{"a":1}' },
    expected: [[], []],
    saved: false,
  },
];

for (const c of migrationCases) {
  test(`first start: ${c.name}`, async () => {
    const host = await suite.host({ settings: c.settings });
    const { page, saves } = await openWithClock(host, { init: seedLegacy(c.legacy) });
    assert.deepEqual(await lists(page), c.expected);
    await page.clock.runFor(120);
    await settle(page);
    assert.deepEqual(saves, c.saved ? [c.expected] : []);
    if (c.saved) {
      const prefs = await host.call('get_ui_preferences');
      assert.deepEqual([prefs.recent_food_ids, prefs.recent_menu_names], c.expected);
    }
    const storage = await page.evaluate((keys) => keys.map((k) => localStorage.getItem(k)), [FOOD_IDS, MENU_NAMES, FOOD_NAMES]);
    assert.deepEqual(storage, [c.legacy[FOOD_IDS] ?? null, c.legacy[MENU_NAMES] ?? null, null],
      'the old id and menu keys stay; the old food-names key is removed');
    await page.context().close();
  });
}
