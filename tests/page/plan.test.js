// "Plan…" in the week view: the dialog's request (range, shares, mode, the
// diet of the settings), the busy state while it plans, the proposal as a
// week with totals against the targets, the request's refusals as error
// toasts, locked items kept through planning a meal, a day or the week
// again, and Accept with its Undo, which removes the planned menus and
// nothing else. The planner works on the starter catalog. In the menu
// editor: "Save meal as…" and "Add saved meal".

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { openWeekView, testFood, testMenu } = require('./lib/home-fixture');
const { toasts, recordCalls } = require('./lib/menus');

const suite = pageSuite();

// Wednesday 16 December 2026; in English the week shown runs Sunday 13 to
// Saturday 19.
const NOW = new Date(2026, 11, 16, 10, 0, 0);
const WEEK = ['2026-12-13', '2026-12-14', '2026-12-15', '2026-12-16', '2026-12-17', '2026-12-18', '2026-12-19'];
const PLAN_TIMEOUT_MS = 20000;

const OWN = testFood('pl-1', 'Own soup', { kcal: 60, vegetarian: true });
const BREAD = testFood('pl-2', 'Own bread', { kcal: 250, vegetarian: true });
const KEPT = testMenu('Kept dinner', '2026-12-14', { mtDinner: [[OWN, 300]] });

async function withPlanner({ settings = {}, menus = [] } = {}, fn) {
  return suite.scoped(async () => {
    const host = await suite.host({ foods: [OWN, BREAD], menus, settings: { display_language: 'en', daily_targets: { kcal: 2000 }, ...settings } });
    const page = await openWeekView(suite.browser, host, NOW);
    await fn(page, host);
    assert.deepEqual(page.errors, []);
  });
}

async function openPlanDialog(page, selector = '#btnWeekPlan') {
  await page.click(selector);
  await page.waitForSelector('#planModal.show');
}

// Runs Plan (or another button that plans) and waits for the proposal.
async function plan(page, selector = '#btnPlanRun') {
  const answered = page.waitForResponse((r) => r.url().endsWith('/__bridge/plan_menus'), { timeout: PLAN_TIMEOUT_MS });
  await page.click(selector);
  await answered;
  await page.waitForFunction(() => document.getElementById('planResult').getAttribute('aria-busy') === 'false');
}

// The proposal as shown: per day its meals' items and its totals.
function readProposal(page) {
  return page.$$eval('#planResult .plan-day', (days) => days.map((d) => ({
    date: d.dataset.date,
    meals: Object.fromEntries([...d.querySelectorAll('.plan-meal')].map((m) => [m.dataset.meal,
      [...m.querySelectorAll('.plan-item')].map((i) => ({
        id: i.dataset.foodId,
        grams: i.dataset.grams,
        name: i.querySelector('.plan-item-name').textContent,
        locked: i.querySelector('.plan-lock-item').getAttribute('aria-pressed') === 'true',
      }))])),
    totals: Object.fromEntries([...d.querySelectorAll('.plan-total')].map((e) => [e.dataset.key, e.querySelector('.plan-total-value').textContent])),
    cost: d.querySelector('.plan-day-cost').textContent,
  })));
}

