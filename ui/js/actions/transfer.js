// The calls that move data in and out as files or lists: the food export
// and import, and the shopping list of a range of days with its export.
// Exports go through runExport (the save dialog's outcome as a toast);
// the rest answer runCall's { ok, value } (see calls.js).

import { native } from '../api.js';
import { isRecord, runCall } from '../calls.js';
import { runExport } from './exports.js';

// The whole catalog in `format` ("csv" or "md") through the save dialog.
export function exportFoods(format) {
  return runExport('export_foods', () => native.exportFoods(format));
}

// The open dialog, then the preview of the chosen file (a record; its
// `cancelled` says the dialog was closed).
export function previewFoodImport() {
  return runCall('preview_food_import', () => native.previewFoodImport(), { accepts: isRecord });
}

// Writes the previewed file at `path`, `mode` "skip" or "update" for foods
// already in the catalog; the value counts the rows by outcome.
export function commitFoodImport(path, mode) {
  return runCall('commit_food_import', () => native.commitFoodImport(path, mode), { accepts: isRecord });
}

// The running import's count, or null when it cannot be read (a poll: its
// failures are not the user's business).
export function foodImportProgress() {
  return native.getFoodImportProgress().catch(() => null);
}

// The shopping list of the days from `from` to `to` (year-month-day), one
// line per food.
export function loadShoppingList(from, to) {
  return runCall('get_shopping_list', () => native.getShoppingList(from, to), { accepts: Array.isArray });
}

export function exportShoppingList(from, to, format) {
  return runExport('export_shopping_list', () => native.exportShoppingList(from, to, format));
}
