// The page's dialogs: one Bootstrap modal controller each, created once at
// boot (or at first use, for the import and shopping dialogs the page builds
// when first asked for), plus the helpers every screen uses to build, show,
// test and force-hide them.

import { copyLookToDialogs } from './looks.js';
import { t } from './text.js';

// Dialog id -> controller options. The editors handle Escape themselves;
// the language prompt cannot be dismissed.
const DIALOG_OPTIONS = {
  foodModal: { keyboard: false },
  menuModal: { keyboard: false },
  recipeModal: { keyboard: false },
  settingsModal: {},
  languagePromptModal: { backdrop: 'static', keyboard: false },
  confirmModal: {},
  copyToModal: {},
};

const controllers = {};

// Where each dialog's controller stands, followed through its events:
// 'showing' | 'shown' | 'hiding' | 'hidden'. The controller ignores a show
// while it fades out and a hide while it fades in; the helpers below use
// the phase to finish what it would drop. The phase is taken when an event
// starts (capture), so a show or hide started by a handler of that very
// event is not overwritten afterwards; an event a handler refused puts the
// previous phase back.
const phases = {};
const pendingHide = {};
const PHASE_OF_EVENT = {
  'show.bs.modal': 'showing',
  'shown.bs.modal': 'shown',
  'hide.bs.modal': 'hiding',
  'hidden.bs.modal': 'hidden',
};
const previousPhase = new WeakMap();
function isDialogEvent(event) {
  const el = event.target;
  return !!el && !!el.id && el.classList && el.classList.contains('modal');
}
for (const [type, phase] of Object.entries(PHASE_OF_EVENT)) {
  document.addEventListener(type, (event) => {
    if (!isDialogEvent(event)) return;
    previousPhase.set(event, phases[event.target.id]);
    phases[event.target.id] = phase;
  }, true);
  document.addEventListener(type, (event) => {
    if (isDialogEvent(event) && event.defaultPrevented) phases[event.target.id] = previousPhase.get(event);
  });
}

function once(el, type, fn) {
  el.addEventListener(type, fn, { once: true });
}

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

// Where dialog `id` stands: 'showing', 'shown', 'hiding' or 'hidden'.
export function dialogPhase(id) {
  return phases[id] || 'hidden';
}

export function isDialogOpen(id) {
  const el = document.getElementById(id);
  return !!el && el.classList.contains('show');
}

// Copies the look onto the dialogs, then shows dialog `id`. A dialog still
// closing (fading out, or forced down while it faded in) is shown once it
// has closed.
export function showDialog(id) {
  const el = document.getElementById(id);
  const closing = phases[id] === 'hiding' || (phases[id] === 'showing' && pendingHide[id]);
  if (el && closing) {
    once(el, 'hidden.bs.modal', () => showDialog(id));
    return;
  }
  pendingHide[id] = false;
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
// A dialog still fading in would be put back by its controller, which would
// also go on believing it shown and refuse later shows: it is hidden again,
// through the controller, once the fade-in has ended.
export function forceHideDialog(id) {
  const el = document.getElementById(id);
  if (!el) return;
  if (phases[id] === 'showing') {
    pendingHide[id] = true;
    once(el, 'shown.bs.modal', () => {
      if (pendingHide[id]) {
        pendingHide[id] = false;
        forceHideDialog(id);
      }
    });
  }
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

function part(tag, className) {
  const node = document.createElement(tag);
  node.className = className;
  return node;
}

// Makes `button` a plain button that closes the dialog it sits in; answers it.
export function dismissButton(button) {
  button.type = 'button';
  button.setAttribute('data-bs-dismiss', 'modal');
  return button;
}

// Builds the skeleton of a dialog the page makes on first use and puts it at
// the end of the body: the modal `id` ("modal fade" and `className`), named
// by its title `titleId`; its box ("modal-dialog" and `size`, such as
// "modal-lg modal-dialog-scrollable"); in its content a header with the
// empty title (an h2) and the translated close button, then an empty body
// and an empty footer for the caller to fill. Answers { root, title, body,
// footer }. Its controller comes at its first show, as for every dialog not
// in DIALOG_OPTIONS.
export function buildDialog({ id, className = '', size = '', titleId }) {
  const root = part('div', `modal fade ${className}`.trim());
  root.id = id;
  root.tabIndex = -1;
  root.setAttribute('aria-labelledby', titleId);
  root.setAttribute('aria-hidden', 'true');
  const box = part('div', `modal-dialog ${size}`.trim());
  const content = part('div', 'modal-content');
  const header = part('div', 'modal-header');
  const title = part('h2', 'modal-title fs-5');
  title.id = titleId;
  const close = dismissButton(part('button', 'btn-close'));
  close.dataset.i18nAriaLabel = 'common.close';
  close.setAttribute('aria-label', t('common.close', 'Close'));
  header.append(title, close);
  const body = part('div', 'modal-body');
  const footer = part('div', 'modal-footer');
  content.append(header, body, footer);
  box.appendChild(content);
  root.appendChild(box);
  document.body.appendChild(root);
  return { root, title, body, footer };
}
