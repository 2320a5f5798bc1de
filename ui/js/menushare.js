// Getting a menu out of the program through the clipboard: the writing
// used by the menu editor, the home dashboard and the shopping list. The
// export of a saved menu to a file is an action (actions/exports.js).

import { t } from './text.js';
import { toastError, toastSuccess } from './toast.js';
import { menuText } from './menutext.js';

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
