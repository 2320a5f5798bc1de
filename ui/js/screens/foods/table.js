// The foods table (`foodsTable`): one row per food visible for the working
// nations, in the order of the native list, the selected food's rows marked
// `table-active`.
//
// The body is written as one markup string, so a catalog of ten thousand
// foods costs one parse and one layout. A change of selection only moves the
// mark between rows when nothing else that a full rendering reads has
// changed since the last one; the table then looks exactly as a full
// rendering would leave it.

import { state } from '../../state.js';
import { t } from '../../text.js';
import { escapeHtml, fmtNum } from '../../format.js';
import { isFoodVisible, nationDisplayName, normalizeNationCode } from '../../nations.js';
import { catalogLocale, foodDisplayName } from './names.js';

const NUMBER_FIELDS = ['kcal', 'total_fat', 'saturated_fat', 'proteins', 'total_carbs', 'sugars', 'fibers', 'salt'];
const FLAG_FIELDS = ['validated', 'vegan', 'vegetarian', 'vegetarian_fish'];

// What the last full rendering was built from; see `inputsKey`.
let rendered = null;

function body() {
  const table = document.getElementById('foodsTable');
  return table ? table.tBodies[0] || table.createTBody() : null;
}

// Normalized code -> nation name, built once per rendering: looking each
// code up in the catalog row by row would cost a catalog scan per code.
function nationNamer() {
  const names = new Map();
  for (const nation of state.allNations) {
    if (!nation) continue;
    const code = normalizeNationCode(nation.code);
    if (code && !names.has(code)) names.set(code, nationDisplayName(nation));
  }
  return (code) => {
    const normalized = normalizeNationCode(code);
    return names.has(normalized) ? names.get(normalized) : normalized;
  };
}

function nationsText(codes, nameOf) {
  const list = Array.isArray(codes) ? codes.filter((c) => String(c ?? '').trim() !== '') : [];
  return list.length === 0 ? '—' : list.map(nameOf).join(', ');
}

function flagCell(value, yes, no) {
  const label = value ? yes : no;
  const kind = value ? 'bool-dot-yes' : 'bool-dot-no';
  return `<td class="bool-dot-cell"><span class="bool-dot ${kind}" role="img" title="${label}" aria-label="${label}"></span></td>`;
}

function quantityText(value) {
  return value == null || value === '' ? '100' : String(value);
}

function rowMarkup(food, selectedId, nameOf, yes, no) {
  const id = String(food.id ?? '');
  const active = selectedId !== '' && id === selectedId ? ' class="table-active"' : '';
  let cells = `<td>${escapeHtml(foodDisplayName(food))}</td>`
    + `<td>${escapeHtml(food.brand ?? '')}</td>`
    + `<td>${escapeHtml(nationsText(food.nation_codes, nameOf))}</td>`;
  for (const field of NUMBER_FIELDS) cells += `<td class="num">${fmtNum(food[field])}</td>`;
  cells += `<td class="num">${escapeHtml(quantityText(food.default_quantity))}</td>`;
  for (const field of FLAG_FIELDS) cells += flagCell(!!food[field], yes, no);
  return `<tr data-id="${escapeHtml(id)}"${active}>${cells}</tr>`;
}

// Everything besides the selection that a full rendering reads. Equal keys
// mean the rows on screen are still those a full rendering would write.
function inputsKey() {
  return {
    foods: state.foods,
    allNations: state.allNations,
    working: state.workingNationCodes.join(','),
    locale: catalogLocale(),
    yes: t('common.true', 'Yes'),
    no: t('common.false', 'No'),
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

export function renderFoodsTable() {
  const tbody = body();
  if (tbody) {
    const inputs = inputsKey();
    const nameOf = nationNamer();
    const selectedId = String(state.selectedFoodId ?? '');
    const foods = Array.isArray(state.foods) ? state.foods : [];
    const yes = escapeHtml(inputs.yes);
    const no = escapeHtml(inputs.no);
    let rows = '';
    for (const food of foods) {
      if (food && typeof food === 'object' && isFoodVisible(food)) rows += rowMarkup(food, selectedId, nameOf, yes, no);
    }
    tbody.innerHTML = rows;
    rendered = inputs;
  }
  updateToolbar();
}

function rowsOf(tbody, id) {
  return id ? tbody.querySelectorAll(`tr[data-id="${CSS.escape(id)}"]`) : [];
}

// Renders the table for a new selection; moves the mark alone when the rows
// are current.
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
