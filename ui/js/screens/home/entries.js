// What the dashboard shows, worked out from the page state and the recent
// lists alone: the entries of the two panels and the figures of a menu.
// Nothing here touches the DOM or the native side.
//
// The panels show only what the recent lists name. A name or id whose menu
// or food is gone (deleted, renamed, hidden by the working nations) is
// skipped, and the panel is never padded with other entries.

import { mealTypes, page, state } from '../../state.js';
import { todayIso } from '../../format.js';
import { isFoodVisible } from '../../nations.js';
import { dailyTotals, mealItems } from '../../totals.js';

export const HOME_ENTRIES_SHOWN = 8;

const text = (v) => (v == null ? '' : String(v));

// Recent menus: each recent name replaced by the listed menu of exactly
// that name (menus whose name is blank never match), missing ones dropped,
// then the first eight.
export function recentMenuEntries() {
  const byName = new Map();
  for (const menu of state.menus) {
    const name = text(menu?.name);
    if (name.trim() && !byName.has(name)) byName.set(name, menu);
  }
  const entries = [];
  for (const name of page.recentMenuNames) {
    const menu = byName.get(name);
    if (menu) entries.push(menu);
    if (entries.length >= HOME_ENTRIES_SHOWN) break;
  }
  return entries;
}

// Recent foods: each recent id replaced by the catalog food with that id,
// missing foods and foods outside the working nations dropped, then the
// first eight. A dropped id does not take one of the eight places.
export function recentFoodEntries() {
  const byId = new Map();
  for (const food of state.foods) {
    const id = text(food?.id);
    if (id && !byId.has(id)) byId.set(id, food);
  }
  const entries = [];
  for (const id of page.recentFoodIds) {
    const food = byId.get(id);
    if (food && isFoodVisible(food)) entries.push(food);
    if (entries.length >= HOME_ENTRIES_SHOWN) break;
  }
  return entries;
}

export function menuDate(menu) {
  return text(menu?.date).trim();
}

export function isDatedToday(menu, today = todayIso()) {
  return menuDate(menu) === today;
}

// Each entry with its display form: the first entry and every entry dated
// today are featured cards, the others compact rows.
export function layoutMenuEntries(entries, today = todayIso()) {
  return entries.map((menu, index) => {
    const isToday = isDatedToday(menu, today);
    return { menu, isToday, featured: index === 0 || isToday };
  });
}

// Meal types holding at least one item, and the items of all meal types.
export function mealAndItemCounts(menu) {
  let meals = 0;
  let items = 0;
  for (const code of mealTypes()) {
    const count = mealItems(menu, code).length;
    if (count > 0) meals += 1;
    items += count;
  }
  return { meals, items };
}

// Daily totals of a menu computed in the page (own food copies first, then
// the catalog), as the record of eight values.
export function menuTotals(menu) {
  return dailyTotals(menu);
}

// The kcal of a menu's native totals as a whole number; 0 when absent.
export function nativeKcal(menu) {
  const n = Number(menu?.totals?.kcal);
  return Number.isFinite(n) ? n : 0;
}

// Foods visible for the working nations, and how many of them are validated.
export function foodCounts() {
  let count = 0;
  let validated = 0;
  for (const food of state.foods) {
    if (!food || !isFoodVisible(food)) continue;
    count += 1;
    if (food.validated === true) validated += 1;
  }
  return { count, validated };
}
