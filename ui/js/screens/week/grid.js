// The week view's seven day columns: each day's menus with their energy and
// its per cent of the energy target, "+ New menu" on an empty day, and
// "Plan…" for that day, "What’s missing?" on a day with a menu, and moving
// (drag) or copying (Ctrl + drag) a menu to another day.

import { state } from '../../state.js';
import { displayLocale, fmtNum, todayIso } from '../../format.js';
import { t, tFormatNode } from '../../text.js';
import { setContent } from '../../isolate.js';
import { dailyTargets } from '../../targets.js';
import { addDays, menuDay, parseMenuDay } from '../../weekdates.js';

// The drag's data type: a menu name, never taken for text dropped elsewhere.
export const MENU_DRAG_TYPE = 'application/x-vantrel-menu';

function el(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text != null) setContent(node, text);
  return node;
}

// The menus of each of the seven days from `start`, by day, in the order of
// the menus list (each group sorted by name).
export function menusByDay(start, menus = state.menus) {
  const days = Array.from({ length: 7 }, (_, i) => addDays(start, i));
  const groups = new Map(days.map((d) => [d, []]));
  for (const menu of menus) {
    const day = menuDay(menu);
    const group = groups.get(day);
    if (group) group.push(menu);
  }
  return { days, groups };
}

function dayHeading(iso) {
  const date = parseMenuDay(iso);
  let weekday;
  let day;
  try {
    weekday = date.toLocaleDateString(displayLocale(), { weekday: 'long' });
    day = date.toLocaleDateString(displayLocale(), { day: 'numeric', month: 'short' });
  } catch (_) {
    weekday = date.toLocaleDateString('en', { weekday: 'long' });
    day = date.toLocaleDateString('en', { day: 'numeric', month: 'short' });
  }
  return { weekday, day };
}

function kcalLine(menu) {
  const kcal = Number(menu?.totals?.kcal) || 0;
  const target = dailyTargets().kcal || 0;
  const text = fmtNum(kcal, 0);
  if (!(target > 0)) return `${text} kcal`;
  return tFormatNode('week.kcalPercent', { kcal: text, percent: Math.round((kcal / target) * 100) }, '{kcal} kcal · {percent} %');
}

function menuEntry(menu, handlers) {
  const name = String(menu?.name ?? '');
  const entry = el('div', 'week-menu');
  entry.dataset.name = name;
  entry.draggable = true;
  entry.tabIndex = 0;
  // A group named by the menu rather than a button: it holds the Copy to…
  // button, and a button cannot hold another control. Enter, Space and a
  // click still open the menu.
  entry.setAttribute('role', 'group');
  entry.setAttribute('aria-label', name);
  entry.appendChild(el('span', 'week-menu-name', name));
  entry.appendChild(el('span', 'week-menu-kcal', kcalLine(menu)));
  const copy = el('button', 'btn btn-link btn-sm week-menu-copy', t('week.copyTo', 'Copy to…'));
  copy.type = 'button';
  copy.addEventListener('click', (event) => {
    event.stopPropagation();
    handlers.onCopyTo(name, menuDay(menu));
  });
  entry.appendChild(copy);
  entry.addEventListener('click', () => handlers.onOpen(name));
  entry.addEventListener('keydown', (event) => {
    if (event.target === entry && (event.key === 'Enter' || event.key === ' ')) {
      event.preventDefault();
      handlers.onOpen(name);
    }
  });
  entry.addEventListener('dragstart', (event) => {
    event.dataTransfer.setData(MENU_DRAG_TYPE, name);
    event.dataTransfer.effectAllowed = 'copyMove';
    entry.classList.add('is-dragging');
  });
  entry.addEventListener('dragend', () => entry.classList.remove('is-dragging'));
  return entry;
}

function dayColumn(iso, menus, handlers, today) {
  const column = el('div', `week-day${iso === today ? ' is-today' : ''}`);
  column.dataset.date = iso;
  const { weekday, day } = dayHeading(iso);
  const head = el('div', 'week-day-head');
  head.appendChild(el('span', 'week-day-name', weekday));
  head.appendChild(el('span', 'week-day-date', day));
  column.appendChild(head);
  const list = el('div', 'week-day-menus');
  const sorted = menus.slice().sort((a, b) => String(a?.name ?? '').localeCompare(String(b?.name ?? '')));
  for (const menu of sorted) list.appendChild(menuEntry(menu, handlers));
  if (sorted.length === 0) {
    const add = el('button', 'btn btn-sm btn-outline-primary week-new-menu', t('week.newMenu', '+ New menu'));
    add.type = 'button';
    add.addEventListener('click', () => handlers.onNew(iso));
    const plan = el('button', 'btn btn-sm btn-outline-secondary week-plan-day', t('plan.open', 'Plan…'));
    plan.type = 'button';
    plan.addEventListener('click', () => handlers.onPlan(iso));
    list.append(add, plan);
  } else {
    const missing = el('button', 'btn btn-sm btn-outline-secondary week-missing-day', t('week.missing.open', 'What’s missing?'));
    missing.type = 'button';
    missing.addEventListener('click', () => handlers.onMissing(iso, sorted.map((m) => String(m?.name ?? ''))));
    list.appendChild(missing);
  }
  column.appendChild(list);

  column.addEventListener('dragover', (event) => {
    if (!event.dataTransfer.types.includes(MENU_DRAG_TYPE)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = event.ctrlKey ? 'copy' : 'move';
    column.classList.add('is-drop-target');
  });
  column.addEventListener('dragleave', (event) => {
    if (!column.contains(event.relatedTarget)) column.classList.remove('is-drop-target');
  });
  column.addEventListener('drop', (event) => {
    column.classList.remove('is-drop-target');
    const name = event.dataTransfer.getData(MENU_DRAG_TYPE);
    if (!name) return;
    event.preventDefault();
    handlers.onDrop(name, iso, event.ctrlKey);
  });
  return column;
}

// Draws the seven columns from `start` into `grid`. handlers: onOpen(name),
// onNew(date), onPlan(date), onMissing(date, menuNames), onCopyTo(name, date),
// onDrop(name, date, copy).
export function renderGrid(grid, start, handlers) {
  const { days, groups } = menusByDay(start);
  const today = todayIso();
  grid.replaceChildren(...days.map((iso) => dayColumn(iso, groups.get(iso), handlers, today)));
  return { days, groups };
}
