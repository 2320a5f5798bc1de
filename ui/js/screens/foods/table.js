// The foods table (`foodsTable`): one row per food visible for the working
// nations that matches the filter box (`foodsFilter`), in the order of the
// native list or of the column the user sorts by, the selected food's rows
// marked `table-active`.
//
// Rows are written as markup strings, never measured one by one. A table of
// up to WINDOW_FROM_ROWS rows holds them all; a larger one holds a window of
// the rows around the scrolled-to place (rowwindow.js), since laying out
// every row of a catalog of ten thousand foods takes the browser seconds.
//
// A change of selection only moves the mark between the rows present when
// nothing else that a rendering reads has changed since the last one; the
// table then looks exactly as a new rendering would leave it.

import { state } from '../../state.js';
import { t, tFormatHtml } from '../../text.js';
import { nameCollator } from '../../format.js';
import { sortRows } from '../../tablesort.js';
import { attachSortHeaders, showSortInHeaders, tableSort } from '../../sortheaders.js';
import { matchesFilter } from '../../foodfilter.js';
import { catalogLocale } from './names.js';
import { foodColumns } from './columns.js';
import { listedFoods, nationsCellText, rowWriter } from './rows.js';
import { createRowWindow } from '../../rowwindow.js';
import { attachExtraColumnChooser, extraColumnKey, syncExtraHeader } from './extracolumn.js';

export const WINDOW_FROM_ROWS = 1000;

// What the last rendering was built from; see `inputsKey`.
let rendered = null;
// The row window of a large table, or null.
let rowWindow = null;

function table() {
  return document.getElementById('foodsTable');
}

function body() {
  const el = table();
  return el ? el.tBodies[0] || el.createTBody() : null;
}

// Everything besides the selection that a rendering reads. Equal keys mean
// the rows on screen are still those a new rendering would write.
function inputsKey() {
  return {
    foods: state.foods,
    filter: filterText(),
    sort: JSON.stringify(tableSort('foods')),
    allNations: state.allNations,
    working: state.workingNationCodes.join(','),
    locale: catalogLocale(),
    yes: t('common.true', 'Yes'),
    no: t('common.false', 'No'),
    extra: extraColumnKey(),
  };
}

function sameInputs(a, b) {
  return !!a && !!b && Object.keys(a).every((k) => a[k] === b[k]);
}

// Edit and Delete act on the selected food, shown or not.
export function updateToolbar() {
  const none = !state.selectedFoodId;
  for (const id of ['btnEditFood', 'btnDeleteFood']) {
    const button = document.getElementById(id);
    if (button) button.disabled = none;
  }
}

function rowsMarkup(foods, writeRow) {
  return (from, to) => {
    const selectedId = String(state.selectedFoodId ?? '');
    let rows = '';
    for (let i = from; i < to; i += 1) rows += writeRow(foods[i], selectedId);
    return rows;
  };
}

function filterText() {
  const field = document.getElementById('foodsFilter');
  return field ? String(field.value ?? '') : '';
}

// The picker's rule (id, display name, the eleven names), plus the brand.
function matchesFoodsFilter(food, needle) {
  return !needle || matchesFilter(food, needle) || String(food.brand ?? '').toLowerCase().includes(needle);
}

// The rows the table shows, filtered and sorted.
export function shownFoods() {
  const needle = filterText().trim().toLowerCase();
  const foods = listedFoods().filter((food) => matchesFoodsFilter(food, needle));
  return sortRows(foods, foodColumns(nationsCellText()), tableSort('foods'), nameCollator());
}

function noMatchRow() {
  const query = filterText().trim();
  if (!query) return '';
  const html = tFormatHtml('menu.foodFilter.noMatch', { query }, 'No foods matching "{query}"');
  const columns = 16 + (extraColumnKey() ? 1 : 0);
  return `<tr class="foods-filter-empty"><td colspan="${columns}" class="text-muted">${html}</td></tr>`;
}

export function renderFoodsTable() {
  const tbody = body();
  if (tbody) {
    syncExtraHeader(table());
    rendered = inputsKey();
    const foods = shownFoods();
    const write = rowsMarkup(foods, rowWriter());
    if (rowWindow) rowWindow.dispose();
    rowWindow = null;
    if (foods.length > WINDOW_FROM_ROWS) rowWindow = createRowWindow(table(), foods.length, write);
    else tbody.innerHTML = foods.length > 0 ? write(0, foods.length) : noMatchRow();
    showSortInHeaders(table(), 'foods', foodColumns(() => ''));
  }
  updateToolbar();
}

// Wires the sortable headers and the filter box (boot).
export function attachFoodsTableControls() {
  attachSortHeaders(table(), 'foods', () => foodColumns(() => ''), () => renderFoodsTable());
  document.getElementById('foodsFilter')?.addEventListener('input', () => renderFoodsTable());
  attachExtraColumnChooser(() => renderFoodsTable());
}

function rowsOf(tbody, id) {
  return id ? tbody.querySelectorAll(`tr[data-id="${CSS.escape(id)}"]`) : [];
}

// Shows a new selection; moves the mark alone when the rows are current.
export function showSelection(previousId) {
  const tbody = body();
  if (!tbody || !sameInputs(rendered, inputsKey())) {
    renderFoodsTable();
    return;
  }
  const selectedId = String(state.selectedFoodId ?? '');
  if (previousId !== selectedId) {
    for (const row of tbody.querySelectorAll('tr.table-active')) row.classList.remove('table-active');
    for (const row of rowsOf(tbody, selectedId)) row.classList.add('table-active');
  }
  updateToolbar();
}

// The food id of the row holding `target`, or null outside the body rows.
export function rowIdAt(target) {
  const tbody = body();
  const row = target && target.closest ? target.closest('tr[data-id]') : null;
  return row && tbody && row.parentElement === tbody ? row.getAttribute('data-id') : null;
}
