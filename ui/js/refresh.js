// refreshData: reloads meal types, foods and menus from the native side and
// renders the lists again. Drafts in the editors are never touched.

import { mealCodesFromRows, page, selectFood, selectMenu, setCatalog, setMealTypeCodes, state } from './state.js';
import { api, native } from './api.js';
import { runCall } from './calls.js';
import { t } from './text.js';
import { runHook } from './screens/registry.js';
import { loadRecipes, recipesLoaded } from './recipes.js';

// Quiet: without meal types the six defaults apply.
async function loadMealTypes() {
  const answer = await runCall('get_meal_types', native.getMealTypes, { quiet: true });
  setMealTypeCodes(answer.ok ? mealCodesFromRows(answer.value) : []);
}

// A list answer, or null after a failure, which is shown as "Failed to load
// foods and menus". The native side answers null when it cannot reload its
// files; that is a failure, not an empty catalog.
async function loadList(name, call) {
  const answer = await runCall(name, call, {
    accepts: Array.isArray,
    failure: () => t('toast.loadFailed', 'Failed to load foods and menus'),
  });
  return answer.ok ? answer.value : null;
}

export async function refreshData() {
  if (!api()) {
    console.warn('refreshData: the native API is not available');
    return false;
  }
  await loadMealTypes();
  const foods = await loadList('get_foods', native.getFoods);
  const menus = foods ? await loadList('get_menus', native.getMenus) : null;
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
