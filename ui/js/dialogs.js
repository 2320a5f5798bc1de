// The page's dialogs: one Bootstrap modal controller each, created once at
// boot, plus the helpers every screen uses to show, test and force-hide them.

import { copyLookToDialogs } from './looks.js';

// Dialog id -> controller options. The editors handle Escape themselves;
// the language prompt cannot be dismissed.
const DIALOG_OPTIONS = {
  foodModal: { keyboard: false },
  menuModal: { keyboard: false },
  settingsModal: {},
  languagePromptModal: { backdrop: 'static', keyboard: false },
  confirmModal: {},
};

const controllers = {};

function modalClass() {
  return window.bootstrap && window.bootstrap.Modal ? window.bootstrap.Modal : null;
}

export function createDialogControllers() {
  const Modal = modalClass();
  if (!Modal) return;
  for (const [id, options] of Object.entries(DIALOG_OPTIONS)) {
    const el = document.getElementById(id);
    if (el && !controllers[id]) controllers[id] = new Modal(el, options);
  }
}

export function dialogController(id) {
  if (controllers[id]) return controllers[id];
  const Modal = modalClass();
  const el = document.getElementById(id);
  return Modal && el ? Modal.getOrCreateInstance(el) : null;
}

export function isDialogOpen(id) {
  const el = document.getElementById(id);
  return !!el && el.classList.contains('show');
}

// Copies the look onto the dialogs, then shows dialog `id`.
export function showDialog(id) {
  copyLookToDialogs();
  const controller = dialogController(id);
  if (controller) controller.show();
}

export function hideDialog(id) {
  const controller = dialogController(id);
  if (controller) controller.hide();
}

function anyDialogShown() {
  return document.querySelector('.modal.show') !== null;
}

// Hides dialog `id` for certain: the controller is asked first, then the
// dialog is taken down at once whatever state its transition is in, every
// backdrop is removed and, when no dialog remains shown, the body's modal
// state is cleared. Keeps an interrupted hide from leaving an editor stuck.
export function forceHideDialog(id) {
  const el = document.getElementById(id);
  if (!el) return;
  try {
    const controller = dialogController(id);
    if (controller) controller.hide();
  } catch (err) {
    console.warn(`hide of ${id} failed:`, err);
  }
  el.classList.remove('show');
  el.style.display = 'none';
  el.setAttribute('aria-hidden', 'true');
  el.removeAttribute('aria-modal');
  el.removeAttribute('role');
  document.querySelectorAll('.modal-backdrop').forEach((b) => b.remove());
  if (!anyDialogShown()) {
    document.body.classList.remove('modal-open');
    document.body.style.removeProperty('overflow');
    document.body.style.removeProperty('padding-right');
  }
}

// Runs `handler` each time dialog `id` has finished closing, however it closed.
export function onDialogHidden(id, handler) {
  const el = document.getElementById(id);
  if (el) el.addEventListener('hidden.bs.modal', handler);
}
