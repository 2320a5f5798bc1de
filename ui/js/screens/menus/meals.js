// The meals column of the menu editor: one tab and pane per meal type, each
// pane a drop zone holding the meal's table, and the daily totals line.
//
// This module only draws and listens. What a change means is decided by the
// handlers the editor passes to `attachMeals`; dragging is in mealdrag.js.
//
// A rendering that changes only figures (a new quantity) writes them into
// the rows in place: the rows, and the focus in them, stay.

import { mealTypes, state } from '../../state.js';
import { mealLabel, t } from '../../text.js';
import { escapeHtml, fmtNum } from '../../format.js';
import { dailyTotalsLine } from '../../menutext.js';
import { TOTAL_KEYS, dailyTotals, itemValues, mealItems, mealTotals, resolveFood } from '../../totals.js';
import { byPageKey, progressElement } from '../../targets.js';
import { EDITOR_NUTRIENTS } from '../../nutrients.js';
import { isFoodOutsideWorkingNations } from '../../nations.js';
import { foodDisplayName } from '../../foodname.js';
import { attachDrags, position } from './mealdrag.js';
import { copyMealButtonHtml } from './copy-meal.js';

const COLUMNS = [
  ['menu.meal.col.food', 'Food'], ['menu.meal.col.qty', 'Qty (g)'], ...EDITOR_NUTRIENTS.map((n) => n.mealColumn),
];

const el = (id) => document.getElementById(id);

let drawn = ''; // what the rows show apart from their figures (see structureOf)

// How an item's quantity was typed when it was a count of portions
// ("2 slice (60 g)"), by item record; shown beside the grams until the
// quantity is typed again. The draft itself keeps grams only.
const quantityLabels = new WeakMap();
export function setQuantityLabel(item, label) {
  if (!item || typeof item !== 'object') return;
  if (label) quantityLabels.set(item, label);
  else quantityLabels.delete(item);
}
const quantityLabelOf = (item) => (item && typeof item === 'object' ? quantityLabels.get(item) || '' : '');

function numberCells(values) {
  return TOTAL_KEYS.map((key) => `<td class="num">${fmtNum(values ? values[key] : undefined, 1)}</td>`).join('');
}

function itemRow(draft, code, item, index) {
  const foodId = String(item?.food_id ?? '');
  const food = resolveFood(draft, foodId);
  const outside = !!food && isFoodOutsideWorkingNations(food);
  const name = food ? foodDisplayName(food) || foodId : foodId;
  const where = `data-meal="${escapeHtml(code)}" data-index="${index}"`;
  const badge = outside
    ? `<span class="badge meal-item-nation-badge" title="${escapeHtml(t('menu.meal.outsideNations', 'Outside active nations'))}">!</span>`
    : '';
  const rowTitle = outside
    ? ` title="${escapeHtml(t('menu.meal.outsideNationsRow', 'This food belongs to a nation not included in your current settings.'))}"`
    : '';
  return `<tr class="meal-item-row${outside ? ' meal-item-outside-nations' : ''}" draggable="true" ${where}${rowTitle}>`
    + `<td class="meal-item-name name-cell" title="${escapeHtml(name)}">${badge}${escapeHtml(name)}</td>`
    + `<td><input type="text" inputmode="decimal" class="form-control form-control-sm table-inline-input" value="${escapeHtml(item?.quantity)}" ${where}`
    + ` aria-label="${escapeHtml(t('menu.meal.col.qty', 'Qty (g)'))}">`
    + `<span class="meal-qty-label text-muted">${escapeHtml(quantityLabelOf(item))}</span></td>`
    + numberCells(itemValues(food, item?.quantity))
    + `<td class="meal-item-actions"><button type="button" class="btn btn-sm btn-outline-danger meal-item-remove" ${where}>${escapeHtml(t('menu.meal.remove', 'Remove'))}</button></td>`
    + '</tr>';
}