test('the dialog plans the week shown: every day has meals, totals against the targets and a cost', async () => {
  await withPlanner({ settings: { diet: 'vegetarian' } }, async (page) => {
    const calls = recordCalls(page, 'plan_menus');
    await openPlanDialog(page);
    assert.deepEqual([await page.inputValue('#planFrom'), await page.inputValue('#planTo')], [WEEK[0], WEEK[6]]);
    assert.equal(await page.inputValue('#planDiet'), 'vegetarian');
    assert.equal(await page.inputValue('#planMode'), 'balanced');
    await page.selectOption('#planExclude', 'pl-1');
    await plan(page);

    const [request] = calls[0];
    assert.deepEqual(request.meals, { mtBreakfast: 0.25, mtLunch: 0.35, mtAfternoonSnack: 0.1, mtDinner: 0.3 });
    assert.deepEqual([request.from, request.to, request.mode, request.diet, request.tolerance, request.exclude, request.seed],
      [WEEK[0], WEEK[6], 'balanced', 'vegetarian', 0.05, ['pl-1'], 1]);

    const days = await readProposal(page);
    assert.deepEqual(days.map((d) => d.date), WEEK);
    for (const day of days) {
      const items = Object.values(day.meals).flat();
      assert.ok(items.length > 0, day.date);
      // Names from the catalog, never the bare id; the excluded food is not used.
      for (const item of items) assert.notEqual(item.name, item.id, `${day.date} ${item.id}`);
      assert.ok(!items.some((i) => i.id === 'pl-1'), day.date);
      assert.match(day.totals.kcal, /^[\d,]+ \/ 2000 ± 5 %$/, day.date);
      assert.match(day.totals.total_fat, /^[\d,.]+ \/ \d+ g$/, day.date);
      assert.match(day.cost, /^Cost: [\d,.]+$/, day.date);
    }
    assert.match(await page.textContent('#planResult .plan-total-cost'), /^Total cost: [\d,.]+$/);

    // The cheapest plan takes only foods with a price, and the starter
    // catalog has none: the misses are listed with the planner's reasons.
    await page.selectOption('#planMode', 'cheapest');
    await page.fill('#planTolerance', '10');
    await plan(page);
    assert.deepEqual([calls[1][0].mode, calls[1][0].tolerance], ['cheapest', 0.1]);
    const unmet = await page.$$eval('.plan-unmet-entry', (l) => l.map((e) => [e.dataset.date, e.textContent]));
    assert.ok(unmet.length > 0);
    for (const [date, line] of unmet) {
      assert.ok(WEEK.includes(date), date);
      assert.match(line, /^\w+, \w+ \d+, 2026 · [^:]+: .*price/, line);
    }
    assert.match((await readProposal(page))[0].totals.kcal, /^[\d,]+ \/ 2000 ± 10 %$/);
  });
});

test('a request the planner refuses, or one without meals, shows an error toast and no proposal', async () => {
  const cases = [
    ['to before from', async (page) => { await page.fill('#planTo', '2026-12-01'); }, /^The plan request cannot be read: /, 1],
    ['no meal has a share', async (page) => {
      for (const code of ['mtBreakfast', 'mtLunch', 'mtAfternoonSnack', 'mtDinner']) await page.fill(`#planShare-${code}`, '0');
    }, /^Give at least one meal a share$/, 0],
  ];
  for (const [name, change, message, callCount] of cases) {
    await withPlanner({}, async (page) => {
      const calls = recordCalls(page, 'plan_menus');
      await openPlanDialog(page);
      await change(page);
      await page.click('#btnPlanRun');
      await page.waitForFunction(() => window.toastLog.some((e) => e.classes.includes('toast-error')));
      const errors = (await toasts(page)).filter((e) => e.classes.includes('toast-error'));
      assert.equal(errors.length, 1, name);
      assert.match(errors[0].text, message, name);
      assert.equal(calls.length, callCount, name);
      assert.equal(await page.$$eval('#planResult .plan-day', (d) => d.length), 0, name);
      assert.ok(await page.isHidden('#btnPlanAccept'), name);
    });
  }
});

test('"Plan…" on an empty day plans that day alone', async () => {
  await withPlanner({ menus: [KEPT] }, async (page) => {
    // The day with a menu offers no Plan…; an empty one does.
    assert.equal(await page.$$eval('#weekGrid .week-day[data-date="2026-12-14"] .week-plan-day', (b) => b.length), 0);
    await openPlanDialog(page, '#weekGrid .week-day[data-date="2026-12-17"] .week-plan-day');
    assert.deepEqual([await page.inputValue('#planFrom'), await page.inputValue('#planTo')], ['2026-12-17', '2026-12-17']);
    await plan(page);
    assert.deepEqual((await readProposal(page)).map((d) => d.date), ['2026-12-17']);
  });
});

// A kept dinner of 5,000 kcal: no plan of that day stays within 2,100 kcal.
const FEAST = testMenu('Feast', '2026-12-14', { mtDinner: [[BREAD, 2000]] });

