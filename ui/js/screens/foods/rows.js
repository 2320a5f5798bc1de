// Markup of the foods table's body rows. Pure: reads the state and the
// catalog texts, touches no element.

import { state } from '../../state.js';
import { t } from '../../text.js';
import { escapeHtml, fmtNum } from '../../format.js';
import { isFoodVisible, nationDisplayName, normalizeNationCode } from '../../nations.js';
import { foodDisplayName } from './names.js';
import { NUTRIENT_FIELDS } from '../../nutrients.js';
import { isRecipeId } from '../../recipes.js';
import { extraCell } from './extracolumn.js';

const FLAG_FIELDS = ['validated', 'vegan', 'vegetarian', 'vegetarian_fish'];

// The foods the table lists: visible for the working nations, native order.
export function listedFoods() {
  const foods = Array.isArray(state.foods) ? state.foods : [];
  return foods.filter((food) => food && typeof food === 'object' && isFoodVisible(food));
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

// The Nations cell's text of a food, for one rendering.
export function nationsCellText() {
  const nameOf = nationNamer();
  return (food) => nationsText(food.nation_codes, nameOf);
}

function quantityText(value) {
  return value == null || value === '' ? '100' : String(value);
}

// A row writer for one rendering: the nation names and the flag labels are
// looked up once.
export function rowWriter() {
  const nameOf = nationNamer();
  const yes = escapeHtml(t('common.true', 'Yes'));
  const no = escapeHtml(t('common.false', 'No'));
  const flagCell = (value) => (value
    ? `<td class="bool-dot-cell"><span class="bool-dot bool-dot-yes" role="img" title="${yes}" aria-label="${yes}"></span></td>`
    : `<td class="bool-dot-cell"><span class="bool-dot bool-dot-no" role="img" title="${no}" aria-label="${no}"></span></td>`);

  const recipeBadge = ` <span class="badge recipe-badge">${escapeHtml(t('recipe.badge', 'Recipe'))}</span>`;

  return (food, selectedId) => {
    const id = String(food.id ?? '');
    const active = selectedId !== '' && id === selectedId ? ' class="table-active"' : '';
    // The name also as the cell's title: the cell cuts a long name to one line.
    const name = escapeHtml(foodDisplayName(food));
    let cells = `<td class="name-cell" title="${name}">${name}${isRecipeId(id) ? recipeBadge : ''}</td>`
      + `<td>${escapeHtml(food.brand ?? '')}</td>`
      + `<td>${escapeHtml(nationsText(food.nation_codes, nameOf))}</td>`;
    for (const field of NUTRIENT_FIELDS) cells += `<td class="num">${fmtNum(food[field])}</td>`;
    cells += `<td class="num">${escapeHtml(quantityText(food.default_quantity))}</td>`;
    for (const field of FLAG_FIELDS) cells += flagCell(!!food[field]);
    cells += extraCell(food);
    return `<tr data-id="${escapeHtml(id)}"${active}>${cells}</tr>`;
  };
}
