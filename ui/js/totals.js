// The menu figures the page computes itself, in one place: the food of an
// item, the values of an item, and the totals of a meal and of a day. The
// menu editor, the menu text (Copy, Copy all) and the home dashboard all
// take them from here. The menus table shows the native totals of the
// `get_menus` records instead.
//
// A menu here is any record with `meals` (meal code -> list of
// { food_id, quantity }) and `foods` (its own food copies): the editor's
// draft as well as a record of the menus list.

import { mealTypes, state } from './state.js';
import { EDITOR_NUTRIENTS } from './nutrients.js';

// Keys of a totals record, in the editor's order.
export const TOTAL_KEYS = EDITOR_NUTRIENTS.map((n) => n.key);

let catalogCache = { foods: null, length: -1, byId: new Map() };

// Catalog foods by trimmed id, the first of repeated ids winning. Rebuilt
// when the list is replaced (every refreshData replaces it whole).
function catalogById() {
  const foods = state.foods;
  if (catalogCache.foods !== foods || catalogCache.length !== foods.length) {
    const byId = new Map();
    for (const food of foods) {
      const id = String(food?.id ?? '').trim();
      if (id && !byId.has(id)) byId.set(id, food);
    }
    catalogCache = { foods, length: foods.length, byId };
  }
  return catalogCache.byId;
}

export function catalogFood(id) {
  const key = String(id ?? '').trim();
  return key ? catalogById().get(key) || null : null;
}

// The food of an item: the menu's own copy with that id, else the catalog
// food, else null.
export function resolveFood(menu, foodId) {
  const key = String(foodId ?? '').trim();
  if (!key) return null;
  const copies = Array.isArray(menu?.foods) ? menu.foods : [];
  const own = copies.find((f) => String(f?.id ?? '').trim() === key);
  return own || catalogFood(key);
}

export function emptyTotals() {
  const totals = {};
  for (const key of TOTAL_KEYS) totals[key] = 0;
  return totals;
}

// The eight values of `quantity` grams of `food`; null without a food.
export function itemValues(food, quantity) {
  if (!food) return null;
  const factor = Number(quantity) / 100;
  const values = {};
  for (const { key, field, zeroWhenNaN } of EDITOR_NUTRIENTS) {
    let v = Number(food[field]);
    if (zeroWhenNaN && Number.isNaN(v)) v = 0;
    values[key] = v * factor;
  }
  return values;
}

export function mealItems(menu, code) {
  const meals = menu && typeof menu.meals === 'object' && menu.meals ? menu.meals : {};
  return Array.isArray(meals[code]) ? meals[code] : [];
}

function addInto(totals, values) {
  if (!values) return totals;
  for (const key of TOTAL_KEYS) totals[key] += values[key];
  return totals;
}

export function mealTotals(menu, code) {
  const totals = emptyTotals();
  for (const item of mealItems(menu, code)) {
    addInto(totals, itemValues(resolveFood(menu, item?.food_id), item?.quantity));
  }
  return totals;
}

// All meals in meal-type order; items whose food does not resolve add nothing.
export function dailyTotals(menu) {
  const totals = emptyTotals();
  for (const code of mealTypes()) addInto(totals, mealTotals(menu, code));
  return totals;
}