function mealPane(draft, code, active) {
  const items = mealItems(draft, code);
  const head = COLUMNS.map(([id, fallback], i) => `<th${i >= 2 ? ' class="num"' : ''}>${escapeHtml(t(id, fallback))}</th>`).join('');
  const rows = items.map((item, index) => itemRow(draft, code, item, index)).join('');
  const totals = items.length === 0 ? ''
    : `<tr class="meal-totals-row"><td>${escapeHtml(t('menu.meal.total', 'Total'))}</td><td></td>${numberCells(mealTotals(draft, code))}<td></td></tr>`;
  const hint = items.length === 0 ? `<div class="meal-drop-hint">${escapeHtml(t('menu.meal.dropHint', 'Drag a food here'))}</div>` : '';
  const c = escapeHtml(code);
  return `<div class="tab-pane${active ? ' show active' : ''}" id="meal-pane-${c}" role="tabpanel" aria-labelledby="meal-tab-${c}" tabindex="-1">`
    + (items.length > 0 ? `<div class="meal-pane-tools">${copyMealButtonHtml(code, escapeHtml)}</div>` : '')
    + `<div class="meal-drop-zone" data-meal="${c}">`
    + `<table class="table table-sm data-table meal-table"><caption class="visually-hidden">${escapeHtml(mealLabel(code))}</caption>`
    + `<thead><tr>${head}<th><span class="visually-hidden">${escapeHtml(t('menu.meal.remove', 'Remove'))}</span></th></tr></thead>`
    + `<tbody>${rows}${totals}</tbody></table>`
    + `${hint}</div></div>`;
}

function mealTab(code, active) {
  const c = escapeHtml(code);
  return `<li class="nav-item" role="presentation"><button type="button" class="nav-link${active ? ' active' : ''}" id="meal-tab-${c}"`
    + ` data-bs-toggle="tab" data-bs-target="#meal-pane-${c}" role="tab" aria-controls="meal-pane-${c}" aria-selected="${active}"`
    + ` data-meal="${c}">${escapeHtml(mealLabel(code))}</button></li>`;
}

// Focus inside the meals that a rebuild would drop: "<kind>|<meal>|<index>".
function focusKey() {
  const active = document.activeElement;
  const pane = el('mealTabContent');
  if (!active || !pane || !pane.contains(active) || !active.dataset.meal) return '';
  const kind = active.classList.contains('table-inline-input') ? 'qty' : 'remove';
  return `${kind}|${active.dataset.meal}|${active.dataset.index}`;
}

function restoreFocus(key) {
  if (!key) return;
  const [kind, meal, index] = key.split('|');
  const selector = kind === 'qty' ? 'input.table-inline-input' : 'button.meal-item-remove';
  const target = [...el('mealTabContent').querySelectorAll(selector)]
    .find((node) => node.dataset.meal === meal && node.dataset.index === index);
  if (target) target.focus({ preventScroll: true });
}

// Everything the markup shows except the figures and quantities.
function structureOf(draft, activeCode, codes) {
  return JSON.stringify([activeCode, codes, codes.map((code) => mealItems(draft, code).map((item) => {
    const food = resolveFood(draft, item?.food_id);
    return [food ? foodDisplayName(food) : '', String(item?.food_id ?? ''), !!food && isFoodOutsideWorkingNations(food)];
  }))]);
}

function writeFigures(cells, values) {
  TOTAL_KEYS.forEach((key, i) => {
    const text = fmtNum(values ? values[key] : undefined, 1);
    if (cells[i].textContent !== text) cells[i].textContent = text;
  });
}

// Writes quantities and figures into the rows already drawn.
function patchFigures(draft, codes) {
  for (const code of codes) {
    const pane = document.getElementById(`meal-pane-${code}`);
    if (!pane) continue;
    const rows = pane.querySelectorAll('tr.meal-item-row');
    mealItems(draft, code).forEach((item, index) => {
      const row = rows[index];
      const input = row.querySelector('input.table-inline-input');
      const qty = String(item?.quantity ?? '');
      // A refused field keeps the text typed into it (quantityfield.js).
      if (input.value !== qty && input.getAttribute('aria-invalid') !== 'true') input.value = qty;
      const label = row.querySelector('.meal-qty-label');
      if (label && label.textContent !== quantityLabelOf(item)) label.textContent = quantityLabelOf(item);
      writeFigures([...row.cells].slice(2, 10), itemValues(resolveFood(draft, item?.food_id), item?.quantity));
    });
    const totals = pane.querySelector('tr.meal-totals-row');
    if (totals) writeFigures([...totals.cells].slice(2, 10), mealTotals(draft, code));
  }
}

