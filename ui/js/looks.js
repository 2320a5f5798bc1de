// Looks: which ones exist, which is the default, and how one is put on the
// page. A look is the body's `data-look` (plus the class `theme-xp` for
// "xp"); dialogs and modal backdrops carry copies of both, because the
// backdrops are created outside the dialogs and the style rules of each
// look are keyed on these attributes.

import { setLookAndFeel, state } from './state.js';

export const APP_ID = 'VantrelMealPlanner';
export const FALLBACK_LOOKS = [
  'bootstrap5', 'bootstrap5-pure', 'xp', 'vista', 'win7', 'macos', 'vivaldi', 'vivaldi-light',
];
// Looks drawn on a dark palette; Bootstrap's own dark variables go with them.
const DARK_LOOKS = new Set(['vivaldi']);

function catalog() {
  const c = window.VantrelThemesCatalog;
  return c && typeof c === 'object' ? c : null;
}

export function validLooks() {
  const c = catalog();
  const values = c && Array.isArray(c.looks)
    ? c.looks.map((l) => String(l?.value ?? '')).filter((v) => v !== '')
    : [];
  return values.length > 0 ? values : FALLBACK_LOOKS.slice();
}

export function defaultLook() {
  const c = catalog();
  const appLook = c && c.app_look_defaults && typeof c.app_look_defaults === 'object'
    ? String(c.app_look_defaults[APP_ID] ?? '')
    : '';
  return appLook || String(c?.default_look ?? '') || 'vivaldi';
}

export function isValidLook(value) {
  return typeof value === 'string' && validLooks().includes(value);
}

function markSurface(el, look) {
  el.setAttribute('data-look', look);
  el.classList.toggle('theme-xp', look === 'xp');
  if (DARK_LOOKS.has(look)) el.setAttribute('data-bs-theme', 'dark');
  else el.removeAttribute('data-bs-theme');
}

// Copies the look in force onto every secondary surface (all dialogs) and
// every modal backdrop present now.
export function copyLookToDialogs() {
  const look = document.body.getAttribute('data-look') || state.lookAndFeel;
  document.querySelectorAll('.app-secondary-surface').forEach((el) => markSurface(el, look));
  document.querySelectorAll('.modal-backdrop').forEach((el) => el.setAttribute('data-look', look));
}

// Puts `value` on the page (an invalid value gives the default look), shows
// it in the selector and copies it onto the dialogs. Returns the look used.
export function applyLook(value) {
  const look = isValidLook(value) ? value : defaultLook();
  setLookAndFeel(look);
  markSurface(document.body, look);
  // The root element paints the canvas around the body (base.css).
  document.documentElement.setAttribute('data-look', look);
  document.documentElement.classList.toggle('theme-xp', look === 'xp');
  const selector = document.getElementById('themeSelector');
  if (selector) {
    const hasOption = Array.from(selector.options).some((o) => o.value === look);
    if (hasOption) selector.value = look;
  }
  copyLookToDialogs();
  return look;
}

// Refills the look selector from preference options ({value, label}); the
// labels come as the native side gives them. An empty list keeps the markup.
export function fillLookSelector(options) {
  const selector = document.getElementById('themeSelector');
  if (!selector || !Array.isArray(options) || options.length === 0) return;
  selector.replaceChildren();
  for (const opt of options) {
    const value = String(opt?.value ?? '');
    if (!value) continue;
    const el = document.createElement('option');
    el.value = value;
    el.textContent = String(opt?.label ?? '') || value;
    selector.appendChild(el);
  }
  if (isValidLook(state.lookAndFeel)) selector.value = state.lookAndFeel;
}

// Repeats the copy whenever any dialog starts to open and once it is shown.
// Bootstrap's modal events bubble, so one listener also covers dialogs
// built later, such as the About dialog. Backdrops are marked the moment
// they are inserted: Bootstrap reuses a dialog's backdrop element, which
// would otherwise fade in with the look it had last time.
export function watchDialogsForLook() {
  document.addEventListener('show.bs.modal', copyLookToDialogs);
  document.addEventListener('shown.bs.modal', copyLookToDialogs);
  const observer = new MutationObserver((records) => {
    const look = document.body.getAttribute('data-look') || state.lookAndFeel;
    for (const record of records) {
      for (const node of record.addedNodes) {
        if (node.nodeType === 1 && node.classList.contains('modal-backdrop')) node.setAttribute('data-look', look);
      }
    }
  });
  observer.observe(document.body, { childList: true });
}
