// refreshData: reloads meal types, foods and menus from the native side and
// renders the lists again. Drafts in the editors are never touched.

import { mealCodesFromRows, page, selectFood, selectMenu, setCatalog, setMealTypeCodes, state } from './state.js';
import {
  catalogReachable, loadFoods, loadMealTypes as loadMealTypeRows, loadMenus,
} from './actions/catalog.js';
import { runHook } from './screens/registry.js';
import { loadRecipes, recipesLoaded } from './recipes.js';

// Quiet: without meal types the six defaults apply.
async function loadMealTypes() {
  const answer = await loadMealTypeRows();
  setMealTypeCodes(answer.ok ? mealCodesFromRows(answer.value) : []);
}

// A list answer, or null after a failure (already shown; see
// actions/catalog.js).
async function listOrNull(load) {
  const answer = await load();
  return answer.ok ? answer.value : null;
}

export async function refreshData() {
  if (!catalogReachable()) {
    console.warn('refreshData: the native API is not available');
    return false;
  }
  await loadMealTypes();
  const foods = await listOrNull(loadFoods);
  const menus = foods ? await listOrNull(loadMenus) : null;
  if (!foods || !menus) return false;
  // Recipes follow the catalog once a screen has asked for them (a saved
  // food may have changed a recipe's values); the boot does not ask.
  if (page.booted && recipesLoaded()) await loadRecipes();
  setCatalog(foods, menus);
  if (state.selectedFoodId && !foods.some((f) => String(f?.id ?? '') === state.selectedFoodId)) {
    selectFood('');
  }
  if (state.selectedMenuName && !menus.some((m) => String(m?.name ?? '') === state.selectedMenuName)) {
    selectMenu('');
  }
  runHook('foods', 'renderTable');
  runHook('menus', 'renderTable');
  runHook('recipes', 'renderTable');
  runHook('home', 'render');
  runHook('week', 'render');
  return true;
}
