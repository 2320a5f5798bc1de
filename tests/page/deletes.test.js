// A delete that does not happen is reported and changes nothing: the food
// or menu keeps its row, its selection and its file. Two ways it fails: a
// file of the item cannot be removed (a folder stands under one of its file
// names, which no one can unlink, root included), and the call itself is
// refused by the native side.
//
// Before a food is deleted, its question says what uses it (menus and
// recipes, counted in the display language's plural forms); a food nothing
// uses keeps the plain question.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const { foodsDir } = require('./lib/foods-fixture');
const { SETTINGS_FILE } = require('./lib/host');
const { openFoods } = require('./lib/foods-page');
const { openMenusPanel, FIXTURE_MENU, menuData } = require('./lib/menus');

const suite = pageSuite();

const REFUSAL = 'argument 1: expected a text';

// Food 7 lives in Rice_7.xml; a folder Aaa_7.xml holds a second name of
// it, which the delete meets first.
async function foodHost() {
  const host = await suite.host({ foodFiles: [{ id: '7', names: { EN: 'Rice' }, kcal: 130 }, { id: '8', names: { EN: 'Bread' }, kcal: 265 }] });
  const block = path.join(foodsDir(host), 'Aaa_7.xml');
  return { host, kept: path.join(foodsDir(host), 'Rice_7.xml'), block };
}

// The fixture menu moved to its legacy name "<name>.xml", and a folder put
// under its usual name "<stem>_<first 8 hex digits of the SHA-256 of the
// name>.xml".
async function menuHost() {
  const host = await suite.host(menuData());
  const dir = path.join(host.dir, 'Menus');
  const fingerprint = crypto.createHash('sha256').update(FIXTURE_MENU.name.trim()).digest('hex').slice(0, 8);
  const usual = fs.readdirSync(dir).filter((name) => name.endsWith(`_${fingerprint}.xml`));
  assert.equal(usual.length, 1, `one file of the menu under its usual name in ${fs.readdirSync(dir)}`);
  const kept = path.join(dir, `${FIXTURE_MENU.name}.xml`);
  fs.renameSync(path.join(dir, usual[0]), kept);
  return { host, kept, block: path.join(dir, usual[0]) };
}

const ITEMS = [
  {
    what: 'food',
    start: foodHost,
    open: (host) => openFoods(suite.browser, host),
    row: '#foodsTable tbody tr[data-id="7"]',
    button: '#btnDeleteFood',
    call: 'delete_food',
    selected: (state) => state.selectedFoodId,
    key: '7',
    listed: async (host) => (await host.call('get_foods')).some((f) => f.id === '7'),
  },
  {
    what: 'menu',
    start: menuHost,
    open: (host) => openMenusPanel(suite.browser, host),
    row: `#menusTable tbody tr[data-name="${FIXTURE_MENU.name}"]`,
    button: '#btnDeleteMenu',
    call: 'delete_menu',
    selected: (state) => state.selectedMenuName,
    key: FIXTURE_MENU.name,
    listed: async (host) => (await host.call('get_menus')).some((m) => m.name === FIXTURE_MENU.name),
  },
];

// onDisk(setup) runs before the page opens, onPage(page, item) after.
const WAYS = [
  {
    how: 'a file of it cannot be removed',
    onDisk: (setup) => fs.mkdirSync(setup.block),
    onPage: async () => {},
    message: (setup) => `remove ${fs.realpathSync(setup.block)}: Is a directory`,
  },
  {
    how: 'the native side refuses the call',
    onDisk: () => {},
    onPage: (page, item) => page.route(`**/__bridge/${item.call}`,
      (route) => route.fulfill({ json: { status: -1, error: REFUSAL } })),
    message: () => REFUSAL,
  },
];

