// The recipe calls the screens make, and the reads of the recipes and of a
// food's portions. Every action answers runCall's { ok, value }; the saves
// and deletes have already shown their failure (see calls.js).

import { native } from '../api.js';
import { hasValue, runCall } from '../calls.js';

// Saves `recipe` as edited from `originalId` ('' for a new recipe); the
// value is the saved id, and an empty answer counts as a failure.
export function saveRecipe(recipe, originalId) {
  return runCall('save_recipe', () => native.saveRecipe(recipe, originalId), { accepts: hasValue });
}

export function deleteRecipe(id) {
  return runCall('delete_recipe', () => native.deleteRecipe(id));
}

// The value: every recipe (get_recipes' list). Quiet: without them the page
// still plans with foods.
export function loadAllRecipes() {
  return runCall('get_recipes', native.getRecipes, { accepts: Array.isArray, quiet: true });
}

// The value: the portions of food `id` ([{ label, grams }]). Quiet: without
// them the food has none.
export function loadPortions(id) {
  return runCall('get_portions', () => native.getPortions(id), { accepts: Array.isArray, quiet: true });
}
