// The recipe editor dialog (`recipeModal`): a food list to pick ingredients
// from (drag a row onto the ingredients, or Enter on a row or in the
// filter), grams per ingredient (typed as grams or as portions: "2 slice"),
// servings, cooked weight, notes, and the values per 100 g and per serving
// redrawn at every change.
//
// The draft lives here while the dialog is open; it reaches the native side
// only through OK (`save_recipe`).

import { state } from '../../state.js';
import { saveRecipe } from '../../actions/recipes.js';
import { t, tFormatHtml, tFormatNode } from '../../text.js';
import { setContent } from '../../isolate.js';
import { escapeHtml, fmtNum } from '../../format.js';
import { toastSuccess } from '../../toast.js';
import { dialogController, forceHideDialog, isDialogOpen, showDialog } from '../../dialogs.js';
import { showConfirm } from '../../confirm.js';
import { isFoodVisible } from '../../nations.js';
import { foodDisplayName, foodNameLanguage } from '../../foodname.js';
import { catalogFood } from '../../totals.js';
import { HINT_NUTRIENTS } from '../../nutrients.js';
import { knownPortions, portionsFor, recipeById } from '../../recipes.js';
import { parseQuantityText, quantityLabel } from '../../quantity.js';
import { refreshData } from '../../refresh.js';
import { matchesFilter } from '../../foodfilter.js';
import { rawWeight, recipeFigures } from './values.js';

const MODAL = 'recipeModal';
const el = (id) => document.getElementById(id);

let draft = null;
let originalId = '';
// The draft as it was opened (the record OK would send), to tell whether
// closing loses anything.
let openedRecord = '';
// Set by closeEditor until the next opening: the dialog's own hide passes.
let closing = false;

function nameKey() {
  return `name_${foodNameLanguage()}`;
}

function newDraft() {
  return { id: '', name: '', servings: 1, cooked_weight: 0, notes: '', ingredients: [], names: {} };
}

function draftOf(recipe) {
  const names = {};
  for (const [key, value] of Object.entries(recipe)) if (key.startsWith('name_')) names[key] = value;
  const key = nameKey();
  return {
    id: String(recipe.id ?? ''),
    name: String(recipe[key] || recipe.display_name || ''),
    servings: Number(recipe.servings) || 1,
    cooked_weight: Number(recipe.cooked_weight) || 0,
    notes: String(recipe.notes ?? ''),
    names,
    ingredients: (recipe.ingredients ?? []).map((ing) => ({
      food_id: String(ing.food_id ?? ''),
      grams: Number(ing.grams) || 0,
      name: String(ing.name ?? ''),
      label: '',
    })),
  };
}

function foodName(ing) {
  const food = catalogFood(ing.food_id);
  return food ? foodDisplayName(food) || ing.food_id : ing.name || ing.food_id;
}

// --- the food list -------------------------------------------------------

function pickable(food) {
  return food && isFoodVisible(food) && String(food.id ?? '') !== draft?.id;
}

function renderFoodList() {
  const body = el('recipeFoodList');
  if (!body || !draft) return;
  const needle = String(el('recipeFoodFilter')?.value ?? '').trim().toLowerCase();
  const rows = [];
  for (const food of state.foods) {
    if (!pickable(food) || !matchesFilter(food, needle)) continue;
    const id = escapeHtml(food.id ?? '');
    // One Tab stop for the whole list (the first row); Up and Down move it.
    rows.push(`<tr draggable="true" tabindex="${rows.length === 0 ? 0 : -1}" data-food-id="${id}"><td>${escapeHtml(foodDisplayName(food))}</td>`
      + `<td class="num">${fmtNum(food.kcal, 1)}</td></tr>`);
    if (rows.length >= 500) break; // a filter narrows a large catalog
  }
  body.innerHTML = rows.join('');
}

function firstListedFoodId() {
  const row = el('recipeFoodList')?.querySelector('tr[data-food-id]');
  return row ? row.dataset.foodId : '';
}

// --- the ingredients and figures ------------------------------------------

function ingredientRow(ing, index) {
  const shown = ing.label || `${fmtNum(ing.grams, 0)} g`;
  return `<tr data-index="${index}"><td class="recipe-ingredient-name">${escapeHtml(foodName(ing))}</td>`
    + `<td><input type="text" inputmode="decimal" class="form-control form-control-sm recipe-grams-input" data-index="${index}"`
    + ` value="${escapeHtml(ing.grams)}" aria-label="${escapeHtml(t('menu.meal.col.qty', 'Qty (g)'))}"></td>`
    + `<td class="recipe-qty-label text-muted">${escapeHtml(shown)}</td>`
    + `<td><button type="button" class="btn btn-sm btn-outline-danger recipe-ingredient-remove" data-index="${index}">`
    + `${escapeHtml(t('menu.meal.remove', 'Remove'))}</button></td></tr>`;
}

