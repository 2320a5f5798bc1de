// The split bar between the food picker and the meals column. The picker's
// width is the style variable --menu-editor-foods-width on the editor
// layout (whole pixels); without it the style sheet's default applies.
// Dragging or the arrow keys set it, and the browser storage remembers it
// across openings and program starts.

export const WIDTH_KEY = 'VantrelMealPlanner.menuEditorFoodsWidthPx';
export const MIN_WIDTH = 200;
export const MAX_SHARE = 0.62;
export const KEY_STEP = 24;
const DEFAULT_SHARE = 0.34;
const FALLBACK_LAYOUT_WIDTH = 900;
const VARIABLE = '--menu-editor-foods-width';

const layout = () => document.querySelector('#menuModal .menu-editor-layout');
const bar = () => document.getElementById('menuEditorSplitbar');

// `width` made whole and kept between 200 px and 0.62 of the layout (but a
// maximum never below 200 px).
export function clampWidth(width, layoutWidth) {
  const max = Math.max(MIN_WIDTH, Math.floor(MAX_SHARE * layoutWidth));
  const whole = Math.round(Number(width));
  if (!(whole >= MIN_WIDTH)) return MIN_WIDTH;
  return Math.min(whole, max);
}

function layoutWidth(node) {
  return node.getBoundingClientRect().width;
}

// The bar's value for assistive technology: the picker's share of the
// layout in percent.
function announceWidth(width, total) {
  const splitbar = bar();
  if (splitbar && total > 0) splitbar.setAttribute('aria-valuenow', String(Math.round((width / total) * 100)));
}

function setWidth(node, width) {
  const total = layoutWidth(node);
  const w = clampWidth(width, total);
  node.style.setProperty(VARIABLE, `${w}px`);
  announceWidth(w, total);
  return w;
}

// The stored width when it reads as a finite number above 0; storage that
// refuses to answer counts as nothing stored.
export function readStoredWidth() {
  try {
    const raw = window.localStorage.getItem(WIDTH_KEY);
    if (raw === null) return null;
    const n = Number(raw);
    return Number.isFinite(n) && n > 0 ? n : null;
  } catch (_) {
    return null;
  }
}

function storeWidth(width) {
  try {
    window.localStorage.setItem(WIDTH_KEY, String(width));
  } catch (_) {
    // storage refused or full: the width is simply not remembered
  }
}

// Right after the editor is shown: the stored width clamped against the
// layout as it is now, or the style sheet's default when none is stored.
export function applyStoredWidth() {
  const node = layout();
  if (!node) return;
  const stored = readStoredWidth();
  if (stored === null) {
    node.style.removeProperty(VARIABLE);
    announceWidth(currentWidth(node), layoutWidth(node));
    return;
  }
  const total = layoutWidth(node) || FALLBACK_LAYOUT_WIDTH;
  const w = clampWidth(stored, total);
  node.style.setProperty(VARIABLE, `${w}px`);
  announceWidth(w, total);
}

function currentWidth(node) {
  const set = parseFloat(node.style.getPropertyValue(VARIABLE));
  if (Number.isFinite(set)) return set;
  const foods = node.querySelector('.menu-editor-foods');
  const rendered = foods ? foods.getBoundingClientRect().width : 0;
  return rendered > 0 ? rendered : DEFAULT_SHARE * layoutWidth(node);
}

function attachPointer(splitbar) {
  let dragging = null; // { node, pointerId, lastX }
  const widthAt = (x) => x - dragging.node.getBoundingClientRect().left;
  const finish = (event, useEvent) => {
    if (!dragging || event.pointerId !== dragging.pointerId) return;
    const { node, lastX } = dragging;
    const x = useEvent ? event.clientX : lastX;
    const w = setWidth(node, x - node.getBoundingClientRect().left);
    node.classList.remove('is-resizing');
    if (splitbar.hasPointerCapture?.(event.pointerId)) splitbar.releasePointerCapture(event.pointerId);
    dragging = null;
    storeWidth(w);
  };
  splitbar.addEventListener('pointerdown', (event) => {
    if (event.button !== 0) return;
    const node = layout();
    if (!node) return;
    event.preventDefault();
    dragging = { node, pointerId: event.pointerId, lastX: event.clientX };
    node.classList.add('is-resizing');
    try {
      splitbar.setPointerCapture(event.pointerId);
    } catch (_) {
      // a pointer that cannot be captured still drags while over the bar
    }
    setWidth(node, widthAt(event.clientX));
  });
  splitbar.addEventListener('pointermove', (event) => {
    if (!dragging || event.pointerId !== dragging.pointerId) return;
    dragging.lastX = event.clientX;
    setWidth(dragging.node, widthAt(event.clientX));
  });
  splitbar.addEventListener('pointerup', (event) => finish(event, true));
  splitbar.addEventListener('pointercancel', (event) => finish(event, false));
}

function attachKeys(splitbar) {
  splitbar.addEventListener('keydown', (event) => {
    const step = event.key === 'ArrowLeft' ? -KEY_STEP : event.key === 'ArrowRight' ? KEY_STEP : 0;
    if (!step) return;
    const node = layout();
    if (!node) return;
    event.preventDefault();
    storeWidth(setWidth(node, currentWidth(node) + step));
  });
}

export function attachSplitbar() {
  const splitbar = bar();
  if (!splitbar) return;
  attachPointer(splitbar);
  attachKeys(splitbar);
}
