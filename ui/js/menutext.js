// Figures and text of a menu, computed in the page: the food of an item,
// the values of an item, meal and daily totals, the daily totals line and
// the menu text that Copy all (menu editor) and Copy (home dashboard) put on
// the clipboard.
//
// A menu here is any record with `name`, `date`, `meals` (meal code -> list
// of { food_id, quantity }) and `foods` (its own food copies): the editor's
// draft as well as a record of the menus list.

import { mealTypes, state } from './state.js';
import { mealLabel, t, tFormat } from './text.js';
import { fmtNum } from './format.js';
import { foodDisplayName } from './foodname.js';

export const TOTAL_KEYS = ['kcal', 'proteins', 'carbs', 'fats', 'satFat', 'sugars', 'fibers', 'salt'];

// Totals key -> food field. The last three count as 0 when they are not
// numbers; the others carry whatever the conversion gives (a missing figure
// then shows as "0" rather than "0.0").
const SOURCES = [
  ['kcal', 'kcal', false],
  ['proteins', 'proteins', false],
  ['carbs', 'total_carbs', false],
  ['fats', 'total_fat', false],
  ['satFat', 'saturated_fat', false],
  ['sugars', 'sugars', true],
  ['fibers', 'fibers', true],
  ['salt', 'salt', true],
];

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
  for (const [key, field, zeroWhenNaN] of SOURCES) {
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

function formatted(values) {
  const out = {};
  for (const key of TOTAL_KEYS) out[key] = fmtNum(values ? values[key] : undefined, 1);
  return out;
}

export function dailyTotalsLine(totals) {
  return tFormat('totals.daily', formatted(totals),
    'Daily Totals - Kcal: {kcal}, Proteins: {proteins}g, Carbs: {carbs}g, Fats: {fats}g, '
      + 'Sat.Fat: {satFat}g, Sugars: {sugars}g, Fiber: {fibers}g, Salt: {salt}g');
}

function itemLine(menu, item) {
  const foodId = String(item?.food_id ?? '');
  const qty = item?.quantity;
  const food = resolveFood(menu, foodId);
  if (!food) return tFormat('export.mealItemNoFood', { name: foodId, qty }, '{name} - {qty}g');
  const v = formatted(itemValues(food, qty));
  return tFormat('export.mealItem', {
    name: foodDisplayName(food) || foodId,
    qty,
    kcal: v.kcal,
    proteins: v.proteins,
    carbs: v.carbs,
    fat: v.fats,
    satFat: v.satFat,
    sugars: v.sugars,
    fibers: v.fibers,
    salt: v.salt,
  }, '{name} - {qty}g - Kcal: {kcal}, Prot: {proteins}g, Carbs: {carbs}g, Fat: {fat}g, '
    + 'Sat.Fat: {satFat}g, Sugars: {sugars}g, Fiber: {fibers}g, Salt: {salt}g');
}

// The menu as text: name (or "Menus" for a nameless one), the date line
// when dated, an empty line, each meal with items (label, item lines, empty
// line), and the daily totals line. Lines joined by "\n", none after the last.
export function menuText(menu) {
  const name = String(menu?.name ?? '');
  const lines = [name.trim() ? name : t('menus.title', 'Menus')];
  const date = String(menu?.date ?? '');
  if (date) lines.push(tFormat('menu.exportDate', { date }, 'Date: {date}'));
  lines.push('');
  for (const code of mealTypes()) {
    const items = mealItems(menu, code);
    if (items.length === 0) continue;
    lines.push(mealLabel(code));
    for (const item of items) lines.push(itemLine(menu, item));
    lines.push('');
  }
  lines.push(dailyTotalsLine(dailyTotals(menu)));
  return lines.join('\n');
}
