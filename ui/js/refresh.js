// refreshData: reloads meal types, foods and menus from the native side and
// renders the lists again. Drafts in the editors are never touched.

import { mealCodesFromRows, state } from './state.js';
import { api, native } from './api.js';
import { t } from './text.js';
import { toastError } from './toast.js';
import { runHook } from './screens/registry.js';

async function loadMealTypes() {
  try {
    state.mealTypeCodes = mealCodesFromRows(await native.getMealTypes());
  } catch (err) {
    console.warn('get_meal_types failed:', err);
    state.mealTypeCodes = [];
  }
}

// A list answer, or null when the call failed. The native side answers null
// when it cannot reload its files; that is a failure, not an empty catalog.
async function loadList(call, name) {
  try {
    const result = await call();
    if (Array.isArray(result)) return result;
    console.warn(`${name} answered`, result);
  } catch (err) {
    console.warn(`${name} failed:`, err);
  }
  return null;
}

export async function refreshData() {
  if (!api()) {
    console.warn('refreshData: the native API is not available');
    return false;
  }
  await loadMealTypes();
  const foods = await loadList(native.getFoods, 'get_foods');
  const menus = foods ? await loadList(native.getMenus, 'get_menus') : null;
  if (!foods || !menus) {
    toastError(t('toast.loadFailed', 'Failed to load foods and menus'));
    return false;
  }
  state.foods = foods;
  state.menus = menus;
  if (state.selectedFoodId && !foods.some((f) => String(f?.id ?? '') === state.selectedFoodId)) {
    state.selectedFoodId = '';
  }
  if (state.selectedMenuName && !menus.some((m) => String(m?.name ?? '') === state.selectedMenuName)) {
    state.selectedMenuName = '';
  }
  runHook('foods', 'renderTable');
  runHook('menus', 'renderTable');
  runHook('home', 'render');
  return true;
}
