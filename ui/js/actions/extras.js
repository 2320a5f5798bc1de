// The calls behind the extra nutrients and prices: the nutrient table, every
// food's extras, saving one food's extras, the nutrient targets and the
// currency setting. Every action answers runCall's { ok, value } and has
// already shown its failure (see calls.js); the reads are quiet, since
// without them the page only leaves the extra values out.

import { native } from '../api.js';
import { hasValue, isRecord, runCall } from '../calls.js';

// The value: get_nutrient_table's list of { key, unit, nrv, group }.
export function loadNutrientTable() {
  return runCall('get_nutrient_table', native.getNutrientTable, { accepts: Array.isArray, quiet: true });
}

// The value: food id -> { nutrients: { key: number }, price: { amount, grams } }.
export function loadFoodExtras() {
  return runCall('get_food_extras', native.getFoodExtras, { accepts: isRecord, quiet: true });
}

// The value: key -> { min, max } (numbers or null).
export function loadNutrientTargets() {
  return runCall('get_nutrient_targets', native.getNutrientTargets, { accepts: isRecord, quiet: true });
}

// The value: the currency code prices are in, such as "EUR".
export function loadCurrency() {
  return runCall('get_currency', native.getCurrency, { accepts: hasValue, quiet: true });
}

// The value: the currency codes the setting accepts, sorted.
export function loadCurrencies() {
  return runCall('get_currencies', native.getCurrencies, { accepts: Array.isArray, quiet: true });
}

// Changes the extras of food `foodId` by `patch` ({ nutrients: { key:
// number | null }, price: { amount, grams } | null }; null removes). A
// refusal answers its "ERROR:..." text as the value.
export function saveFoodExtras(foodId, patch) {
  return runCall('save_food_extras', () => native.saveFoodExtras(foodId, patch));
}

// Stores `targets` (key -> { min, max }, or null to take a key back to its
// default).
export function saveNutrientTargets(targets) {
  return runCall('save_nutrient_targets', () => native.saveNutrientTargets(targets));
}

// Stores the currency, an ISO 4217 code.
export function saveCurrency(code) {
  return runCall('save_currency', () => native.saveCurrency(code));
}
