// The menu draft: the editor's private copy of a menu and every change the
// editor makes to it. Pure operations on plain records; the DOM is left to
// the editor. A draft always holds a list for every meal type and the
// menu's own food copies.

import { mealTypes } from '../../state.js';
import { t } from '../../text.js';
import { todayIso } from '../../format.js';
import { catalogFood, mealItems, resolveFood } from '../../totals.js';
import { isFoodOutsideWorkingNations } from '../../nations.js';
import { foodDisplayName } from '../../foodname.js';

export function deepCopy(value) {
  return value === undefined ? undefined : JSON.parse(JSON.stringify(value));
}

const trimmedId = (value) => String(value ?? '').trim();

function ensureMeals(draft) {
  if (!draft.meals || typeof draft.meals !== 'object' || Array.isArray(draft.meals)) draft.meals = {};
  for (const code of mealTypes()) {
    if (!Array.isArray(draft.meals[code])) draft.meals[code] = [];
  }
  if (!Array.isArray(draft.foods)) draft.foods = [];
  return draft;
}

// A new menu: the default name, `date` (year-month-day; today's local date
// when none is given), empty meals, no copies.
export function newDraft(date) {
  return ensureMeals({ name: t('menu.defaultName', 'New Menu'), date: date || todayIso(), meals: {}, foods: [] });
}

// The draft of a loaded menu: a deep copy, completed with a copy of every
// catalog food that an item uses and the menu lacks, then pruned.
export function draftFromMenu(record) {
  const source = deepCopy(record) || {};
  const draft = ensureMeals({
    name: String(source.name ?? ''),
    date: String(source.date ?? ''),
    meals: source.meals,
    foods: source.foods,
  });
  for (const code of Object.keys(draft.meals)) {
    for (const item of mealItems(draft, code)) {
      const id = trimmedId(item?.food_id);
      if (!id || draft.foods.some((f) => trimmedId(f?.id) === id)) continue;
      const food = catalogFood(id);
      if (food) draft.foods.push(deepCopy(food));
    }
  }
  return pruneFoods(draft);
}

// Keeps the copies whose id an item of any meal uses, the first of each id,
// in their order.
export function pruneFoods(draft) {
  const used = new Set();
  for (const code of Object.keys(draft.meals || {})) {
    for (const item of mealItems(draft, code)) {
      const id = trimmedId(item?.food_id);
      if (id) used.add(id);
    }
  }
  const kept = new Set();
  draft.foods = (draft.foods || []).filter((food) => {
    const id = trimmedId(food?.id);
    if (!used.has(id) || kept.has(id)) return false;
    kept.add(id);
    return true;
  });
  return draft;
}

export function defaultQuantityOf(food) {
  const n = Math.trunc(Number(food?.default_quantity));
  return Number.isFinite(n) && n !== 0 ? n : 100;
}

// Appends catalog food `foodId` to meal `code` with its default quantity.
// Its copy in the draft is replaced by a fresh one, so every item of that
// food shows the catalog's current figures. Answers the food's id, or ''
// when the catalog does not have it (nothing changes then).
export function addFood(draft, code, foodId) {
  const food = catalogFood(foodId);
  if (!food) return '';
  const id = trimmedId(food.id);
  const copy = deepCopy(food);
  const at = draft.foods.findIndex((f) => trimmedId(f?.id) === id);
  if (at >= 0) draft.foods[at] = copy;
  else draft.foods.push(copy);
  if (!Array.isArray(draft.meals[code])) draft.meals[code] = [];
  draft.meals[code].push({ food_id: id, quantity: defaultQuantityOf(food) });
  return id;
}

// Appends `items` ({ food_id, quantity }) to meal `code` of `draft`, with
// the food copies it lacks taken from `foods` (another menu's copies), else
// from the catalog. The draft's own copies stay as they are.
export function appendItems(draft, code, items, foods = []) {
  if (!Array.isArray(draft.meals[code])) draft.meals[code] = [];
  for (const item of items) {
    const id = trimmedId(item?.food_id);
    draft.meals[code].push({ food_id: id, quantity: item.quantity });
    if (draft.foods.some((f) => trimmedId(f?.id) === id)) continue;
    const copy = foods.find((f) => trimmedId(f?.id) === id) || catalogFood(id);
    if (copy) draft.foods.push(deepCopy(copy));
  }
  return draft;
}

export function itemAt(draft, code, index) {
  const items = mealItems(draft, code);
  return Number.isInteger(index) && index >= 0 && index < items.length ? items[index] : null;
}

export function removeItem(draft, code, index) {
  if (!itemAt(draft, code, index)) return false;
  draft.meals[code].splice(index, 1);
  pruneFoods(draft);
  return true;
}

// Moves item `from` of meal `code` so that it stands at position `to` of
// the resulting list. Answers whether the order changed.
export function moveItem(draft, code, from, to) {
  const items = mealItems(draft, code);
  if (!itemAt(draft, code, from)) return false;
  const target = Math.max(0, Math.min(items.length - 1, Math.trunc(Number(to))));
  if (!Number.isFinite(target) || target === from) return false;
  const [item] = items.splice(from, 1);
  items.splice(target, 0, item);
  return true;
}

// The comparable record of an editor state: pruned draft, the name field
// trimmed, the date field as it is.
export function draftRecord(draft, nameText, dateText) {
  pruneFoods(draft);
  return {
    name: String(nameText ?? '').trim(),
    date: String(dateText ?? ''),
    meals: deepCopy(draft.meals),
    foods: deepCopy(draft.foods),
  };
}

// Names of the foods of the draft for which `test(food)` holds, without
// repeats, sorted by `collator`.
export function draftFoodNames(draft, collator, test) {
  const names = new Set();
  for (const code of Object.keys(draft.meals || {})) {
    for (const item of mealItems(draft, code)) {
      const food = resolveFood(draft, item?.food_id);
      if (food && test(food)) names.add(foodDisplayName(food) || String(food.id ?? ''));
    }
  }
  return [...names].sort((a, b) => collator.compare(a, b));
}

// Names of the foods of the draft that lie outside the working nations.
export function outsideNationNames(draft, collator) {
  return draftFoodNames(draft, collator, isFoodOutsideWorkingNations);
}
