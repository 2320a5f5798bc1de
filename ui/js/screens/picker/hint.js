// The nutrition hint: resting the pointer on a food row for a second shows
// the food's values per 100 g in a floating panel beside the row.
//
// One panel, one timer and one remembered food id for every picker (one
// editor is open at a time): a new row cancels the pending timer, and a
// late timer finds the remembered id changed and does nothing.

import { t, tFormat } from '../../text.js';
import { escapeHtml, fmtNum } from '../../format.js';
import { catalogFood } from '../../totals.js';
import { HINT_NUTRIENTS } from '../../nutrients.js';
import { foodDisplayName } from '../../foodname.js';

export const HINT_DELAY_MS = 1000;
const MARGIN = 10;

let timer = null;
let pendingId = null;

const panel = () => document.getElementById('menuFoodNutritionHint');

export function hideHint() {
  if (timer !== null) clearTimeout(timer);
  timer = null;
  pendingId = null;
  const hint = panel();
  if (!hint) return;
  hint.hidden = true;
  hint.setAttribute('aria-hidden', 'true');
  hint.innerHTML = '';
}

function content(food) {
  const brand = String(food.brand ?? '').trim();
  const qty = Number(food.default_quantity);
  const meta = [];
  if (brand) meta.push(brand);
  meta.push(t('menu.foodNutritionHint.per100g', 'Values per 100 g'));
  if (Number.isFinite(qty) && qty !== 0) {
    meta.push(tFormat('menu.foodNutritionHint.defaultQty', { qty: food.default_quantity }, 'Default qty: {qty} g'));
  }
  const values = HINT_NUTRIENTS.map(({ label: [id, fallback], field, unit }) => `<dt>${escapeHtml(t(id, fallback))}</dt>`
    + `<dd>${fmtNum(food[field], 1)}${unit}</dd>`).join('');
  const notes = String(food.notes ?? '').trim();
  const notesBlock = notes
    ? `<div class="menu-food-hint-notes"><div class="menu-food-hint-notes-label">${escapeHtml(t('food.field.notes', 'Notes'))}</div>`
      + `<div class="menu-food-hint-notes-text">${escapeHtml(notes)}</div></div>`
    : '';
  return `<div class="menu-food-hint-title">${escapeHtml(foodDisplayName(food))}</div>`
    + `<div class="menu-food-hint-meta">${escapeHtml(meta.join(' · '))}</div>`
    + `<dl class="menu-food-hint-values">${values}</dl>${notesBlock}`;
}

// Window coordinates of the panel beside `rowBox`: to the right of the row,
// or to its left when it would come within the margin of the window's right
// edge; kept inside the window, never above the top margin.
export function hintPosition(rowBox, size, view) {
  let left = rowBox.right + MARGIN;
  if (left + size.width > view.width - MARGIN) left = rowBox.left - MARGIN - size.width;
  left = Math.max(MARGIN, Math.min(left, view.width - size.width - MARGIN));
  let top = rowBox.top;
  if (top + size.height > view.height - MARGIN) top = view.height - MARGIN - size.height;
  top = Math.max(MARGIN, top);
  return { left: Math.round(left), top: Math.round(top) };
}

function show(row, food) {
  const hint = panel();
  if (!hint) return;
  hint.innerHTML = content(food);
  hint.style.left = '0px';
  hint.style.top = '0px';
  hint.hidden = false;
  hint.setAttribute('aria-hidden', 'false');
  const box = hint.getBoundingClientRect();
  const at = hintPosition(row.getBoundingClientRect(), { width: box.width, height: box.height },
    { width: window.innerWidth, height: window.innerHeight });
  hint.style.left = `${at.left}px`;
  hint.style.top = `${at.top}px`;
}

function enterRow(row) {
  hideHint();
  const id = row.dataset.foodId;
  pendingId = id;
  timer = setTimeout(() => {
    timer = null;
    if (pendingId !== id || !row.isConnected) return;
    const food = catalogFood(id);
    if (food) show(row, food);
  }, HINT_DELAY_MS);
}

// Pointer entry and exit of a picker's food rows `tbody`, and scrolling of
// its list `wrap`.
export function attachHint(tbody, wrap) {
  if (tbody) {
    tbody.addEventListener('mouseover', (event) => {
      const row = event.target.closest?.('tr[data-food-id]');
      if (!row || row.contains(event.relatedTarget)) return;
      enterRow(row);
    });
    tbody.addEventListener('mouseout', (event) => {
      const row = event.target.closest?.('tr[data-food-id]');
      if (!row || row.contains(event.relatedTarget)) return;
      hideHint();
    });
  }
  if (wrap) wrap.addEventListener('scroll', () => hideHint(), { passive: true });
}
