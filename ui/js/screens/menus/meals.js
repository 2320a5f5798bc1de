// The meals column of the menu editor: one tab and pane per meal type, each
// pane a drop zone holding the meal's table, and the daily totals line.
//
// This module only draws and listens. What a change means is decided by the
// handlers the editor passes to `attachMeals`.
//
// Drag and drop: a food row of the picker carries "text/plain" (the food id)
// and lands on a meal's drop zone. An item row carries its meal and position
// as "application/x-meal-item" (effect "move"); dropped on another row of
// the same meal it takes that row's place (above the row's middle: before
// it, below: after it); dropped elsewhere in its meal's zone it goes to the
// end. Tab headers are no drop targets, so an item never changes meals.

import { mealTypes } from '../../state.js';
import { mealLabel, t } from '../../text.js';
import { escapeHtml, fmtNum } from '../../format.js';
import { TOTAL_KEYS, dailyTotals, dailyTotalsLine, itemValues, mealItems, mealTotals, resolveFood } from '../../menutext.js';
import { isFoodOutsideWorkingNations } from '../../nations.js';
import { foodDisplayName } from '../../foodname.js';

export const ITEM_TYPE = 'application/x-meal-item';
const FOOD_TYPE = 'text/plain';

const COLUMNS = [
  ['menu.meal.col.food', 'Food'], ['menu.meal.col.qty', 'Qty (g)'], ['menu.meal.col.kcal', 'Kcal'],
  ['menu.meal.col.proteins', 'Prot'], ['menu.meal.col.carbs', 'Carbs'], ['menu.meal.col.fat', 'Fat'],
  ['menu.meal.col.satFat', 'Sat.Fat'], ['menu.meal.col.sugars', 'Sugars'], ['menu.meal.col.fibers', 'Fiber'],
  ['menu.meal.col.salt', 'Salt'],
];

const el = (id) => document.getElementById(id);

let draggedItem = null; // { code, index } while an item row is dragged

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
    + `<td class="meal-item-name">${badge}${escapeHtml(name)}</td>`
    + `<td><input type="number" class="form-control form-control-sm table-inline-input" min="1" step="1" value="${escapeHtml(item?.quantity)}" ${where}></td>`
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
    + `<div class="meal-drop-zone" data-meal="${c}">`
    + `<table class="table table-sm data-table meal-table"><thead><tr>${head}<th></th></tr></thead><tbody>${rows}${totals}</tbody></table>`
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

// Rebuilds tabs, panes and the daily totals line from `draft`, showing the
// meal `activeCode`.
export function renderMeals(draft, activeCode) {
  const tabs = el('mealTabs');
  const panes = el('mealTabContent');
  if (!tabs || !panes) return;
  const key = focusKey();
  const codes = mealTypes();
  tabs.innerHTML = codes.map((code) => mealTab(code, code === activeCode)).join('');
  panes.innerHTML = codes.map((code) => mealPane(draft, code, code === activeCode)).join('');
  const bar = el('dailyTotalsBar');
  if (bar) bar.textContent = dailyTotalsLine(dailyTotals(draft));
  restoreFocus(key);
}

function position(node) {
  return { code: node.dataset.meal, index: Number(node.dataset.index) };
}

function clearDropMarks(zone) {
  zone.classList.remove('drag-over');
  zone.querySelectorAll('.drop-before, .drop-after').forEach((row) => row.classList.remove('drop-before', 'drop-after'));
}

// Where a dragged item of meal `code` would land, given the event over the
// zone: { row, after } over another item row, null elsewhere.
function itemTarget(event) {
  const row = event.target.closest('tr.meal-item-row');
  if (!row) return null;
  const box = row.getBoundingClientRect();
  return { row, after: event.clientY > box.top + box.height / 2 };
}

// The index in the list after the move, for a drop before or after `over`.
function finalIndex(from, over, after) {
  if (over === from) return from;
  const slot = after ? over + 1 : over;
  return from < slot ? slot - 1 : slot;
}

