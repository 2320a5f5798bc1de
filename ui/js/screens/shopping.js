// The shopping list of a range of days: a dialog with the range, the list
// (food, whole grams, how many menus use it, its cost), the total of the
// known costs in the currency, how many lines have no price, Copy and
// Export.
//
// Entry points: `openShoppingList(from, to)` shows the list of that range
// (dates as YYYY-MM-DD; the week view passes its shown week);
// `attachShoppingButton(after)` puts the menus screen's "Shopping list"
// button after the given toolbar button.

import { exportShoppingList, loadShoppingList } from '../actions/transfer.js';
import { t, tFormat, tFormatNode } from '../text.js';
import { setContent } from '../isolate.js';
import { copyWithToast } from '../menushare.js';
import { MENU_FORMATS, chosenFormat, formatSelect } from '../exportformat.js';
import { buildDialog, showDialog } from '../dialogs.js';
import { tCountNode } from '../plural.js';
import { currencyCode, ensureExtras, formatMoney } from '../extras.js';
import { todayIso } from '../format.js';
import { addDays, weekStartOf } from '../weekdates.js';
import { loadWeekFirstDay, weekFirstDay } from '../weekstart.js';

const MODAL_ID = 'shoppingModal';

// A line's `cost` is get_shopping_list's: a number in the currency setting,
// or null for a food without a price.
function hasCost(line) {
  return typeof line?.cost === 'number' && Number.isFinite(line.cost);
}

// { total, priced, unpriced }: the sum of the known costs and the counts of
// lines with and without one.
function shoppingCosts(lines) {
  let total = 0;
  let priced = 0;
  for (const line of lines) {
    if (!hasCost(line)) continue;
    total += line.cost;
    priced += 1;
  }
  return { total, priced, unpriced: lines.length - priced };
}
const view = { from: '', to: '', lines: [] };

const byId = (id) => document.getElementById(id);

// The seven days of the week that holds `today` (YYYY-MM-DD), starting on
// the day weeks start on everywhere on the page (weekstart.js: the user's
// choice, else the display language's region), as the week view counts them.
export async function currentWeek(today = todayIso()) {
  await loadWeekFirstDay();
  const from = weekStartOf(today, weekFirstDay());
  return { from, to: addDays(from, 6) };
}

