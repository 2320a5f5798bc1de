// The picker's food list: the catalog foods visible for the working nations
// that match the filter, each row a drag source for the meal drop zones.
//
// The editor renders the list at every change of the draft. Rebuilding ten
// thousand rows for a quantity change would make the editor sluggish, so
// the rows are kept when nothing they show has changed: the same catalog
// list, working nations, nation catalog, filter, locale and diet. A food
// outside the diet carries a badge. A list of more
// than WINDOW_FROM_ROWS foods writes only the rows around the scrolled-to
// place (the foods table's row window), so opening the editor or typing in
// the filter never lays out thousands of rows.

import { setMenuFoodFilter, state } from '../../state.js';
import { t, tFormat } from '../../text.js';
import { displayLocale, escapeHtml, fmtNum } from '../../format.js';
import { formatNationList, isFoodVisible } from '../../nations.js';
import { foodDisplayName } from '../../foodname.js';
import { hideHint } from './hint.js';
import { isCurrentFood, markCurrent, revealCurrent, setListed } from './current.js';
import { isRecipeId } from '../../recipes.js';
import { createRowWindow } from '../../rowwindow.js';
import { matchesFilter } from '../../foodfilter.js';
import { bestMatchId, otherNameMatch } from '../../foodmatch.js';
import { chosenDiet, dietLabel, fitsDiet } from '../../diet.js';

export const WINDOW_FROM_ROWS = 1000;

const el = (id) => document.getElementById(id);

let shown = null; // what the rows were built from
let rowWindow = null; // the window over a long list, else null
let nationTexts = { locale: '', allNations: null, byCodes: new Map() };

// Nation names depend on the locale and the nation catalog only, and most
// foods share a handful of code lists: name each list once.
function nationText(codes) {
  const locale = displayLocale();
  if (nationTexts.locale !== locale || nationTexts.allNations !== state.allNations) {
    nationTexts = { locale, allNations: state.allNations, byCodes: new Map() };
  }
  const key = Array.isArray(codes) ? codes.join('\u0000') : '';
  let text = nationTexts.byCodes.get(key);
  if (text === undefined) {
    text = formatNationList(codes);
    nationTexts.byCodes.set(key, text);
  }
  return text;
}

// The mark of a food outside the diet: a badge whose text, read by a screen
// reader, also names the diet.
function dietBadge(food) {
  const diet = chosenDiet();
  if (fitsDiet(food, diet)) return '';
  const label = escapeHtml(tFormat('menu.diet.outside.label', { diet: dietLabel(diet) }, 'Does not fit your diet ({diet})'));
  return ` <span class="badge diet-badge" title="${label}"><span aria-hidden="true">${escapeHtml(t('menu.diet.outside', 'Outside diet'))}</span>`
    + `<span class="visually-hidden">${label}</span></span>`;
}

// The name a row matched only by a name in another language holds, muted
// beneath its display name.
function otherName(food, needle) {
  const name = otherNameMatch(food, needle);
  return name ? `<div class="picker-other-name small text-body-secondary">${escapeHtml(name)}</div>` : '';
}

function row(food, needle = '') {
  const id = escapeHtml(food.id ?? '');
  const badge = isRecipeId(food.id) ? ` <span class="badge recipe-badge">${escapeHtml(t('recipe.badge', 'Recipe'))}</span>` : '';
  const current = isCurrentFood(String(food.id ?? '')) ? ' aria-selected="true"' : '';
  const outside = dietBadge(food);
  const marked = outside ? ' class="diet-outside"' : '';
  // The cell cuts a long name to one line; the nutrition hint shown on
  // hover and focus writes all of it.
  return `<tr draggable="true" data-food-id="${id}"${current}${marked}><td class="name-cell">${escapeHtml(foodDisplayName(food))}${badge}${outside}${otherName(food, needle)}</td>`
    + `<td>${escapeHtml(food.brand ?? '')}</td><td>${escapeHtml(nationText(food.nation_codes))}</td>`
    + `<td class="num">${fmtNum(food.kcal, 1)}</td></tr>`;
}

function emptyRow(filter) {
  const query = filter.trim();
  const text = query
    ? tFormat('menu.foodFilter.noMatch', { query }, 'No foods matching "{query}"')
    : t('menu.foodFilter.noFoods', 'No foods available');
  return `<tr class="menu-food-filter-empty"><td colspan="4" class="text-muted">${escapeHtml(text)}</td></tr>`;
}

function sourceOf(filter) {
  return {
    foods: state.foods,
    count: state.foods.length,
    nations: state.workingNationCodes.join('|'),
    allNations: state.allNations,
    filter,
    locale: displayLocale(),
    diet: chosenDiet(),
  };
}

function sameSource(a, b) {
  return !!a && !!b && Object.keys(a).every((key) => a[key] === b[key]);
}

// Renders the list from the filter field (mirrored into the state). With
// `force` the rows are rebuilt even when their sources are unchanged.
export function renderFoodList({ force = false } = {}) {
  hideHint();
  const field = el('menuFoodFilter');
  const filter = field ? String(field.value ?? '') : String(state.menuFoodFilter ?? '');
  setMenuFoodFilter(filter);
  const tbody = el('menuFoodList');
  if (!tbody) return;
  const source = sourceOf(filter);
  if (!force && sameSource(source, shown) && tbody.isConnected && tbody.rows.length > 0) return;
  const needle = filter.trim().toLowerCase();
  const listed = [];
  for (const food of state.foods) {
    if (food && isFoodVisible(food) && matchesFilter(food, needle)) listed.push(food);
  }
  // The current food is settled first, so the rows written carry its mark.
  // A newly typed filter makes the best match current (the list keeps its
  // order).
  const ids = listed.map((food) => String(food.id ?? ''));
  const newFilter = !shown || shown.filter !== filter;
  const best = needle && newFilter ? bestMatchId(listed, needle) : '';
  setListed(ids);
  markCurrent(best);
  if (rowWindow) rowWindow.dispose();
  rowWindow = null;
  const rowOf = (food) => row(food, needle);
  if (listed.length > WINDOW_FROM_ROWS) {
    const win = createRowWindow(tbody.closest('table'), listed.length,
      (from, to) => listed.slice(from, to).map(rowOf).join(''));
    rowWindow = win;
    setListed(ids, (index) => win.reveal(index));
  } else {
    tbody.innerHTML = listed.length > 0 ? listed.map(rowOf).join('') : emptyRow(filter);
  }
  shown = source;
  if (best) revealCurrent();
}

// Empties a filter that holds text and renders the list; answers whether
// there was anything to clear.
export function clearFilter() {
  const field = el('menuFoodFilter');
  if (!field || field.value === '') return false;
  field.value = '';
  renderFoodList();
  return true;
}

// Wires the filter and the rows' drag sources (the hint has its own wiring).
export function attachList() {
  el('menuFoodFilter')?.addEventListener('input', () => renderFoodList());
  const tbody = el('menuFoodList');
  if (!tbody) return;
  tbody.addEventListener('dragstart', (event) => {
    const tr = event.target.closest?.('tr[data-food-id]');
    if (!tr) return;
    hideHint();
    tr.classList.add('dragging');
    event.dataTransfer.setData('text/plain', tr.dataset.foodId);
    event.dataTransfer.effectAllowed = 'copy';
  });
  tbody.addEventListener('dragend', (event) => {
    event.target.closest?.('tr[data-food-id]')?.classList.remove('dragging');
  });
}