// The unmet reason of `date` and `key`, as shown after the date and the label.
function unmetReason(page, date, key) {
  return page.$eval(`.plan-unmet-entry[data-date="${date}"][data-key="${key}"]`, (e) => e.textContent.split(': ').slice(1).join(': '));
}

test('an unmet reason shows in the display language with its numbers the locale’s way; an unknown shape shows the English reason', async () => {
  await withPlanner({ settings: { display_language: 'de' }, menus: [FEAST] }, async (page) => {
    await openPlanDialog(page);
    await page.fill('#planFrom', '2026-12-14');
    await page.fill('#planTo', '2026-12-14');
    await plan(page);
    assert.equal(await unmetReason(page, '2026-12-14', 'kcal'), 'die behaltenen und gesperrten Einträge allein ergeben 5.000 kcal am Tag');

    // A shape this page does not know keeps the planner's English sentence.
    await page.route('**/__bridge/plan_menus', async (route) => {
      const response = await route.fetch();
      const answer = await response.json();
      for (const entry of answer.result.unmet) entry.reason_id = 'some_later_shape';
      await route.fulfill({ response, json: answer });
    });
    await plan(page);
    assert.equal(await unmetReason(page, '2026-12-14', 'kcal'), 'the kept and locked items alone give 5,000 kcal a day');
  });
});

// The first item of the first day's lunch, as shown.
const lunchOf = (days, date) => days.find((d) => d.date === date).meals.mtLunch;
const itemSelector = (date, meal, index) => `#planResult .plan-day[data-date="${date}"] .plan-meal[data-meal="${meal}"] .plan-item:nth-child(${index + 1})`;

test('a locked item stays, locked, when the week, its day or its meal is planned again', async () => {
  const day = WEEK[2];
  const cases = [
    ['the week', '#btnPlanAgain', [WEEK[0], WEEK[6]]],
    ['its day', `#planResult .plan-day[data-date="${day}"] .plan-regenerate-day`, [day, day]],
    ['its meal', `#planResult .plan-day[data-date="${day}"] .plan-meal[data-meal="mtLunch"] .plan-regenerate-meal`, [day, day]],
  ];
  await withPlanner({}, async (page) => {
    const calls = recordCalls(page, 'plan_menus');
    await openPlanDialog(page);
    await plan(page);
    let seed = 1;
    for (const [name, again, range] of cases) {
      const before = await readProposal(page);
      const locked = lunchOf(before, day)[0];
      if (!locked.locked) await page.click(`${itemSelector(day, 'mtLunch', 0)} .plan-lock-item`);
      assert.equal(await page.getAttribute(`${itemSelector(day, 'mtLunch', 0)} .plan-lock-item`, 'aria-pressed'), 'true', name);
      await plan(page, again);
      seed += 1;
      const [request] = calls.at(-1);
      assert.deepEqual([request.from, request.to, request.seed], [...range, seed], name);
      assert.ok(request.lock.some((l) => l.date === day && l.meal === 'mtLunch' && l.food_id === locked.id && String(l.grams) === locked.grams), name);

      const after = await readProposal(page);
      assert.deepEqual(after.map((d) => d.date), WEEK, name);
      const kept = lunchOf(after, day).filter((i) => i.id === locked.id && i.grams === locked.grams);
      assert.equal(kept.length, 1, name);
      assert.ok(kept[0].locked, name);
      // Days outside the range planned again are left as they were.
      for (const other of before.filter((d) => d.date < range[0] || d.date > range[1])) {
        assert.deepEqual(after.find((d) => d.date === other.date), other, `${name} ${other.date}`);
      }
      // A meal planned again leaves the day's other meals as they were.
      if (name === 'its meal') {
        for (const [meal, items] of Object.entries(before.find((d) => d.date === day).meals)) {
          if (meal !== 'mtLunch') assert.deepEqual(after.find((d) => d.date === day).meals[meal].map((i) => [i.id, i.grams]), items.map((i) => [i.id, i.grams]), `${name} ${meal}`);
        }
      }
    }
  });
});