// Draws tabs, panes and the daily totals line from `draft`, showing the
// meal `activeCode`. `rebuild` draws everything anew (new texts).
export function renderMeals(draft, activeCode, { rebuild = false } = {}) {
  const tabs = el('mealTabs');
  const panes = el('mealTabContent');
  if (!tabs || !panes) return;
  const codes = mealTypes();
  const structure = structureOf(draft, activeCode, codes);
  if (rebuild || structure !== drawn || panes.childElementCount !== codes.length) {
    const key = focusKey();
    tabs.innerHTML = codes.map((code) => mealTab(code, code === activeCode)).join('');
    panes.innerHTML = codes.map((code) => mealPane(draft, code, code === activeCode)).join('');
    drawn = structure;
    restoreFocus(key);
  } else {
    patchFigures(draft, codes);
  }
  const totals = dailyTotals(draft);
  const bar = el('dailyTotalsBar');
  if (bar) bar.textContent = dailyTotalsLine(totals);
  const targetsBar = el('dailyTargetsBar');
  if (targetsBar) {
    const progress = progressElement(totals, { pick: byPageKey });
    targetsBar.replaceChildren(...(progress ? [progress] : []));
    targetsBar.hidden = !progress;
  }
}


// Wires the meals column once. handlers: onTyping(input), onQuantity(code,
// index, text, input), onRemove(code, index), onAddFood(code, foodId), onMove(code,
// from, to), onTabShown(code).
export function attachMeals(handlers) {
  const panes = el('mealTabContent');
  const tabs = el('mealTabs');
  if (!panes || !tabs) return;
  panes.addEventListener('input', (event) => {
    const input = event.target.closest('input.table-inline-input');
    if (input) handlers.onTyping?.(input);
  });
  panes.addEventListener('change', (event) => {
    const input = event.target.closest('input.table-inline-input');
    if (!input) return;
    const { code, index } = position(input);
    handlers.onQuantity(code, index, input.value, input);
  });
  panes.addEventListener('click', (event) => {
    const button = event.target.closest('button.meal-item-remove');
    if (!button) return;
    // The page's other click handlers (Bootstrap's, delegated from the
    // document) search the whole document on every click, which with a
    // long food list costs more than the removal: none of them concerns it.
    event.stopPropagation();
    const { code, index } = position(button);
    handlers.onRemove(code, index);
  });
  attachDrags(panes, handlers);
  // Alt+Up / Alt+Down on an item's field or button move the item within its
  // meal; the focus moves with it.
  panes.addEventListener('keydown', (event) => {
    if (!event.altKey || (event.key !== 'ArrowUp' && event.key !== 'ArrowDown')) return;
    const control = event.target.closest('input.table-inline-input, button.meal-item-remove');
    if (!control) return;
    event.preventDefault();
    const { code, index } = position(control);
    const to = index + (event.key === 'ArrowUp' ? -1 : 1);
    if (to < 0 || to >= mealItems(state.menuDraft, code).length) return;
    const selector = control.matches('input') ? 'input.table-inline-input' : 'button.meal-item-remove';
    handlers.onMove(code, index, to);
    const moved = [...panes.querySelectorAll(selector)].find((node) => node.dataset.meal === code && Number(node.dataset.index) === to);
    moved?.focus({ preventScroll: false });
  });
  // Arrow keys, Home and End on the tab row. Bootstrap handles them on tabs
  // it already controls (and stops the event there); tabs drawn since then
  // get their controller here.
  tabs.addEventListener('keydown', (event) => {
    if (!['ArrowLeft', 'ArrowRight', 'Home', 'End'].includes(event.key) || event.altKey || event.ctrlKey) return;
    const tab = event.target.closest('button[data-meal]');
    const Tab = window.bootstrap?.Tab;
    if (!tab || !Tab) return;
    event.preventDefault();
    const all = [...tabs.querySelectorAll('button[data-meal]')];
    const at = all.indexOf(tab);
    const rtl = getComputedStyle(tabs).direction === 'rtl';
    const forward = event.key === (rtl ? 'ArrowLeft' : 'ArrowRight');
    let next;
    if (event.key === 'Home') next = all[0];
    else if (event.key === 'End') next = all[all.length - 1];
    else next = all[(at + (forward ? 1 : -1) + all.length) % all.length];
    Tab.getOrCreateInstance(next).show();
    next.focus();
  });
  tabs.addEventListener('shown.bs.tab', (event) => {
    const code = event.target?.dataset?.meal;
    if (code) handlers.onTabShown(code);
  });
}
