// What the recipe editor shows of its draft: the ingredient rows (name,
// grams field, quantity label, remove button) and the figures, as the
// native side will compute them when the recipe is saved (values.js).
// Drawing only: the editor owns the draft and its events.

import { t, tFormatHtml, tFormatNode } from '../../text.js';
import { setContent } from '../../isolate.js';
import { escapeHtml, fmtNum } from '../../format.js';
import { foodDisplayName } from '../../foodname.js';
import { catalogFood } from '../../totals.js';
import { HINT_NUTRIENTS } from '../../nutrients.js';
import { rawWeight, recipeFigures } from './values.js';

const el = (id) => document.getElementById(id);

function foodName(ing) {
  const food = catalogFood(ing.food_id);
  return food ? foodDisplayName(food) || ing.food_id : ing.name || ing.food_id;
}

function ingredientRow(ing, index) {
  const shown = ing.label || `${fmtNum(ing.grams, 0)} g`;
  return `<tr data-index="${index}"><td class="recipe-ingredient-name">${escapeHtml(foodName(ing))}</td>`
    + `<td><input type="text" inputmode="decimal" class="form-control form-control-sm recipe-grams-input" data-index="${index}"`
    + ` value="${escapeHtml(ing.grams)}" aria-label="${escapeHtml(t('menu.meal.col.qty', 'Qty (g)'))}"></td>`
    + `<td class="recipe-qty-label text-muted">${escapeHtml(shown)}</td>`
    + `<td><button type="button" class="btn btn-sm btn-outline-danger recipe-ingredient-remove" data-index="${index}">`
    + `${escapeHtml(t('menu.meal.remove', 'Remove'))}</button></td></tr>`;
}

// The ingredient rows of `draft`, and the drop hint while there are none.
export function renderIngredients(draft) {
  const body = el('recipeIngredientRows');
  if (!body || !draft) return;
  body.innerHTML = draft.ingredients.map(ingredientRow).join('');
  const hint = el('recipeDropHint');
  if (hint) hint.hidden = draft.ingredients.length > 0;
}

function valuesLine(values) {
  return HINT_NUTRIENTS.map((n) => `${t(n.label[0], n.label[1])}: ${fmtNum(values[n.field], 1)}${n.unit}`).join(' · ');
}

// The values per 100 g and per serving of `draft`, and the cooked weight's
// help naming the ingredients' sum.
export function renderFigures(draft) {
  if (!draft) return;
  const figures = recipeFigures(draft, (id) => catalogFood(id));
  const box = el('recipeValues');
  if (box) {
    const serving = Math.round(figures.servingGrams);
    box.innerHTML = `<div class="recipe-values-row" id="recipePer100"><strong>${escapeHtml(t('recipe.per100g', 'Per 100 g'))}</strong> `
      + `${escapeHtml(valuesLine(figures.per100))}</div>`
      + `<div class="recipe-values-row" id="recipePerServing"><strong>${tFormatHtml('recipe.perServing', { grams: serving }, 'Per serving ({grams} g)')}</strong> `
      + `${escapeHtml(valuesLine(figures.perServing))}</div>`;
  }
  const help = el('recipeCookedWeightHelp');
  if (help) {
    setContent(help, tFormatNode('recipe.field.cookedWeightHelp', { grams: fmtNum(rawWeight(draft), 0) },
      'Leave empty to use the sum of the ingredients ({grams} g)'));
  }
}

