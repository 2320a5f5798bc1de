// The food calls the food screen makes: saving a food, deleting a food or a
// recipe listed among the foods, and a food's portions. Every action
// answers runCall's { ok, value } and has already shown its failure (see
// calls.js).

import { api, native } from '../api.js';
import { hasValue, isRecord, runCall } from '../calls.js';
import { t } from '../text.js';

// Whether the native side is there at all; without it nothing is saved or
// deleted, silently.
export function foodsReachable() {
  return !!api();
}

// Saves `form` as edited from `originalId` ('' for a new food); the value
// is the saved id. An empty answer or a refused call reads "Failed to load
// foods and menus".
export function saveFood(form, originalId) {
  return runCall('save_food', () => native.saveFood(form, originalId), {
    accepts: hasValue,
    failure: () => t('toast.loadFailed', 'Failed to load foods and menus'),
  });
}

// What uses food `id`: the value is get_food_usage's record ({ menus,
// recipes, menu_count, recipe_count }). Quiet: without it the delete asks
// its plain question.
export function foodUsage(id) {
  return runCall('get_food_usage', () => native.getFoodUsage(id), { accepts: isRecord, quiet: true });
}

export function deleteFood(id) {
  return runCall('delete_food', () => native.deleteFood(id));
}

// Stores `portions` (the list the portions field reads) for food `foodId`.
export function savePortions(foodId, portions) {
  return runCall('save_portions', () => native.savePortions(foodId, portions));
}
