// The Undo a toast offers after a change was saved into a menu file (a
// meal copied there, a suggestion added): it puts the menu back only while
// the file still holds what the change left, so an edit made to that menu
// since (in its editor, by another Undo) is never overwritten.

import { loadMenu } from './actions/menus.js';
import { t } from './text.js';
import { toastError } from './toast.js';

// Menu `name` as stored now, in a form to compare; null when it cannot be read.
export async function storedMenu(name) {
  const answer = await loadMenu(name);
  return answer.ok ? JSON.stringify(answer.value) : null;
}

// Runs `undo` (answering whether it was done) when menu `name` still reads
// as `left` (from storedMenu right after the change); otherwise says so and
// answers false.
export async function undoIfUnchanged(name, left, undo) {
  const now = await storedMenu(name);
  if (left === null || now !== left) {
    toastError(t('menu.undo.changed', 'The menu was changed since, so this step was not undone.'));
    return false;
  }
  return undo();
}