function element(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

function labelled(tag, id, fallback, attrs = {}) {
  const node = element(tag, attrs.className || '', fallback);
  node.dataset.i18n = id;
  node.textContent = t(id, fallback);
  for (const [k, v] of Object.entries(attrs)) if (k !== 'className') node.setAttribute(k, v);
  return node;
}

// The dialog, built once on first use.
function modal() {
  let root = byId(MODAL_ID);
  if (root) return root;
  const skeleton = buildDialog({
    id: MODAL_ID, className: 'app-secondary-surface shopping-modal', size: 'modal-lg modal-dialog-scrollable', titleId: 'shoppingTitle',
  });
  root = skeleton.root;
  const { body, footer } = skeleton;
  const range = element('div', 'shopping-range d-flex flex-wrap align-items-end gap-2 mb-3');
  for (const [id, key, fallback] of [['shoppingFrom', 'shopping.from', 'From'], ['shoppingTo', 'shopping.to', 'To']]) {
    const wrap = element('div');
    const label = labelled('label', key, fallback, { className: 'form-label mb-0 small', for: id });
    const input = element('input', 'form-control form-control-sm');
    input.type = 'date';
    input.id = id;
    wrap.append(label, input);
    range.appendChild(wrap);
  }
  const show = labelled('button', 'shopping.show', 'Show', { className: 'btn btn-sm btn-outline-primary', type: 'button' });
  show.id = 'btnShoppingShow';
  show.addEventListener('click', () => loadList(byId('shoppingFrom').value, byId('shoppingTo').value));
  range.appendChild(show);

  const table = element('table', 'table table-sm data-table shopping-table');
  table.id = 'shoppingTable';
  const caption = labelled('caption', 'shopping.open', 'Shopping list', { className: 'visually-hidden' });
  const head = element('thead');
  const headRow = element('tr');
  headRow.append(labelled('th', 'shopping.col.food', 'Food'),
    labelled('th', 'shopping.col.grams', 'Grams', { className: 'text-end' }),
    labelled('th', 'shopping.col.menus', 'Menus', { className: 'text-end' }),
    labelled('th', 'shopping.col.cost', 'Cost', { className: 'text-end' }));
  head.appendChild(headRow);
  table.append(caption, head, element('tbody'));
  const empty = labelled('p', 'shopping.empty', 'No menu uses a food in this range', { className: 'shopping-empty text-muted' });
  empty.id = 'shoppingEmpty';
  const costs = element('div', 'shopping-costs d-flex flex-wrap gap-3');
  const total = element('strong', 'shopping-total');
  total.id = 'shoppingTotal';
  const noPrice = element('span', 'shopping-no-price text-body-secondary');
  noPrice.id = 'shoppingNoPrice';
  costs.append(total, noPrice);
  body.append(range, table, empty, costs);

  const copy = labelled('button', 'shopping.copy', 'Copy', { className: 'btn btn-sm btn-outline-secondary', type: 'button' });
  copy.id = 'btnShoppingCopy';
  copy.addEventListener('click', () => copyList());
  const format = formatSelect(MENU_FORMATS, 'btnShoppingExportFormat');
  const exportButton = labelled('button', 'shopping.export', 'Export…', { className: 'btn btn-sm btn-outline-secondary', type: 'button' });
  exportButton.id = 'btnShoppingExport';
  exportButton.addEventListener('click', () => exportShoppingList(view.from, view.to, chosenFormat(format)));
  footer.append(copy, format, exportButton);
  return root;
}

function renderList() {
  const root = modal();
  setContent(root.querySelector('#shoppingTitle'), tFormatNode('shopping.title', { from: view.from, to: view.to }, 'Shopping list {from} – {to}'));
  const body = root.querySelector('#shoppingTable tbody');
  body.replaceChildren();
  for (const line of view.lines) {
    const row = element('tr');
    row.dataset.id = String(line.food_id ?? '');
    row.append(element('td', 'shopping-name', String(line.name ?? '')),
      element('td', 'shopping-grams text-end', `${Math.round(Number(line.grams) || 0)} g`),
      element('td', 'shopping-menus text-end', String(line.menus ?? 0)),
      element('td', 'shopping-cost text-end', hasCost(line) ? formatMoney(line.cost, currencyCode()) : '—'));
    body.appendChild(row);
  }
  renderCosts(root);
  root.querySelector('#shoppingEmpty').hidden = view.lines.length > 0;
  root.querySelector('#btnShoppingCopy').disabled = view.lines.length === 0;
}

// The total of the known costs (hidden when no line has one) and how many
// lines have no price (hidden when every line has one).
function renderCosts(root) {
  const { total, priced, unpriced } = shoppingCosts(view.lines);
  const totalEl = root.querySelector('#shoppingTotal');
  setContent(totalEl, tFormatNode('shopping.total', { total: formatMoney(total, currencyCode()) }, 'Total: {total}'));
  totalEl.hidden = priced === 0;
  const noPrice = root.querySelector('#shoppingNoPrice');
  setContent(noPrice, tCountNode('shopping.noPrice', unpriced, {}, { one: '{count} item without a price', other: '{count} items without a price' }));
  noPrice.hidden = unpriced === 0;
}

async function loadList(from, to) {
  // The currency the costs are written in.
  await ensureExtras();
  const answer = await loadShoppingList(from, to);
  if (!answer.ok) return false;
  view.from = from;
  view.to = to;
  view.lines = answer.value;
  renderList();
  return true;
}

// The list as text: its title, then one line per food.
export function shoppingText(lines, from, to) {
  const title = tFormat('shopping.title', { from, to }, 'Shopping list {from} – {to}');
  return [title, ...lines.map((l) => `${String(l.name ?? '')}\t${Math.round(Number(l.grams) || 0)} g`)].join('\n');
}

function copyList() {
  return copyWithToast(shoppingText(view.lines, view.from, view.to), t('toast.shoppingCopied', 'Shopping list copied'));
}

// Shows the shopping list of `from` to `to` (YYYY-MM-DD). Answers whether
// the list could be read.
export async function openShoppingList(from, to) {
  modal();
  byId('shoppingFrom').value = from;
  byId('shoppingTo').value = to;
  showDialog(MODAL_ID);
  return loadList(from, to);
}

export function attachShoppingButton(after) {
  if (!after || byId('btnShoppingList')) return;
  const button = labelled('button', 'shopping.open', 'Shopping list', { className: 'btn btn-sm btn-outline-secondary', type: 'button' });
  button.id = 'btnShoppingList';
  button.addEventListener('click', async () => {
    const week = await currentWeek();
    openShoppingList(week.from, week.to);
  });
  after.after(button);
}
