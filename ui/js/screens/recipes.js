// Recipes screen: the recipes panel of the workspace (home tile "Recipes")
// and the recipe editor. A recipe is saved through `save_recipe`, which also
// writes its catalog food; the editor shows the values per 100 g and per
// serving as the native side will compute them.
//
// Parts, under recipes/: values.js (the figures), editor.js (the dialog).
//
// Hooks: attach(), renderTable() (after every refreshData), openEditor(id)
// (a recipe row of the foods table or the picker), openNew(), escapeEditor()
// (Escape in the recipe editor), focusFilter() (Ctrl+F / Cmd+F in it).

import { showWorkspaceView } from '../navigation.js';
import { deleteRecipe } from '../actions/recipes.js';
import { t, tFormat } from '../text.js';
import { tCountNode } from '../plural.js';
import { setContent } from '../isolate.js';
import { escapeHtml, fmtNum } from '../format.js';
import { toastSuccess } from '../toast.js';
import { showConfirm } from '../confirm.js';
import { refreshData } from '../refresh.js';
import { allRecipes, isRecipeId } from '../recipes.js';
import { catalogFood } from '../totals.js';
import { attachEditor, focusFoodFilter, openRecipeEditor, requestClose } from './recipes/editor.js';

const el = (id) => document.getElementById(id);
let selectedId = '';

function on(id, type, handler) {
  const node = el(id);
  if (node) node.addEventListener(type, handler);
}

function rowId(target) {
  const row = target && target.closest ? target.closest('tr[data-id]') : null;
  return row ? row.dataset.id : null;
}

// Moves the selection mark without rewriting the rows, so the second click
// of a double click lands on the row the first one marked.
function select(id) {
  selectedId = id;
  for (const row of el('recipesTable')?.querySelectorAll('tbody tr[data-id]') ?? []) {
    row.classList.toggle('table-active', row.dataset.id === id);
  }
  updateButtons();
}

function updateButtons() {
  const edit = el('btnEditRecipe');
  const del = el('btnDeleteRecipe');
  if (edit) edit.disabled = !selectedId;
  if (del) del.disabled = !selectedId;
}

async function deleteSelected() {
  const recipe = allRecipes().find((r) => String(r.id) === selectedId);
  if (!recipe) return;
  const name = String(recipe.display_name ?? recipe.id);
  const yes = await showConfirm(tFormat('confirm.deleteRecipeNamed', { name }, 'Delete recipe "{name}"?'));
  if (!yes) return;
  const answer = await deleteRecipe(recipe.id);
  if (!answer.ok) return;
  toastSuccess(t('toast.recipeDeleted', 'Recipe deleted'));
  selectedId = '';
  await refreshData();
}

export function attach() {
  on('homeTileRecipes', 'click', () => showWorkspaceView('recipes'));
  on('btnNewRecipe', 'click', () => openRecipeEditor(''));
  on('btnEditRecipe', 'click', () => selectedId && openRecipeEditor(selectedId));
  on('btnDeleteRecipe', 'click', () => deleteSelected());
  on('recipesTable', 'click', (event) => {
    const id = rowId(event.target);
    if (id !== null) select(id);
  });
  on('recipesTable', 'dblclick', (event) => {
    const id = rowId(event.target);
    if (id === null) return;
    select(id);
    openRecipeEditor(id);
  });
  attachEditor();
  renderTable();
}

export function renderTable() {
  const body = el('recipesTable')?.querySelector('tbody');
  if (!body) return;
  if (selectedId && !isRecipeId(selectedId)) selectedId = '';
  const rows = allRecipes().map((r) => {
    const id = String(r.id ?? '');
    const food = catalogFood(id);
    const active = id === selectedId ? ' class="table-active"' : '';
    const name = escapeHtml(String(r.display_name ?? id));
    return `<tr data-id="${escapeHtml(id)}"${active}><td title="${name}">${name}</td>`
      + `<td class="num">${escapeHtml(r.servings)}</td>`
      + `<td class="num">${Array.isArray(r.ingredients) ? r.ingredients.length : 0}</td>`
      + `<td class="num">${fmtNum(food ? food.kcal : undefined, 1)}</td></tr>`;
  });
  body.innerHTML = rows.length > 0 ? rows.join('')
    : `<tr><td colspan="4" class="text-muted">${escapeHtml(t('recipes.empty', 'No recipes yet'))}</td></tr>`;
  updateButtons();
  const meta = el('homeRecipesMeta');
  setContent(meta, tCountNode('home.recipesStat', allRecipes().length, {}, { one: '{count} recipe', other: '{count} recipes' }));
}

export function openEditor(id) {
  return openRecipeEditor(String(id ?? ''));
}

export function escapeEditor() {
  return requestClose({ fromEscape: true });
}

export function focusFilter() {
  focusFoodFilter();
}

export function openNew() {
  return openRecipeEditor('');
}
