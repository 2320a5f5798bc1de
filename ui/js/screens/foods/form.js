// The food editor's form (`foodModal`): filling the controls from a food and
// reading them back as the record `save_food` takes. DOM only; the editor's
// flow (snapshot, accept, cancel) lives in editor.js.

import { setFoodLocaleName, state } from '../../state.js';
import { t } from '../../text.js';
import { escapeHtml } from '../../format.js';
import { nationDisplayName, normalizeNationCode, normalizeNationCodes } from '../../nations.js';
import { editedNameSlot } from './names.js';
import { NUTRIENTS } from '../../nutrients.js';

const FLAG_CONTROLS = [
  ['validated', 'foodValidated'],
  ['vegan', 'foodVegan'],
  ['vegetarian', 'foodVegetarian'],
  ['vegetarian_fish', 'foodVegetarianFish'],
];
const NATION_ID_PREFIX = 'foodNation_';
const DEFAULT_QUANTITY = 100;

function el(id) {
  return document.getElementById(id);
}

function setValue(id, value) {
  const control = el(id);
  if (control) control.value = value == null ? '' : String(value);
}

function valueOf(id) {
  const control = el(id);
  return control ? String(control.value ?? '') : '';
}

function checked(id) {
  const control = el(id);
  return !!control && !!control.checked;
}

// A field as a decimal number; 0 when it does not read as one.
export function readDecimal(text) {
  const n = parseFloat(String(text ?? '').trim());
  return Number.isFinite(n) ? n : 0;
}

// A field as a whole number, digits after the point dropped; 100 when it
// does not read as one or reads as 0.
export function readQuantity(text) {
  const n = Math.trunc(parseFloat(String(text ?? '').trim()));
  return Number.isFinite(n) && n !== 0 ? n : DEFAULT_QUANTITY;
}

function numberOrZero(value) {
  const n = Number(value);
  return value == null || value === '' || !Number.isFinite(n) ? 0 : n;
}

// One inline check box per working nation, in catalog order; the note to
// configure nations when there are none.
function renderNationsGrid(codes) {
  const grid = el('foodNations');
  if (!grid) return;
  if (state.nations.length === 0) {
    grid.innerHTML = `<span class="food-nations-empty text-body-secondary">${escapeHtml(t('settings.nationsConfigure', 'Configure nations in Settings.'))}</span>`;
    return;
  }
  let markup = '';
  for (const nation of state.nations) {
    const code = normalizeNationCode(nation.code);
    const id = `${NATION_ID_PREFIX}${code}`;
    const on = codes.includes(code) ? ' checked' : '';
    markup += '<div class="form-check form-check-inline">'
      + `<input class="form-check-input" type="checkbox" id="${escapeHtml(id)}" value="${escapeHtml(code)}"${on}>`
      + `<label class="form-check-label" for="${escapeHtml(id)}">${escapeHtml(nationDisplayName(nation))}</label>`
      + '</div>';
  }
  grid.innerHTML = markup;
}

// The codes of the checked boxes, normalized, in grid order.
function checkedNationCodes() {
  const grid = el('foodNations');
  if (!grid) return [];
  const codes = [];
  for (const box of grid.querySelectorAll('input[type="checkbox"]')) {
    if (!box.checked) continue;
    const code = normalizeNationCode(box.value);
    if (code && !codes.includes(code)) codes.push(code);
  }
  return codes;
}

// The codes of `food` that the grid does not offer (nations outside the
// working nations, or unknown to the catalog).
export function codesOutsideGrid(food) {
  const offered = new Set(state.nations.map((n) => normalizeNationCode(n.code)));
  return normalizeNationCodes(food && food.nation_codes).filter((code) => !offered.has(code));
}

// Fills every control from `food` (null: a new food) and the title.
export function fillForm(food, name) {
  const isNew = !food;
  const title = el('foodModalTitle');
  if (title) {
    title.textContent = isNew ? t('food.modal.addTitle', 'Add Food') : t('food.modal.editTitle', 'Edit Food');
  }
  setValue('foodName', name);
  setValue('foodBrand', isNew ? '' : food.brand ?? '');
  for (const { field, control } of NUTRIENTS) setValue(control, isNew ? 0 : numberOrZero(food[field]));
  const quantity = isNew || food.default_quantity == null || food.default_quantity === '' ? DEFAULT_QUANTITY : food.default_quantity;
  setValue('foodDefaultQuantity', quantity);
  for (const [key, id] of FLAG_CONTROLS) {
    const box = el(id);
    if (box) box.checked = !isNew && !!food[key];
  }
  setValue('foodNotes', isNew ? '' : food.notes ?? '');
  renderNationsGrid(isNew ? [] : normalizeNationCodes(food.nation_codes));
}

// The form as the record `save_food` takes. The typed name goes into the
// cached slot of the name language; `keptCodes` (codes the grid does not
// offer) follow the checked ones.
export function readForm({ isNew, originalId, keptCodes = [] }) {
  setFoodLocaleName(editedNameSlot(), valueOf('foodName').trim());
  const record = { id: isNew ? '' : String(originalId ?? '').trim() };
  for (const [slot, name] of Object.entries(state.foodLocaleNames)) record[`name_${slot}`] = name || '';
  record.brand = valueOf('foodBrand').trim();
  for (const { field, control } of NUTRIENTS) record[field] = readDecimal(valueOf(control));
  record.default_quantity = readQuantity(valueOf('foodDefaultQuantity'));
  for (const [key, id] of FLAG_CONTROLS) record[key] = checked(id);
  record.notes = valueOf('foodNotes');
  const codes = checkedNationCodes();
  for (const code of keptCodes) if (!codes.includes(code)) codes.push(code);
  record.nation_codes = codes;
  return record;
}