test('locking a whole meal locks each of its items and keeps them all through a new day', async () => {
  const day = WEEK[4];
  await withPlanner({}, async (page) => {
    await openPlanDialog(page);
    await plan(page);
    const toggle = `#planResult .plan-day[data-date="${day}"] .plan-meal[data-meal="mtDinner"] .plan-lock-meal`;
    assert.equal(await page.getAttribute(toggle, 'aria-pressed'), 'false');
    assert.match(await page.getAttribute(toggle, 'aria-label'), /^Lock all of Dinner$/);
    await page.click(toggle);
    const dinner = (await readProposal(page)).find((d) => d.date === day).meals.mtDinner;
    assert.ok(dinner.length > 0 && dinner.every((i) => i.locked));
    await plan(page, `#planResult .plan-day[data-date="${day}"] .plan-regenerate-day`);
    const again = (await readProposal(page)).find((d) => d.date === day).meals.mtDinner;
    for (const item of dinner) assert.ok(again.some((i) => i.id === item.id && i.grams === item.grams && i.locked), item.id);
    assert.equal(await page.getAttribute(toggle, 'aria-pressed'), 'true');
    // A second press unlocks the meal.
    await page.click(toggle);
    assert.ok((await readProposal(page)).find((d) => d.date === day).meals.mtDinner.every((i) => !i.locked));
  });
});

test('Accept writes one menu a day; Undo removes exactly those menus in one step', async () => {
  const range = ['2026-12-14', '2026-12-15'];
  await withPlanner({ menus: [KEPT] }, async (page, host) => {
    await openPlanDialog(page);
    await page.fill('#planFrom', range[0]);
    await page.fill('#planTo', range[1]);
    await plan(page);
    const answered = page.waitForResponse((r) => r.url().endsWith('/__bridge/accept_plan'));
    await page.click('#btnPlanAccept');
    const written = (await (await answered).json()).result;
    assert.equal(written.length, 2);
    await page.waitForSelector('#planModal', { state: 'hidden' });

    const menusOn = async () => Object.fromEntries(await Promise.all(range.map(async (date) => [date,
      (await page.$$eval(`#weekGrid .week-day[data-date="${date}"] .week-menu`, (m) => m.map((e) => e.dataset.name))).sort()])));
    await page.waitForFunction((names) => names.every((n) => document.querySelector(`#weekGrid .week-menu[data-name="${CSS.escape(n)}"]`)), written);
    const shown = await menusOn();
    assert.deepEqual(Object.values(shown).flat().sort(), [...written, 'Kept dinner'].sort());
    assert.ok(shown[range[0]].includes('Kept dinner'));
    const stored = (await host.call('get_menus')).map((m) => m.name);
    for (const name of written) assert.ok(stored.includes(name), name);

    const toast = page.locator('.toast-msg', { hasText: '2 menus written' });
    await toast.waitFor();
    const deletes = recordCalls(page, 'delete_menu');
    await toast.locator('button', { hasText: 'Undo' }).click();
    await page.waitForFunction(() => window.toastLog.some((e) => e.text === '2 planned menus removed'));
    assert.deepEqual(deletes.map(([name]) => name).sort(), [...written].sort());
    assert.deepEqual(await menusOn(), { [range[0]]: ['Kept dinner'], [range[1]]: [] });
    const left = (await host.call('get_menus')).map((m) => m.name);
    assert.ok(left.includes('Kept dinner'));
    for (const name of written) assert.ok(!left.includes(name), name);
    assert.equal(await toast.count(), 0);
  });
});

// The menu editor on menu `name`, opened from the week view.
async function openEditorOn(page, name) {
  await page.click(`#weekGrid .week-menu[data-name="${name}"] .week-menu-name`);
  await page.waitForSelector('#menuModal.show');
}

const mealRowsOf = (page, code) => page.$$eval(`#meal-pane-${code} tr.meal-item-row`, (rows) => rows.map((r) => [
  r.querySelector('.meal-item-name').textContent, r.querySelector('input.table-inline-input').value]));

