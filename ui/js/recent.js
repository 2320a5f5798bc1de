// The recent lists: food ids and menu names the user touched, most recent
// first. They live in memory, are saved into the settings file through
// `save_recent_lists` 120 ms after the last change (a burst of touches makes
// one call), and come back at start inside the preferences record.

import { page, setRecentLists } from './state.js';
import { storeRecentLists } from './actions/recent.js';

export const RECENT_LIMIT = 40;
export const RECENT_SAVE_DELAY_MS = 120;

// Lists kept by earlier versions in the browser storage; read once at start.
export const LEGACY_FOOD_IDS_KEY = 'VantrelMealPlanner.recentFoodIds';
export const LEGACY_MENU_NAMES_KEY = 'VantrelMealPlanner.recentMenuNames';
export const LEGACY_FOOD_NAMES_KEY = 'VantrelMealPlanner.recentFoodNames';

let saveTimer = null;

// Any value to a clean list: entries as trimmed texts, empty ones and later
// repeats dropped, at most 40. Not a list: empty.
export function normalizeRecentList(value) {
  if (!Array.isArray(value)) return [];
  const out = [];
  for (const entry of value) {
    const item = (entry == null ? '' : String(entry)).trim();
    if (!item || out.includes(item)) continue;
    out.push(item);
    if (out.length >= RECENT_LIMIT) break;
  }
  return out;
}

function touch(list, value) {
  const item = String(value ?? '').trim();
  if (!item) return list;
  return normalizeRecentList([item, ...list.filter((x) => x !== item)]);
}

export function touchRecentFood(id) {
  if (!String(id ?? '').trim()) return;
  setRecentLists(touch(page.recentFoodIds, id), page.recentMenuNames);
  scheduleRecentSave();
}

export function touchRecentMenu(name) {
  if (!String(name ?? '').trim()) return;
  setRecentLists(page.recentFoodIds, touch(page.recentMenuNames, name));
  scheduleRecentSave();
}

// Restarts the delay; the save sends both lists whole when it fires.
export function scheduleRecentSave() {
  if (saveTimer !== null) clearTimeout(saveTimer);
  saveTimer = setTimeout(() => {
    saveTimer = null;
    saveRecentLists();
  }, RECENT_SAVE_DELAY_MS);
}

// Quiet on purpose: the user did not ask for this save, so a failure is
// only logged; the lists stay in memory and go out whole with the next save.
export async function saveRecentLists() {
  await storeRecentLists(page.recentFoodIds, page.recentMenuNames);
}

function readLegacyList(key) {
  try {
    const raw = window.localStorage.getItem(key);
    return raw ? normalizeRecentList(JSON.parse(raw)) : [];
  } catch (_) {
    return []; // storage refused or unreadable value
  }
}

// Takes the lists of the preferences record. A list that is empty there but
// held by the old browser storage keys is taken from those and saved soon
// after, so it moves into the settings file. The old food-names key is
// dropped; the two others stay in place.
export function loadRecentLists(preferences) {
  const prefs = preferences && typeof preferences === 'object' ? preferences : {};
  const foodIds = normalizeRecentList(prefs.recent_food_ids);
  const menuNames = normalizeRecentList(prefs.recent_menu_names);
  const legacyFoodIds = readLegacyList(LEGACY_FOOD_IDS_KEY);
  const legacyMenuNames = readLegacyList(LEGACY_MENU_NAMES_KEY);

  const foodsFromLegacy = foodIds.length === 0 && legacyFoodIds.length > 0;
  const menusFromLegacy = menuNames.length === 0 && legacyMenuNames.length > 0;
  setRecentLists(foodsFromLegacy ? legacyFoodIds : foodIds, menusFromLegacy ? legacyMenuNames : menuNames);
  if (foodsFromLegacy || menusFromLegacy) scheduleRecentSave();

  try {
    window.localStorage.removeItem(LEGACY_FOOD_NAMES_KEY);
  } catch (_) {
    // storage refused: nothing to clean
  }
}
