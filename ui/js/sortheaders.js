// Sortable headers of the workspace tables and the sorts the user chose.
//
// The chosen sort of each table is kept in the settings file through the
// native side (`get_table_sorts` at boot, `save_table_sort` at every
// change), so it comes back after a restart. A header shows its sort by
// `aria-sort`; the style sheet draws the arrow from it, so the header's own
// text (which the string catalog rewrites) stays untouched.

import { loadStoredSorts, storeSort as storeSortCall } from './actions/sorts.js';
import { ariaSortOf, nextSort, validSort } from './tablesort.js';

const sorts = { foods: null, menus: null };
// Tables whose sort the user has chosen in this run: a late answer of the
// stored sorts must not undo that choice.
const chosen = new Set();

export function tableSort(table) {
  return sorts[table] || null;
}

// Boot: the stored sorts (quiet; without them every table keeps its
// catalog order). Answers whether they were read.
export async function loadTableSorts() {
  const answer = await loadStoredSorts();
  if (!answer.ok) return false;
  for (const table of Object.keys(sorts)) {
    if (chosen.has(table)) continue;
    const stored = answer.value[table];
    sorts[table] = stored && typeof stored === 'object' ? { column: String(stored.column ?? ''), direction: String(stored.direction ?? '') } : null;
  }
  return true;
}

// Stores run one after another, so the file ends with the last choice even
// when clicks come faster than the native side answers.
let storing = Promise.resolve();

function storeSort(table, sort) {
  const column = sort ? sort.column : '';
  const direction = sort ? sort.direction : '';
  storing = storing.then(() => storeSortCall(table, column, direction));
  return storing;
}

// Marks every sortable header of `tableEl` with the sort of `table`.
export function showSortInHeaders(tableEl, table, columns) {
  const sort = validSort(sorts[table], columns);
  for (const th of tableEl?.querySelectorAll('thead th[data-sort-key]') || []) {
    th.setAttribute('aria-sort', ariaSortOf(sort, th.dataset.sortKey));
  }
}

// Makes the headers of `tableEl` sortable: header i gets the key of
// columns[i]. A click, Enter or Space moves that column's sort on
// (ascending, descending, catalog order), stores it and calls `onSorted`.
// `columns` may be a function answering them, for a table whose columns
// change (a header added later carries its own data-sort-key).
export function attachSortHeaders(tableEl, table, columnsOrFn, onSorted) {
  if (!tableEl || !tableEl.tHead) return;
  const current = () => (typeof columnsOrFn === 'function' ? columnsOrFn() : columnsOrFn);
  const columns = current();
  const cells = Array.from(tableEl.tHead.rows[0].cells);
  cells.forEach((th, i) => {
    if (!columns[i]) return;
    th.dataset.sortKey = columns[i].key;
    th.classList.add('sortable-header');
    th.tabIndex = 0;
    th.setAttribute('data-i18n-title', 'table.sortHint');
    th.title = 'Click to sort; click again to reverse; a third click restores the catalog order';
  });
  const activate = (th) => {
    sorts[table] = nextSort(validSort(sorts[table], current()), th.dataset.sortKey);
    chosen.add(table);
    showSortInHeaders(tableEl, table, current());
    onSorted();
    storeSort(table, sorts[table]);
  };
  tableEl.tHead.addEventListener('click', (event) => {
    const th = event.target.closest('th[data-sort-key]');
    if (th) activate(th);
  });
  tableEl.tHead.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    const th = event.target.closest('th[data-sort-key]');
    if (!th) return;
    event.preventDefault();
    activate(th);
  });
  showSortInHeaders(tableEl, table, columns);
}
