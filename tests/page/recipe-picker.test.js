// The recipe editor chooses its ingredients with the food picker the menu
// editor uses: in a catalog far larger than a screen of rows, typing part of
// a food's name and Enter adds the best match, wherever the food sits in the
// list; the list writes a window of rows; Ctrl+F reaches the filter.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { newPage, openApp } = require('./lib/browser');

const suite = pageSuite();

// 1200 foods in one order by name, id and file name. Every name holds the
// word "oat"; only the 900th starts with it, so it is the best match for
// "oat" although 899 matching foods are listed before it.
const COUNT = 1200;
const TARGET = 899;
const pad = (i) => String(i).padStart(4, '0');
const FOODS = Array.from({ length: COUNT }, (_, i) => {
  let name = `${i < TARGET ? 'A' : 'Z'}-${pad(i)} oat mix`;
  if (i === TARGET) name = 'Oat cake';
  return { id: String(1900000000000 + i), names: { EN: name }, kcal: 100 + (i % 300), quantity: 40 };
});
const TARGET_ID = FOODS[TARGET].id;

const written = (page) => page.$$eval('#recipeFoodList tr[data-food-id]', (trs) => trs.map((tr) => tr.dataset.foodId));

test('in a large catalog the recipe editor adds the 900th food by part of its name and Enter', async () => {
  const host = await suite.host({ foodFiles: FOODS });
  const page = await newPage(suite.browser);
  await openApp(page, host);
  // The fixture holds: the food is the 900th the page lists.
  const listed = await page.evaluate(async () => {
    const { state } = await import('./js/state.js');
    const { isFoodVisible } = await import('./js/nations.js');
    return state.foods.filter((f) => f && isFoodVisible(f)).map((f) => String(f.id));
  });
  assert.equal(listed.length, COUNT);
  assert.equal(listed.indexOf(TARGET_ID), TARGET);

  await page.click('#homeTileRecipes');
  await page.locator('#recipesPanel').waitFor({ state: 'visible' });
  await page.click('#btnNewRecipe');
  await page.waitForFunction(() => document.activeElement?.id === 'recipeName');
  const first = await written(page);
  assert.ok(first.length > 10 && first.length < 200, `a window of rows is written: ${first.length} of ${COUNT}`);
  assert.deepEqual(first, listed.slice(0, first.length));

  // Ctrl+F moves to the filter; typing and Enter add the best match, with
  // its default quantity, its grams taking the focus.
  await page.keyboard.press('Control+f');
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'recipeFoodFilter');
  await page.keyboard.type('oat');
  assert.equal(await page.getAttribute(`#recipeFoodList tr[data-food-id="${TARGET_ID}"]`, 'aria-selected'), 'true',
    'the best match is current and written although 899 foods come first');
  assert.equal(await page.locator('#recipeFoodList tr[aria-selected="true"]').count(), 1);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.activeElement?.classList.contains('recipe-grams-input'));
  assert.deepEqual(await page.locator('#recipeIngredientRows .recipe-ingredient-name').allTextContents(), ['Oat cake']);
  assert.equal(await page.evaluate(() => document.activeElement.value), '40');

  // Down from the filter walks on from the current food: the next Enter
  // adds the food after it.
  await page.locator('#recipeFoodFilter').focus();
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.querySelectorAll('#recipeIngredientRows tr').length === 2);
  assert.deepEqual(await page.locator('#recipeIngredientRows .recipe-ingredient-name').allTextContents(),
    ['Oat cake', `Z-${pad(TARGET + 1)} oat mix`]);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
