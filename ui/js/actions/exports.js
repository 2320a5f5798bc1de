// The exports that write a file through the native save dialog and report
// its outcome as a toast: a saved menu as text or as a table, and the
// runner the other exports (foods, the shopping list) share.

import { api, native } from '../api.js';
import { runCall } from '../calls.js';
import { t, tFormat } from '../text.js';
import { TOAST_LONG_LIFETIME_MS, toastError, toastSuccess } from '../toast.js';

// Has no catalog text of its own: the same words in every language.
const EXPORT_FAILED = 'Export failed';

const isExportAnswer = (r) => r === 'CANCELLED' || (typeof r === 'string' && r.startsWith('OK:'));

// Exports the saved menu `name` through the native save dialog. A cancelled
// dialog is silent; "OK:<path>" shows "Menu exported to <path>" for 5 s; a
// failure answer is translated, and any other answer or a refused call
// reads "Export failed". Answers the native result (or null when the call
// did not happen or was refused).
//
// `format` other than "text" writes the menu's table in that format
// (export_menu_as) and reports "Exported to <path>".
export async function exportSavedMenu(name, format = 'text') {
  if (!api()) {
    toastError(EXPORT_FAILED);
    return null;
  }
  const menuName = String(name ?? '');
  if (!menuName.trim()) {
    toastError(t('error.menu_name_required', 'Menu name is required'));
    return null;
  }
  if (format && format !== 'text') {
    return runExport('export_menu_as', () => native.exportMenuAs(menuName, format));
  }
  const answer = await runCall('export_menu', () => native.exportMenu(menuName), {
    accepts: isExportAnswer,
    failure: EXPORT_FAILED,
  });
  const result = answer.value === undefined ? null : answer.value;
  if (answer.ok && result !== 'CANCELLED') {
    toastSuccess(tFormat('toast.menuExportedTo', { path: result.slice(3) }, 'Menu exported to {path}'), TOAST_LONG_LIFETIME_MS);
  }
  return result;
}

// Runs one of the exports that answer as export_menu does ("OK:<path>",
// "CANCELLED" or an error) and reports it: silent when cancelled, "Exported
// to <path>" for 5 s when written, the failure otherwise. Answers the native
// result (null when the call failed or was refused).
export async function runExport(callName, call) {
  const answer = await runCall(callName, call, {
    accepts: isExportAnswer,
    failure: EXPORT_FAILED,
  });
  if (!answer.ok) return answer.value === undefined ? null : answer.value;
  if (answer.value !== 'CANCELLED') {
    toastSuccess(tFormat('toast.exportedTo', { path: answer.value.slice(3) }, 'Exported to {path}'), TOAST_LONG_LIFETIME_MS);
  }
  return answer.value;
}