function renderIngredients() {
  const body = el('recipeIngredientRows');
  if (!body || !draft) return;
  body.innerHTML = draft.ingredients.map(ingredientRow).join('');
  const hint = el('recipeDropHint');
  if (hint) hint.hidden = draft.ingredients.length > 0;
}

function valuesLine(values) {
  return HINT_NUTRIENTS.map((n) => `${t(n.label[0], n.label[1])}: ${fmtNum(values[n.field], 1)}${n.unit}`).join(' · ');
}

function renderFigures() {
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

function render() {
  const title = el('recipeModalTitle');
  if (title) title.textContent = originalId ? t('recipe.modal.editTitle', 'Edit Recipe') : t('recipe.modal.newTitle', 'New Recipe');
  renderIngredients();
  renderFigures();
}

// Adds a food as an ingredient with its default quantity and moves the
// focus to its grams.
async function addIngredient(foodId) {
  const food = catalogFood(foodId);
  if (!draft || !food || !pickable(food)) return;
  const grams = Number(food.default_quantity) > 0 ? Number(food.default_quantity) : 100;
  draft.ingredients.push({ food_id: String(food.id), grams, name: foodDisplayName(food), label: '' });
  render();
  const inputs = el('recipeIngredientRows')?.querySelectorAll('input.recipe-grams-input');
  const last = inputs && inputs[inputs.length - 1];
  if (last) {
    last.focus();
    last.select();
  }
  portionsFor(food.id); // ready for "2 slice"
}

// Takes a typed quantity: grams, or a count of one of the food's portions.
function takeQuantity(input) {
  const ing = draft?.ingredients[Number(input.dataset.index)];
  if (!ing) return;
  const parsed = parseQuantityText(input.value, knownPortions(ing.food_id));
  if (!parsed) {
    input.classList.add('is-invalid');
    return;
  }
  input.classList.remove('is-invalid');
  ing.grams = parsed.grams;
  ing.label = parsed.label ? quantityLabel(parsed) : '';
  input.value = String(parsed.grams);
  const label = input.closest('tr')?.querySelector('.recipe-qty-label');
  if (label) label.textContent = ing.label || `${parsed.grams} g`;
  renderFigures();
}

function takeHeader() {
  if (!draft) return;
  draft.name = String(el('recipeName')?.value ?? '').trim();
  draft.servings = Number(el('recipeServings')?.value);
  const cooked = String(el('recipeCookedWeight')?.value ?? '').trim();
  draft.cooked_weight = cooked === '' ? 0 : Number(cooked);
  draft.notes = String(el('recipeNotes')?.value ?? '');
}

function recordOf() {
  const record = { ...draft.names, id: draft.id, notes: draft.notes, servings: draft.servings, cooked_weight: draft.cooked_weight };
  record[nameKey()] = draft.name;
  record.ingredients = draft.ingredients.map((ing) => ({ food_id: ing.food_id, grams: ing.grams }));
  return record;
}

// The fields as typed, taken into the draft.
function takeFields() {
  for (const input of el('recipeIngredientRows')?.querySelectorAll('input.recipe-grams-input') ?? []) takeQuantity(input);
  takeHeader();
}

function hasUnsavedChanges() {
  if (!draft) return false;
  takeFields();
  return JSON.stringify(recordOf()) !== openedRecord;
}

function closeEditor() {
  closing = true;
  draft = null;
  forceHideDialog(MODAL);
}

// Cancel, Escape, the header's close button and the backdrop: Escape first
// clears the food filter; unsaved changes need the user's consent.
export async function requestClose({ fromEscape = false } = {}) {
  if (!draft || !isDialogOpen(MODAL)) return;
  const filter = el('recipeFoodFilter');
  if (fromEscape && filter && filter.value !== '') {
    filter.value = '';
    renderFoodList();
    return;
  }
  if (hasUnsavedChanges()) {
    const opened = draft;
    const discard = await showConfirm(
      t('confirm.discardFood', 'Discard unsaved changes?'),
      t('confirm.discardFoodTitle', 'Unsaved changes'),
      t('confirm.discardFoodOk', 'Discard changes'),
    );
    if (!discard || draft !== opened || !isDialogOpen(MODAL)) return;
  }
  closeEditor();
}

async function accept() {
  if (!draft) return;
  takeFields();
  const answer = await saveRecipe(recordOf(), originalId);
  if (!answer.ok) return;
  toastSuccess(t('toast.recipeSaved', 'Recipe saved'));
  closeEditor();
  await refreshData();
}

export function openRecipeEditor(id) {
  const recipe = id ? recipeById(id) : null;
  if (id && !recipe) return false;
  draft = recipe ? draftOf(recipe) : newDraft();
  originalId = recipe ? draft.id : '';
  const set = (fieldId, value) => {
    const field = el(fieldId);
    if (field) field.value = value;
  };
  set('recipeName', draft.name);
  set('recipeServings', String(draft.servings));
  set('recipeCookedWeight', draft.cooked_weight > 0 ? String(draft.cooked_weight) : '');
  set('recipeNotes', draft.notes);
  set('recipeFoodFilter', '');
  renderFoodList();
  render();
  takeHeader();
  openedRecord = JSON.stringify(recordOf());
  closing = false;
  for (const ing of draft.ingredients) portionsFor(ing.food_id);
  showDialog(MODAL);
  return true;
}

export function attachEditor() {
  const filter = el('recipeFoodFilter');
  filter?.addEventListener('input', () => renderFoodList());
  filter?.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    addIngredient(firstListedFoodId());
  });
  const list = el('recipeFoodList');
  list?.addEventListener('keydown', (event) => {
    const row = event.target.closest('tr[data-food-id]');
    if (!row) return;
    if (event.key === 'Enter') {
      event.preventDefault();
      addIngredient(row.dataset.foodId);
    } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      const next = event.key === 'ArrowDown' ? row.nextElementSibling : row.previousElementSibling;
      if (next) {
        row.tabIndex = -1;
        next.tabIndex = 0;
        next.focus();
      }
    }
  });
  list?.addEventListener('dblclick', (event) => {
    const row = event.target.closest('tr[data-food-id]');
    if (row) addIngredient(row.dataset.foodId);
  });
  list?.addEventListener('dragstart', (event) => {
    const row = event.target.closest('tr[data-food-id]');
    if (!row || !event.dataTransfer) return;
    event.dataTransfer.setData('text/plain', row.dataset.foodId);
    event.dataTransfer.effectAllowed = 'copy';
  });
  const zone = el('recipeDropZone');
  zone?.addEventListener('dragover', (event) => {
    event.preventDefault();
    if (event.dataTransfer) event.dataTransfer.dropEffect = 'copy';
  });
  zone?.addEventListener('drop', (event) => {
    event.preventDefault();
    const id = event.dataTransfer ? event.dataTransfer.getData('text/plain') : '';
    if (id) addIngredient(id);
  });
  const rows = el('recipeIngredientRows');
  rows?.addEventListener('change', (event) => {
    const input = event.target.closest('input.recipe-grams-input');
    if (input) takeQuantity(input);
  });
  rows?.addEventListener('keydown', (event) => {
    const input = event.target.closest('input.recipe-grams-input');
    if (input && event.key === 'Enter') {
      event.preventDefault();
      takeQuantity(input);
      filter?.focus();
    }
  });
  rows?.addEventListener('click', (event) => {
    const button = event.target.closest('button.recipe-ingredient-remove');
    if (!button || !draft) return;
    draft.ingredients.splice(Number(button.dataset.index), 1);
    render();
  });
  for (const id of ['recipeServings', 'recipeCookedWeight']) {
    el(id)?.addEventListener('input', () => {
      takeHeader();
      renderFigures();
    });
  }
  // Once shown, the name takes the focus (not before: the dialog's focus
  // trap takes it while it fades in).
  el(MODAL)?.addEventListener('shown.bs.modal', () => el('recipeName')?.focus());
  el('btnOkRecipe')?.addEventListener('click', () => accept());
  el('btnCancelRecipe')?.addEventListener('click', () => requestClose());
  // The header's close button and a backdrop click ask the controller to
  // hide; that hide is refused and becomes a close request instead.
  const modal = el(MODAL);
  modal?.addEventListener('hide.bs.modal', (event) => {
    if (closing || event.target !== modal) return;
    event.preventDefault();
    requestClose();
  });
  dialogController(MODAL);
}
