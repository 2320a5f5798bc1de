// Getting a menu out of the program: the clipboard writing used by the
// menu editor and the home dashboard, and the export of a saved menu
// (workspace Export, the editor's Export after its save, home Export).

import { api, native } from './api.js';
import { runCall } from './calls.js';
import { t, tFormat } from './text.js';
import { TOAST_LONG_LIFETIME_MS, toastError, toastSuccess } from './toast.js';
import { menuText } from './menutext.js';

// Has no catalog text of its own: the same words in every language.
const EXPORT_FAILED = 'Export failed';

// The engine's copy command on an off-screen text area; its outcome is the
// answer. The text area is always removed again.
function copyThroughTextArea(text) {
  const area = document.createElement('textarea');
  area.value = text;
  area.setAttribute('readonly', '');
  area.style.position = 'fixed';
  area.style.left = '-9999px';
  area.style.top = '0';
  const previous = document.activeElement;
  document.body.appendChild(area);
  let copied = false;
  try {
    area.select();
    copied = document.execCommand('copy') === true;
  } catch (_) {
    copied = false;
  } finally {
    area.remove();
    if (previous && typeof previous.focus === 'function') previous.focus({ preventScroll: true });
  }
  return copied;
}

// Puts `text` on the clipboard: the asynchronous clipboard service first,
// the copy command as the fallback. Answers whether either worked.
export async function writeClipboard(text) {
  const value = String(text ?? '');
  const clipboard = typeof navigator !== 'undefined' ? navigator.clipboard : undefined;
  if (clipboard && typeof clipboard.writeText === 'function') {
    try {
      await clipboard.writeText(value);
      return true;
    } catch (_) {
      // refused (no permission, no focus): try the copy command
    }
  }
  return copyThroughTextArea(value);
}

// Copies and reports: `successText` as a success toast, or "Failed to copy
// to clipboard".
export async function copyWithToast(text, successText) {
  const ok = await writeClipboard(text);
  if (ok) toastSuccess(successText);
  else toastError(t('toast.copyFailed', 'Failed to copy to clipboard'));
  return ok;
}

// The menu text of `menu` on the clipboard, with "Menu copied".
export function copyMenuText(menu) {
  return copyWithToast(menuText(menu), t('toast.menuCopied', 'Menu copied'));
}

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
    accepts: (r) => r === 'CANCELLED' || (typeof r === 'string' && r.startsWith('OK:')),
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
    accepts: (r) => r === 'CANCELLED' || (typeof r === 'string' && r.startsWith('OK:')),
    failure: EXPORT_FAILED,
  });
  if (!answer.ok) return answer.value === undefined ? null : answer.value;
  if (answer.value !== 'CANCELLED') {
    toastSuccess(tFormat('toast.exportedTo', { path: answer.value.slice(3) }, 'Exported to {path}'), TOAST_LONG_LIFETIME_MS);
  }
  return answer.value;
}