test('"Save meal as…" keeps the shown meal under a name for its meal type; a blank or taken name is refused', async () => {
  const cases = [
    ['a new name', 'Soup dinner', null],
    ['a blank name', '   ', /^Name is required$/],
    ['a taken name', 'Taken', /^A saved meal is already called Taken$/],
  ];
  for (const [label, name, refusal] of cases) {
    await withPlanner({ menus: [KEPT] }, async (page, host) => {
      assert.equal(await host.call('save_saved_meal', { name: 'Taken', meal_type: 'mtLunch', items: [{ food_id: 'pl-2', grams: 50 }] }, ''), 'OK');
      await openEditorOn(page, 'Kept dinner');
      await page.click('#meal-tab-mtDinner');
      await page.click('#btnSaveMealAs');
      assert.equal(await page.textContent('#savedMealType'), 'Meal type: Dinner', label);
      await page.fill('#savedMealName', name);
      await page.click('#btnSavedMealSave');
      await page.waitForFunction(() => window.toastLog.length > 0);
      const [shown] = await toasts(page);
      const stored = await host.call('get_saved_meals');
      if (refusal) {
        assert.match(shown.text, refusal, label);
        assert.ok(shown.classes.includes('toast-error'), label);
        assert.deepEqual(stored.map((m) => m.name), ['Taken'], label);
        assert.ok(await page.isVisible('#savedMealSaveForm'), label);
      } else {
        assert.equal(shown.text, 'Saved meal “Soup dinner” saved', label);
        assert.deepEqual(stored.find((m) => m.name === name), { name, meal_type: 'mtDinner', items: [{ food_id: 'pl-1', grams: 300 }] }, label);
        assert.ok(await page.isHidden('#savedMealSaveForm'), label);
        // The new meal is offered at once, first on the Dinner tab.
        assert.deepEqual(await page.$$eval('#savedMealChoice option', (o) => o.map((e) => e.textContent)), ['Soup dinner', 'Taken (Lunch)'], label);
      }
    });
  }
});

test('"Add saved meal" appends all its items to the shown meal, and one Undo takes them all away', async () => {
  await withPlanner({ menus: [KEPT] }, async (page, host) => {
    const meal = { name: 'Bread and soup', meal_type: 'mtLunch', items: [{ food_id: 'pl-2', grams: 80 }, { food_id: 'pl-1', grams: 250 }] };
    assert.equal(await host.call('save_saved_meal', meal, ''), 'OK');
    await openEditorOn(page, 'Kept dinner');
    await page.click('#meal-tab-mtLunch');
    assert.deepEqual(await mealRowsOf(page, 'mtLunch'), []);
    await page.selectOption('#savedMealChoice', 'Bread and soup');
    await page.click('#btnAddSavedMeal');
    assert.deepEqual(await mealRowsOf(page, 'mtLunch'), [['Own bread', '80'], ['Own soup', '250']]);
    // The dinner is untouched.
    assert.deepEqual(await mealRowsOf(page, 'mtDinner'), [['Own soup', '300']]);
    await page.click('#btnUndoMenu');
    assert.deepEqual(await mealRowsOf(page, 'mtLunch'), []);
    assert.deepEqual(await mealRowsOf(page, 'mtDinner'), [['Own soup', '300']]);
  });
});

test('while the planner runs the dialog is busy: Plan is disabled, the status says so, a second click plans nothing', async () => {
  await withPlanner({}, async (page) => {
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await page.route('**/__bridge/plan_menus', async (route) => {
      await held;
      await route.continue();
    });
    const calls = recordCalls(page, 'plan_menus');
    await openPlanDialog(page);
    await page.click('#btnPlanRun');
    await page.waitForFunction(() => document.getElementById('planResult').getAttribute('aria-busy') === 'true');
    assert.equal(await page.textContent('#planStatus'), 'Planning…');
    assert.ok(await page.isDisabled('#btnPlanRun'));
    await page.click('#btnPlanRun', { force: true });
    release();
    await page.waitForSelector('#planResult .plan-day');
    assert.equal(calls.length, 1);
    assert.equal(await page.textContent('#planStatus'), '');
    assert.ok(await page.isEnabled('#btnPlanRun'));
    assert.ok(await page.isEnabled('#btnPlanAccept'));
  });
});
