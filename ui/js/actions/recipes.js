// The recipe calls the screens make. Every action answers runCall's
// { ok, value } and has already shown its failure (see calls.js).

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
