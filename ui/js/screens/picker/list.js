// A picker's food list: the catalog foods visible for the working nations
// that match the filter, less those its owner leaves out, each row a drag
// source (the food id as "text/plain") for the owner's drop zones.
//
// The menu editor renders the list at every change of the draft.
// Rebuilding ten thousand rows for a quantity change would make the editor
// sluggish, so the rows are kept when nothing they show has changed: the
// same catalog list, working nations, nation catalog, filter, locale, diet
// and left-out foods. A food outside the diet carries a badge. A list of
// more than WINDOW_FROM_ROWS foods writes only the rows around the scrolled-to
// place (the foods table's row window), so opening the editor or typing in
// the filter never lays out thousands of rows.

import { state } from '../../state.js';
import { t, tFormat, tFormatHtml } from '../../text.js';
import { displayLocale, escapeHtml, fmtNum } from '../../format.js';
import { formatNationList, isFoodVisible } from '../../nations.js';
import { foodDisplayName } from '../../foodname.js';
import { hideHint } from './hint.js';
import { isRecipeId } from '../../recipes.js';
import { createRowWindow } from '../../rowwindow.js';
import { matchesFilter } from '../../foodfilter.js';
import { bestMatchId, otherNameMatch } from '../../foodmatch.js';
import { chosenDiet, dietLabel, fitsDiet } from '../../diet.js';

export const WINDOW_FROM_ROWS = 1000;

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

function row(food, needle, current) {
  const id = escapeHtml(food.id ?? '');
  const badge = isRecipeId(food.id) ? ` <span class="badge recipe-badge">${escapeHtml(t('recipe.badge', 'Recipe'))}</span>` : '';
  const selected = current.isCurrentFood(String(food.id ?? '')) ? ' aria-selected="true"' : '';
  const outside = dietBadge(food);
  const marked = outside ? ' class="diet-outside"' : '';
  // The cell cuts a long name to one line; the nutrition hint shown on
  // hover and focus writes all of it.
  return `<tr draggable="true" data-food-id="${id}"${selected}${marked}><td class="name-cell">${escapeHtml(foodDisplayName(food))}${badge}${outside}${otherName(food, needle)}</td>`
    + `<td>${escapeHtml(food.brand ?? '')}</td><td>${escapeHtml(nationText(food.nation_codes))}</td>`
    + `<td class="num">${fmtNum(food.kcal, 1)}</td></tr>`;
}

function emptyRow(filter) {
  const query = filter.trim();
  const html = query
    ? tFormatHtml('menu.foodFilter.noMatch', { query }, 'No foods matching "{query}"')
    : escapeHtml(t('menu.foodFilter.noFoods', 'No foods available'));
  return `<tr class="menu-food-filter-empty"><td colspan="4" class="text-muted">${html}</td></tr>`;
}

function sourceOf(filter, leftOut) {
  return {
    foods: state.foods,
    count: state.foods.length,
    nations: state.workingNationCodes.join('|'),
    allNations: state.allNations,
    filter,
    locale: displayLocale(),
    diet: chosenDiet(),
    leftOut: [...leftOut].sort().join('\u0000'),
  };
}

function sameSource(a, b) {
  return !!a && !!b && Object.keys(a).every((key) => a[key] === b[key]);
}

// The list of one picker over its `filter` field and rows `tbody`, marking
// its current food through `current` (current.js). `leaveOut()` answers
// the ids not to list (a Set or an array); `onFilter(text)` hears the
// filter's text at each rendering.
export function createFoodList({ filter: field, tbody, current, leaveOut = () => [], onFilter = () => {} }) {
  let shown = null; // what the rows were built from
  let rowWindow = null; // the window over a long list, else null

  // Renders the list from the filter field. With `force` the rows are
  // rebuilt even when their sources are unchanged.
  function render({ force = false } = {}) {
    hideHint();
    const filter = field ? String(field.value ?? '') : '';
    onFilter(filter);
    if (!tbody) return;
    const leftOut = new Set(Array.from(leaveOut() ?? [], String));
    const source = sourceOf(filter, leftOut);
    if (!force && sameSource(source, shown) && tbody.isConnected && tbody.rows.length > 0) return;
    const needle = filter.trim().toLowerCase();
    const listed = [];
    for (const food of state.foods) {
      if (food && isFoodVisible(food) && !leftOut.has(String(food.id ?? '')) && matchesFilter(food, needle)) listed.push(food);
    }
    // The current food is settled first, so the rows written carry its
    // mark. A newly typed filter makes the best match current (the list
    // keeps its order).
    const ids = listed.map((food) => String(food.id ?? ''));
    const newFilter = !shown || shown.filter !== filter;
    const best = needle && newFilter ? bestMatchId(listed, needle) : '';
    current.setListed(ids);
    current.markCurrent(best);
    if (rowWindow) rowWindow.dispose();
    rowWindow = null;
    const rowOf = (food) => row(food, needle, current);
    if (listed.length > WINDOW_FROM_ROWS) {
      const win = createRowWindow(tbody.closest('table'), listed.length,
        (from, to) => listed.slice(from, to).map(rowOf).join(''));
      rowWindow = win;
      current.setListed(ids, (index) => win.reveal(index));
    } else {
      tbody.innerHTML = listed.length > 0 ? listed.map(rowOf).join('') : emptyRow(filter);
    }
    shown = source;
    if (best) current.revealCurrent();
  }

  // Empties a filter that holds text and renders the list; answers whether
  // there was anything to clear.
  function clearFilter() {
    if (!field || field.value === '') return false;
    field.value = '';
    render();
    return true;
  }

  field?.addEventListener('input', () => render());
  tbody?.addEventListener('dragstart', (event) => {
    const tr = event.target.closest?.('tr[data-food-id]');
    if (!tr) return;
    hideHint();
    tr.classList.add('dragging');
    event.dataTransfer.setData('text/plain', tr.dataset.foodId);
    event.dataTransfer.effectAllowed = 'copy';
  });
  tbody?.addEventListener('dragend', (event) => {
    event.target.closest?.('tr[data-food-id]')?.classList.remove('dragging');
  });

  return { render, clearFilter };
}
