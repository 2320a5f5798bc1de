// The confirm dialog: one question at a time, answered exactly once. OK
// answers true; Cancel, the close button, Escape and a backdrop click all
// answer false. The answer is given once the dialog has finished closing, so
// the caller can open or hide other dialogs without racing its transition.

import { t } from './text.js';
import { dialogController, showDialog } from './dialogs.js';

// The question on screen: its resolver, the answer it will get, and whether
// the dialog has begun to close on it (its answer is then final).
let pending = null; // { resolve, answer, closing }
let wired = false;

function settle(answer) {
  if (!pending) return;
  const { resolve } = pending;
  pending = null;
  resolve(answer);
}

function wire() {
  if (wired) return;
  const modal = document.getElementById('confirmModal');
  const ok = document.getElementById('btnConfirmOk');
  if (!modal || !ok) return;
  wired = true;
  ok.addEventListener('click', () => {
    if (pending) pending.answer = true;
    const controller = dialogController('confirmModal');
    if (controller) controller.hide();
    else settle(true);
  });
  modal.addEventListener('hide.bs.modal', (event) => {
    if (pending && !event.defaultPrevented) pending.closing = true;
  });
  // Only the question that was closing is answered: a question asked during
  // the fade-out waits for its own dialog, shown once this one has closed.
  modal.addEventListener('hidden.bs.modal', () => {
    if (pending && pending.closing) settle(pending.answer);
  });
  // Over an editor, the editor's focus trap pulls the focus back while the
  // question opens; the question then never sees Escape. Once shown, the
  // question's own trap is the one in force, so the focus can move in.
  modal.addEventListener('shown.bs.modal', () => {
    if (!modal.contains(document.activeElement)) modal.focus();
  });
}

// Asks `message`; resolves to true for OK. `title` defaults to "Confirm",
// `okLabel` to "Delete". A question still open is answered false first; one
// whose dialog is already closing keeps the answer it was closed with.
export function showConfirm(message, title, okLabel) {
  wire();
  settle(pending && pending.closing ? pending.answer : false);
  const titleEl = document.getElementById('confirmModalTitle');
  const messageEl = document.getElementById('confirmModalMessage');
  const ok = document.getElementById('btnConfirmOk');
  if (titleEl) titleEl.textContent = title || t('confirm.title', 'Confirm');
  if (messageEl) messageEl.textContent = message == null ? '' : String(message);
  if (ok) ok.textContent = okLabel || t('confirm.delete', 'Delete');

  return new Promise((resolve) => {
    pending = { resolve, answer: false, closing: false };
    if (!dialogController('confirmModal')) {
      settle(window.confirm(String(message ?? '')));
      return;
    }
    showDialog('confirmModal');
  });
}
