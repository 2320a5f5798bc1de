// The recent menus panel: featured cards for the first entry and for every
// entry dated today, compact rows for the others, in the order of the
// recent list. The panel only draws; what a click does comes from the
// actions given to `renderMenusPanel`.

import { t, tFormatNode } from '../../text.js';
import { tCountNode } from '../../plural.js';
import { fmtNum, longDate, todayIso } from '../../format.js';
import { byPageKey, progressElement } from '../../targets.js';
import { layoutMenuEntries, mealAndItemCounts, menuDate, menuTotals, nativeKcal } from './entries.js';
import { el, emptyNote, fillList } from './dom.js';
import { TOTAL_KEYS } from '../../totals.js';
import { MENU_FORMATS, chosenFormat, formatSelect } from '../../exportformat.js';

function menuName(menu) {
  const name = String(menu?.name ?? '');
  return name.trim() ? name : t('menus.title', 'Menus');
}

// Whole numbers, but salt, whose grams are few, with one decimal.
function compactTotalsText(totals) {
  const vars = {};
  for (const key of TOTAL_KEYS) vars[key] = fmtNum(totals[key], key === 'salt' ? 1 : 0);
  return tFormatNode('home.totals.compact', vars, '{kcal} kcal · P {proteins} g · C {carbs} g · F {fats} g · Sat {satFat} g · Sugars {sugars} g · Fiber {fibers} g · Salt {salt} g');
}

// A thin bar splitting the day's energy between proteins, carbohydrates and
// fats (4, 4 and 9 kcal per gram). Decoration only: the figures are in the
// totals line beside it.
function macroBar(totals) {
  const parts = [
    ['is-proteins', Number(totals.proteins) * 4],
    ['is-carbs', Number(totals.carbs) * 4],
    ['is-fats', Number(totals.fats) * 9],
  ].filter(([, v]) => Number.isFinite(v) && v > 0);
  const bar = el('div', 'home-macro-bar');
  bar.setAttribute('aria-hidden', 'true');
  const sum = parts.reduce((s, [, v]) => s + v, 0);
  if (sum <= 0) bar.classList.add('is-empty');
  for (const [cls, v] of parts) {
    const seg = el('span', `home-macro-seg ${cls}`);
    seg.style.flexGrow = String(v / sum);
    bar.appendChild(seg);
  }
  return bar;
}

function actionButton(className, label, action, menu) {
  const button = el('button', `btn btn-sm btn-outline-secondary home-menu-action ${className}`, label);
  button.type = 'button';
  button.addEventListener('click', (event) => {
    // The card around the button must not open.
    event.stopPropagation();
    action(menu);
  });
  button.addEventListener('keydown', (event) => event.stopPropagation());
  return button;
}

function featuredCard(menu, isToday, actions) {
  const name = menuName(menu);
  const date = menuDate(menu);
  const card = el('div', `home-menu-card${isToday ? ' is-today' : ''}`);
  // A group rather than a button: the card holds the format choice and two
  // buttons, and a button cannot hold other controls. Enter, Space and a
  // click still open the menu.
  card.setAttribute('role', 'group');
  card.tabIndex = 0;
  card.dataset.name = String(menu?.name ?? '');

  const head = el('div', 'home-menu-card-head');
  head.appendChild(el('span', 'home-menu-card-name', name));
  if (isToday) head.appendChild(el('span', 'badge home-today-badge', t('home.todayBadge', 'Today')));
  card.appendChild(head);
  const when = isToday ? t('home.todayBadge', 'Today') : (date && longDate(date));
  if (date && !isToday) card.appendChild(el('div', 'home-menu-card-date', when));
  // Named by the menu and its day alone: the figures and the two buttons
  // inside stay out of the card's own name.
  card.setAttribute('aria-label', when ? `${name} · ${when}` : name);

  const totals = menuTotals(menu);
  card.appendChild(el('div', 'home-menu-card-totals', compactTotalsText(totals)));
  card.appendChild(macroBar(totals));
  const progress = progressElement(totals, { pick: byPageKey, compact: true });
  if (progress) card.appendChild(progress);

  const foot = el('div', 'home-menu-card-foot');
  const buttons = el('div', 'home-menu-card-actions');
  const format = formatSelect(MENU_FORMATS);
  format.classList.add('home-menu-format');
  buttons.appendChild(format);
  buttons.appendChild(actionButton('home-menu-export', t('home.export', 'Export'),
    (m) => actions.exportMenu(m, chosenFormat(format)), menu));
  buttons.appendChild(actionButton('home-menu-copy', t('home.copy', 'Copy'), actions.copyMenu, menu));
  foot.appendChild(buttons);
  const { meals, items } = mealAndItemCounts(menu);
  const itemsText = tCountNode('home.itemsCount', items, {}, { one: '{count} item', other: '{count} items' });
  foot.appendChild(el('span', 'home-menu-card-count', tCountNode('home.mealsItems', meals, { items: itemsText },
    { one: '{count} meal · {items}', other: '{count} meals · {items}' })));
  card.appendChild(foot);

  card.addEventListener('click', () => actions.openMenu(menu));
  card.addEventListener('keydown', (event) => {
    if (event.target !== card) return;
    if (event.key === 'Enter' || event.key === ' ' || event.key === 'Spacebar') {
      event.preventDefault();
      actions.openMenu(menu);
    }
  });
  return card;
}

function compactRow(menu, actions) {
  const row = el('button', 'home-menu-row');
  row.type = 'button';
  row.dataset.name = String(menu?.name ?? '');
  row.appendChild(el('span', 'home-menu-row-name', menuName(menu)));
  const kcal = `${fmtNum(nativeKcal(menu), 0)} kcal`;
  const date = menuDate(menu);
  // Without a date the separator would stand alone; only the kcal shows.
  row.appendChild(el('span', 'home-menu-row-meta', date ? `${date} · ${kcal}` : kcal));
  row.addEventListener('click', () => actions.openMenu(menu));
  return row;
}

// Draws `entries` (menus in recent order) into `homeMenusList`, and today's
// long date into the panel's subtitle. `actions`: openMenu, exportMenu and
// copyMenu, each given the menu record.
export function renderMenusPanel(entries, actions) {
  const today = todayIso();
  const subtitle = document.getElementById('homeMenusSubtitle');
  if (subtitle) subtitle.textContent = longDate(today);
  const nodes = entries.length === 0
    ? [emptyNote(t('home.recentMenus.empty', 'No menus yet. Create one and it will show up here.'))]
    : layoutMenuEntries(entries, today).map(({ menu, isToday, featured }) =>
      (featured ? featuredCard(menu, isToday, actions) : compactRow(menu, actions)));
  fillList('homeMenusList', nodes);
}
