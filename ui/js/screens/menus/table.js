// The menus panel: its table of every menu with the native totals, in the
// native order or the column the user sorts by, the selection, and the
// toolbar buttons that depend on it.

import { selectMenu as setSelectedMenu, state } from '../../state.js';
import { escapeHtml, fmtNum, nameCollator } from '../../format.js';
import { NUTRIENTS } from '../../nutrients.js';
import { targetProgress } from '../../targets.js';
import { itemTitle } from '../../target-legend.js';
import { t } from '../../text.js';
import { sortRows } from '../../tablesort.js';
import { attachSortHeaders, showSortInHeaders, tableSort } from '../../sortheaders.js';

const SELECTION_BUTTONS = ['btnEditMenu', 'btnDeleteMenu', 'btnExportMenu', 'btnCopyMenuTo'];

const el = (id) => document.getElementById(id);

function body() {
  return el('menusTable')?.querySelector('tbody') || null;
}

// A figure's cell. With a target, the cell also draws the per cent of the
// target under the figure (a thin bar and the per cent written out, as
// generated content, so the cell's own text stays the figure), with the
// kind and state classes of targets.js and the per cent and state in words
// in its title.
function figureCell(text, p) {
  if (!p) return `<td class="num">${text}</td>`;
  const fill = Math.min(100, Math.max(0, p.percent));
  const title = itemTitle(p, t(p.label[0], p.label[1]));
  return `<td class="num target-cell target-${p.kind} is-${p.state}" data-key="${p.key}" data-percent="${p.percent}"`
    + ` style="--target-fill: ${fill}%" title="${escapeHtml(title)}">${text}</td>`;
}

const totalsOf = (menu) => (menu && typeof menu.totals === 'object' && menu.totals ? menu.totals : {});

// The columns in header order, as the sort reads them.
const COLUMNS = [
  { key: 'name', kind: 'text', value: (menu) => String(menu?.name ?? '') },
  { key: 'date', kind: 'text', value: (menu) => String(menu?.date ?? '') },
  ...NUTRIENTS.map(({ nativeKey }) => ({ key: nativeKey, kind: 'number', value: (menu) => totalsOf(menu)[nativeKey] })),
];

function row(menu) {
  const name = String(menu?.name ?? '');
  const totals = menu && typeof menu.totals === 'object' && menu.totals ? menu.totals : {};
  const selected = name === state.selectedMenuName && name !== '';
  const progress = new Map(targetProgress(totals).map((p) => [p.key, p]));
  const cells = [
    // The cell cuts a long name to one line; the title holds all of it.
    `<td class="name-cell" title="${escapeHtml(name)}">${escapeHtml(name)}</td>`,
    `<td>${escapeHtml(menu?.date ?? '')}</td>`,
    ...NUTRIENTS.map(({ nativeKey }) => figureCell(fmtNum(totals[nativeKey], 1), progress.get(nativeKey))),
  ];
  return `<tr data-name="${escapeHtml(name)}"${selected ? ' class="table-active"' : ''}>${cells.join('')}</tr>`;
}

function updateButtons() {
  const none = !state.selectedMenuName;
  for (const id of SELECTION_BUTTONS) {
    const button = el(id);
    if (button) button.disabled = none;
  }
}

// Rebuilds the table from state.menus, in the native order, whatever the
// working nations.
export function renderTable() {
  const tbody = body();
  if (tbody) tbody.innerHTML = sortRows(state.menus, COLUMNS, tableSort('menus'), nameCollator()).map(row).join('');
  showSortInHeaders(el('menusTable'), 'menus', COLUMNS);
  updateButtons();
}

// Marks `name` as the selection. Only the row classes change, so a double
// click keeps landing on the same row element.
export function selectMenu(name) {
  setSelectedMenu(name);
  const tbody = body();
  if (tbody) {
    for (const tr of tbody.rows) {
      tr.classList.toggle('table-active', state.selectedMenuName !== '' && tr.dataset.name === state.selectedMenuName);
    }
  }
  updateButtons();
}

// handlers: onOpen(name) for a double click.
export function attachTable(handlers) {
  attachSortHeaders(el('menusTable'), 'menus', COLUMNS, () => renderTable());
  const tbody = body();
  if (!tbody) return;
  tbody.addEventListener('click', (event) => {
    const tr = event.target.closest('tr[data-name]');
    if (tr) selectMenu(tr.dataset.name);
  });
  tbody.addEventListener('dblclick', (event) => {
    const tr = event.target.closest('tr[data-name]');
    if (!tr) return;
    selectMenu(tr.dataset.name);
    handlers.onOpen(tr.dataset.name);
  });
}
