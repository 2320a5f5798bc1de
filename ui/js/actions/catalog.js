// The calls that reload the catalog the screens list: the meal types, the
// foods and the menus. Each answers runCall's { ok, value } (see calls.js).

import { api, native } from '../api.js';
import { runCall } from '../calls.js';
import { t } from '../text.js';

// Whether the native side is there at all; without it nothing is reloaded.
export function catalogReachable() {
  return !!api();
}

// The value: get_meal_types' rows. Quiet: without them the six defaults
// apply.
export function loadMealTypes() {
  return runCall('get_meal_types', native.getMealTypes, { quiet: true });
}

// A list answer, shown as "Failed to load foods and menus" when it fails.
// The native side answers null when it cannot reload its files; that is a
// failure, not an empty catalog.
function loadList(name, call) {
  return runCall(name, call, {
    accepts: Array.isArray,
    failure: () => t('toast.loadFailed', 'Failed to load foods and menus'),
  });
}

export function loadFoods() {
  return loadList('get_foods', native.getFoods);
}

export function loadMenus() {
  return loadList('get_menus', native.getMenus);
}