for (const item of ITEMS) {
  for (const way of WAYS) {
    test(`a ${item.what} delete fails when ${way.how}: the error is shown and the ${item.what} stays`, async () => {
      const setup = await item.start();
      const { host } = setup;
      way.onDisk(setup);
      const page = await item.open(host);
      await way.onPage(page, item);
      await page.locator(item.row).click();
      await page.click(item.button);
      await page.waitForFunction(() => document.getElementById('confirmModal').contains(document.activeElement));
      const answered = page.waitForResponse((r) => r.url().endsWith(`/__bridge/${item.call}`));
      await page.click('#btnConfirmOk');
      await answered;

      const error = page.locator('#toastHost .toast-msg.toast-error');
      await error.waitFor();
      assert.deepEqual(await error.allTextContents(), [way.message(setup)]);
      assert.deepEqual(await page.locator('#toastHost .toast-msg.toast-success').allTextContents(), []);
      assert.equal(await page.locator(item.row).count(), 1, 'the row stays');
      assert.ok(await page.locator(item.row).evaluate((tr) => tr.classList.contains('table-active')), 'and stays selected');
      assert.equal(item.selected(await page.evaluate(async () => (await import('./js/state.js')).state)), item.key);
      assert.ok(await page.isEnabled(item.button));
      assert.ok(fs.statSync(setup.kept).isFile(), 'the file of the item is still there');
      assert.ok(await item.listed(host), 'the native side still lists it');
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
}

// Tofu (7) is in three menus and one recipe; Bread (8) in none.
async function usageHost() {
  const host = await suite.host({
    foodFiles: [{ id: '7', names: { EN: 'Tofu' }, kcal: 144 }, { id: '8', names: { EN: 'Bread' }, kcal: 265 }],
    menus: ['Monday', 'Tuesday', 'Wednesday'].map((name, i) => ({
      name, date: `2026-03-0${i + 2}`, meals: { mtBreakfast: [{ food_id: '7', quantity: 100 }] }, foods: [],
    })),
  });
  await host.call('save_recipe', { name_en: 'Tofu bowl', servings: 2, ingredients: [{ food_id: '7', grams: 200 }] }, '');
  return host;
}

// The delete question shown for food `id`; the dialog is then cancelled.
async function deleteQuestion(page, id) {
  await page.locator(`#foodsTable tbody tr[data-id="${id}"]`).click();
  await page.click('#btnDeleteFood');
  await page.waitForFunction(() => document.getElementById('confirmModal').contains(document.activeElement));
  const question = await page.locator('#confirmModalMessage').textContent();
  await page.click('#btnConfirmCancel');
  await page.locator('#confirmModal').waitFor({ state: 'hidden' });
  return question;
}

test('the delete question of a food says what uses it; an unused food keeps the plain question', async () => {
  const host = await usageHost();
  assert.equal((await host.call('get_food_usage', '7')).menu_count, 3);
  const page = await openFoods(suite.browser, host);
  assert.equal(await deleteQuestion(page, '7'), 'Tofu is used in 3 menus and 1 recipe. Menus keep their copy of it; '
    + 'the recipe will be computed from its copy. Delete food "Tofu"?');
  assert.equal(await deleteQuestion(page, '8'), 'Delete food "Bread"?');
  assert.ok((await host.call('get_foods')).some((f) => f.id === '7'), 'a cancelled delete keeps the food');
  assert.deepEqual(page.errors, []);
});

// [display language, menus, recipes, the words the question must hold]
const USAGE_CASES = [
  ['en', 1, 0, 'Tofu is used in 1 menu. Menus keep their copy of it. Delete food "Tofu"?'],
  ['en', 0, 2, 'Tofu is used in 2 recipes. The recipes will be computed from their copies. Delete food "Tofu"?'],
  ['de', 1, 3, 'in 1 Menü und 3 Rezepten'],
  ['ru', 1, 1, '1 меню и 1 рецепте'],
  ['ru', 3, 5, '3 меню и 5 рецептах'],
  ['ar', 2, 2, 'قائمتين'],
  ['fr', 2, 1, '2 menus et 1 recette'],
  ['zh', 3, 1, '3 个菜单和 1 个食谱'],
];

test('the counts of the delete question take the forms of their number in each language', async () => {
  const host = await usageHost();
  const wrong = [];
  for (const [language, menus, recipes, words] of USAGE_CASES) {
    fs.writeFileSync(path.join(host.dir, SETTINGS_FILE), JSON.stringify({ language_prompt_done: true, display_language: language }));
    const usage = { menus: Array(menus).fill('M'), recipes: Array(recipes).fill('R'), menu_count: menus, recipe_count: recipes };
    const page = await openFoods(suite.browser, host, { answers: { get_food_usage: usage } });
    const question = await deleteQuestion(page, '7');
    if (!question.includes(words)) wrong.push(`${language} ${menus}/${recipes}: "${question}", expected "${words}"`);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
  assert.deepEqual(wrong, []);
});
