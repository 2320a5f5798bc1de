// Recipes and portions against the real bridge: a recipe built in the
// recipe editor with the keyboard, its figures, the recipe used in a menu,
// a recipe's row in the foods table, and a quantity typed as portions.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { newPage, openApp } = require('./lib/browser');
const { openMenusPanel, openEditor, dropFood, mealRows, confirmGone, menuData } = require('./lib/menus');
const { openFoods, openEditorFor, editorClosed } = require('./lib/foods-page');

const suite = pageSuite();

async function withHost(fn) {
  return suite.scoped(async () => {
    const host = await suite.host(menuData());
    await fn(host);
  });
}

// The fixture catalog: Test Porridge (T-200) 200 kcal and Test Yoghurt
// (T-80) 80 kcal per 100 g, both with a default quantity of 150 g.
test('a recipe built with the keyboard shows its values and plans like a food', async () => {
  await withHost(async (host) => {
    const page = await newPage(suite.browser);
    await openApp(page, host);
    assert.equal(await page.textContent('#homeRecipesMeta'), '0 recipes');
    await page.click('#homeTileRecipes');
    await page.locator('#recipesPanel').waitFor({ state: 'visible' });
    await page.click('#btnNewRecipe');
    await page.waitForFunction(() => document.activeElement?.id === 'recipeName'); // shown, the name focused
    await page.keyboard.type('Breakfast bowl');
    await page.locator('#recipeServings').focus();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('2');
    for (const name of ['Test Porridge', 'Test Yoghurt']) {
      await page.locator('#recipeFoodFilter').focus();
      await page.keyboard.press('Control+A');
      await page.keyboard.type(name);
      await page.keyboard.press('Enter'); // adds the first listed food; its grams take the focus
      await page.waitForFunction(() => document.activeElement?.classList.contains('recipe-grams-input'));
      assert.equal(await page.evaluate(() => document.activeElement.value), '150'); // its default quantity
      await page.keyboard.type('100'); // the default was selected: typing replaces it
      await page.keyboard.press('Enter');
    }
    const names = await page.locator('#recipeIngredientRows .recipe-ingredient-name').allTextContents();
    assert.deepEqual(names, ['Test Porridge', 'Test Yoghurt']);
    // 100 g of each: 280 kcal in 200 g, 2 servings of 100 g.
    assert.match(await page.locator('#recipePer100').textContent(), /^Per 100 g Kcal: 140\.0 · /);
    assert.match(await page.locator('#recipePerServing').textContent(), /^Per serving \(100 g\) Kcal: 140\.0 · /);
    // Cooked down to 140 g: 200 kcal per 100 g, servings of 70 g.
    await page.locator('#recipeCookedWeight').focus();
    await page.keyboard.type('140');
    assert.match(await page.locator('#recipePer100').textContent(), /^Per 100 g Kcal: 200\.0 · /);
    assert.match(await page.locator('#recipePerServing').textContent(), /^Per serving \(70 g\) Kcal: 140\.0 · /);

    await page.click('#btnOkRecipe');
    await page.waitForFunction(() => !document.getElementById('recipeModal').classList.contains('show'));
    await page.waitForFunction(() => document.querySelectorAll('#recipesTable tbody tr[data-id]').length === 1);
    const recipes = await host.call('get_recipes');
    assert.equal(recipes.length, 1);
    assert.equal(recipes[0].servings, 2);
    const id = recipes[0].id;
    assert.equal(await page.locator(`#recipesTable tr[data-id="${id}"] td`).first().textContent(), 'Breakfast bowl');
    assert.equal(await page.textContent('#homeRecipesMeta'), '1 recipe', 'the Recipes tile counts it in the singular');

    // The recipe in a menu: marked in the picker, dropped with its serving
    // as the quantity, figured from its values per 100 g.
    await page.click('#btnBackHome');
    await page.click('#homeTileMenus');
    await openEditor(page, 'Fixture day');
    assert.equal(await page.locator(`#menuFoodList tr[data-food-id="${id}"] .recipe-badge`).count(), 1);
    await dropFood(page, id, 'mtLunch');
    await page.click('#meal-tab-mtLunch');
    const rows = await mealRows(page, 'mtLunch');
    assert.deepEqual(rows[0].cells.slice(0, 3), ['Breakfast bowl', '70', '140.0']);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});

test('a recipe is marked in the foods table and opens in the recipe editor', async () => {
  await withHost(async (host) => {
    const id = await host.call('save_recipe', {
      name_en: 'Porridge pot', servings: 4, cooked_weight: 0,
      ingredients: [{ food_id: 'T-200', grams: 300 }, { food_id: 'T-80', grams: 100 }],
    }, '');
    const page = await newPage(suite.browser);
    await openApp(page, host);
    await page.click('#homeTileFoods');
    await page.locator('#foodsPanel').waitFor({ state: 'visible' });
    const row = page.locator(`#foodsTable tbody tr[data-id="${id}"]`);
    assert.equal(await row.locator('.recipe-badge').textContent(), 'Recipe');
    assert.equal(await page.locator('#foodsTable tbody tr[data-id="T-200"] .recipe-badge').count(), 0);
    await row.dblclick();
    await page.waitForSelector('#recipeModal.show');
    assert.equal(await page.locator('#foodModal.show').count(), 0);
    assert.equal(await page.locator('#recipeName').inputValue(), 'Porridge pot');
    assert.equal(await page.locator('#recipeServings').inputValue(), '4');
    assert.deepEqual(await page.locator('#recipeIngredientRows input').evaluateAll((inputs) => inputs.map((i) => i.value)),
      ['300', '100']);
    // The picker leaves out the recipe's own food (no recipe holds itself),
    // and only that food.
    await page.fill('#recipeFoodFilter', 'p');
    assert.equal(await page.locator(`#recipeFoodList tr[data-food-id="${id}"]`).count(), 0);
    assert.equal(await page.locator('#recipeFoodList tr[data-food-id="T-200"]').count(), 1);
    await page.fill('#recipeFoodFilter', '');

    // Deleted from the foods table, the recipe goes with its food.
    await page.click('#btnCancelRecipe');
    await page.waitForFunction(() => !document.getElementById('recipeModal').classList.contains('show'));
    await row.click();
    await page.click('#btnDeleteFood');
    await page.waitForSelector('#confirmModal.show');
    assert.equal(await page.locator('#confirmModalMessage').textContent(), 'Delete recipe "Porridge pot"?');
    await page.click('#btnConfirmOk');
    await page.waitForFunction((rid) => !document.querySelector(`#foodsTable tbody tr[data-id="${rid}"]`), id);
    assert.deepEqual(await host.call('get_recipes'), []);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});

test('"2 slice" typed in the menu editor becomes 60 g', async () => {
  await withHost(async (host) => {
    assert.equal(await host.call('save_portions', 'T-200', [{ label: 'slice', grams: 30 }]), 'OK');
    const page = await openMenusPanel(suite.browser, host);
    await openEditor(page, 'Fixture day');
    const input = page.locator('#meal-pane-mtBreakfast tr.meal-item-row input.table-inline-input').first();
    await input.fill('2 slice');
    await input.press('Tab');
    await page.waitForFunction(() => document.querySelector('#meal-pane-mtBreakfast tr.meal-item-row input').value === '60');
    const rows = await mealRows(page, 'mtBreakfast');
    assert.deepEqual(rows[0].cells.slice(0, 3), ['Test Porridge', '60', '120.0']);
    assert.equal(await page.locator('#meal-pane-mtBreakfast .meal-qty-label').first().textContent(), '2 slice (60 g)');
    // A portion the food does not have leaves the quantity as it was: the
    // field keeps the typed text beside the food's portions until Escape.
    await input.fill('2 cup');
    await input.press('Tab');
    await page.waitForSelector('#meal-pane-mtBreakfast .meal-qty-error');
    assert.equal(await page.locator('#meal-pane-mtBreakfast .meal-qty-error').textContent(),
      'This food has no portion "cup". Its portions: slice (30 g).');
    assert.deepEqual((await mealRows(page, 'mtBreakfast'))[0].cells.slice(1, 3), ['2 cup', '120.0']);
    await input.focus();
    await page.keyboard.press('Escape');
    assert.deepEqual((await mealRows(page, 'mtBreakfast'))[0].cells.slice(1, 3), ['60', '120.0']);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});

async function openNewRecipe(page) {
  await page.click('#btnNewRecipe');
  await page.waitForFunction(() => document.activeElement?.id === 'recipeName');
}

const recipeOpen = (page) => page.evaluate(() => document.getElementById('recipeModal').classList.contains('show'));

async function recipeClosed(page) {
  await page.waitForFunction(() => !document.getElementById('recipeModal').classList.contains('show'));
}

// Answers the confirm dialog once it has the focus (a click while it fades
// in is ignored by its controller), then waits until it is gone.
async function answerConfirm(page, button) {
  await page.waitForFunction(() => document.getElementById('confirmModal').contains(document.activeElement));
  await page.click(button);
  await confirmGone(page);
}

// Each way of closing a recipe editor with unsaved changes asks first;
// Escape clears the food filter before it closes anything.
test('closing the recipe editor asks before dropping a changed draft', async () => {
  await withHost(async (host) => {
    const page = await newPage(suite.browser);
    await openApp(page, host);
    await page.click('#homeTileRecipes');
    await page.locator('#recipesPanel').waitFor({ state: 'visible' });

    // Untouched: Escape closes without a question.
    await openNewRecipe(page);
    await page.keyboard.press('Escape');
    await recipeClosed(page);
    assert.equal(await page.locator('#confirmModal.show').count(), 0);

    await openNewRecipe(page);
    await page.keyboard.type('Soup');
    await page.locator('#recipeFoodFilter').fill('Porr');
    await page.keyboard.press('Escape');
    assert.equal(await page.inputValue('#recipeFoodFilter'), '');
    assert.ok(await recipeOpen(page), 'the first Escape only clears the filter');
    for (const close of [
      () => page.keyboard.press('Escape'),
      () => page.click('#btnCancelRecipe'),
      () => page.click('#recipeModal .btn-close'),
    ]) {
      await close();
      await answerConfirm(page, '#btnConfirmCancel');
      assert.ok(await recipeOpen(page), 'a kept draft keeps the editor open');
      assert.equal(await page.inputValue('#recipeName'), 'Soup');
    }
    await page.click('#btnCancelRecipe');
    await answerConfirm(page, '#btnConfirmOk');
    await recipeClosed(page);
    assert.deepEqual(await host.call('get_recipes'), []);

    // A saved recipe opened and left as it was closes at once.
    await host.call('save_recipe', { name_en: 'Pot', servings: 2, ingredients: [{ food_id: 'T-200', grams: 300 }] }, '');
    await page.evaluate(async () => (await import('./js/refresh.js')).refreshData());
    await page.locator('#recipesTable tbody tr[data-id]').first().dblclick();
    await page.waitForSelector('#recipeModal.show');
    await page.click('#btnCancelRecipe');
    await recipeClosed(page);
    assert.equal(await page.locator('#confirmModal.show').count(), 0);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});

test('a food dragged onto the ingredients is added with its default quantity', async () => {
  await withHost(async (host) => {
    const page = await newPage(suite.browser);
    await openApp(page, host);
    await page.click('#homeTileRecipes');
    await page.locator('#recipesPanel').waitFor({ state: 'visible' });
    await openNewRecipe(page);
    const dropped = await page.evaluate(() => {
      const row = document.querySelector('#recipeFoodList tr[data-food-id="T-80"]');
      const zone = document.getElementById('recipeDropZone');
      const dt = new DataTransfer();
      const fire = (target, type) => target.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: dt }));
      fire(row, 'dragstart');
      fire(zone, 'dragover');
      fire(zone, 'drop');
      return dt.getData('text/plain');
    });
    assert.equal(dropped, 'T-80');
    assert.deepEqual(await page.locator('#recipeIngredientRows .recipe-ingredient-name').allTextContents(), ['Test Yoghurt']);
    assert.equal(await page.inputValue('#recipeIngredientRows input.recipe-grams-input'), '150');
    // 150 g at 80 kcal per 100 g, one serving.
    assert.match(await page.locator('#recipePer100').textContent(), /^Per 100 g Kcal: 80\.0 · /);
    assert.match(await page.locator('#recipePerServing').textContent(), /^Per serving \(150 g\) Kcal: 120\.0 · /);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });
});

// The food editor's portions field: what OK stores, what reopening shows,
// and a refused line keeping the editor open.
test('portions typed in the food editor are kept beside the food', async () => {
  await withHost(async (host) => {
    const page = await openFoods(suite.browser, host);
    await openEditorFor(page, 'T-200');
    await page.locator('#foodPortions').focus();
    await page.waitForFunction(() => !document.getElementById('foodPortions').readOnly);
    await page.keyboard.type('slice 30\ncup 240 g\n');
    await page.click('#btnOkFood');
    await editorClosed(page);
    assert.deepEqual(await host.call('get_portions', 'T-200'), [{ label: 'slice', grams: 30 }, { label: 'cup', grams: 240 }]);

    await openEditorFor(page, 'T-200');
    await page.locator('#foodPortions').focus();
    await page.waitForFunction(() => document.getElementById('foodPortions').value === 'slice 30\ncup 240');
    await page.locator('#foodPortions').fill('slice 30\nbowl');
    await page.click('#btnOkFood');
    await page.waitForSelector('#toastHost .toast-msg.toast-error');
    assert.equal(await page.locator('#foodModal.show').count(), 1, 'a refused line keeps the editor open');
    assert.deepEqual(await host.call('get_portions', 'T-200'), [{ label: 'slice', grams: 30 }, { label: 'cup', grams: 240 }]);
    await page.context().close();
  });
});
