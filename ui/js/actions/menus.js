// The menu calls the screens make: opening, saving, deleting, moving and
// copying a saved menu. Every action answers runCall's { ok, value } and
// has already shown its failure (see calls.js); views only read the answer.

import { api, native } from '../api.js';
import { hasValue, isRecord, runCall } from '../calls.js';
import { t, tFormat } from '../text.js';

// Whether the native side is there at all; without it the editors open
// nothing and save nothing, silently.
export function menusReachable() {
  return !!api();
}

// Menu `name` as its record. An answer that is no record reads
// "Menu not found: <name>".
export function loadMenu(name) {
  return runCall('get_menu', () => native.getMenu(name), {
    accepts: isRecord,
    failure: () => tFormat('error.menu_not_found', { name }, 'Menu not found: {name}'),
  });
}

// Saves `draft` as edited from `originalName` (a new menu with `isNew`);
// the value is the saved name. An empty answer or a refused call reads
// "Failed to load foods and menus".
export function saveMenu(draft, originalName, isNew) {
  return runCall('save_menu', () => native.saveMenu(draft, originalName, isNew), {
    accepts: hasValue,
    failure: () => t('toast.loadFailed', 'Failed to load foods and menus'),
  });
}

export function deleteMenu(name) {
  return runCall('delete_menu', () => native.deleteMenu(name));
}

// Gives menu `name` the date `date` (year-month-day).
export function moveMenu(name, date) {
  return runCall('set_menu_date', () => native.setMenuDate(name, date));
}

// A copy of menu `name` dated `date`, under a name the native side picks.
export function copyMenuToDate(name, date) {
  return runCall('copy_menu', () => native.copyMenu(name, '', date));
}