function acceptsDrag(event, zone) {
  const types = Array.from(event.dataTransfer?.types || []);
  if (types.includes(ITEM_TYPE)) return !!draggedItem && draggedItem.code === zone.dataset.meal ? 'move' : '';
  return types.includes(FOOD_TYPE) ? 'copy' : '';
}

function attachDropZones(panes, handlers) {
  const over = (event) => {
    const zone = event.target.closest('.meal-drop-zone');
    if (!zone) return;
    const effect = acceptsDrag(event, zone);
    if (!effect) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = effect;
    clearDropMarks(zone);
    zone.classList.add('drag-over');
    if (effect === 'move') {
      const target = itemTarget(event);
      if (target) target.row.classList.add(target.after ? 'drop-after' : 'drop-before');
    }
  };
  panes.addEventListener('dragenter', over);
  panes.addEventListener('dragover', over);
  panes.addEventListener('dragleave', (event) => {
    const zone = event.target.closest('.meal-drop-zone');
    if (zone && !zone.contains(event.relatedTarget)) clearDropMarks(zone);
  });
  panes.addEventListener('drop', (event) => {
    const zone = event.target.closest('.meal-drop-zone');
    if (!zone) return;
    const effect = acceptsDrag(event, zone);
    clearDropMarks(zone);
    if (!effect) return;
    event.preventDefault();
    const code = zone.dataset.meal;
    if (effect === 'move') {
      const from = draggedItem.index;
      const target = itemTarget(event);
      const count = zone.querySelectorAll('tr.meal-item-row').length;
      const to = target ? finalIndex(from, Number(target.row.dataset.index), target.after) : count - 1;
      draggedItem = null;
      handlers.onMove(code, from, to);
      return;
    }
    const foodId = event.dataTransfer.getData(FOOD_TYPE);
    if (foodId) handlers.onAddFood(code, foodId);
  });
}

let pressedOnControl = false;

function attachItemDrags(panes) {
  // A drag that starts on the quantity field or the Remove button belongs
  // to that control (text selection), not to the row.
  panes.addEventListener('pointerdown', (event) => {
    pressedOnControl = !!event.target.closest('input, button');
  });
  panes.addEventListener('dragstart', (event) => {
    const row = event.target.closest?.('tr.meal-item-row');
    if (!row) return;
    if (pressedOnControl) {
      event.preventDefault();
      return;
    }
    draggedItem = position(row);
    row.classList.add('dragging');
    event.dataTransfer.setData(ITEM_TYPE, JSON.stringify({ meal: draggedItem.code, index: draggedItem.index }));
    event.dataTransfer.effectAllowed = 'move';
  });
  panes.addEventListener('dragend', (event) => {
    const row = event.target.closest?.('tr.meal-item-row');
    if (row) row.classList.remove('dragging');
    draggedItem = null;
  });
}

// Wires the meals column once. handlers: onQuantity(code, index, text,
// input), onRemove(code, index), onAddFood(code, foodId), onMove(code,
// from, to), onTabShown(code).
export function attachMeals(handlers) {
  const panes = el('mealTabContent');
  const tabs = el('mealTabs');
  if (!panes || !tabs) return;
  panes.addEventListener('change', (event) => {
    const input = event.target.closest('input.table-inline-input');
    if (!input) return;
    const { code, index } = position(input);
    handlers.onQuantity(code, index, input.value, input);
  });
  panes.addEventListener('click', (event) => {
    const button = event.target.closest('button.meal-item-remove');
    if (!button) return;
    const { code, index } = position(button);
    handlers.onRemove(code, index);
  });
  attachDropZones(panes, handlers);
  attachItemDrags(panes);
  tabs.addEventListener('shown.bs.tab', (event) => {
    const code = event.target?.dataset?.meal;
    if (code) handlers.onTabShown(code);
  });
}
