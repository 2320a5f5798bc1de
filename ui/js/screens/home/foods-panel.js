// The recent foods panel: one button per recent food still in the catalog
// and visible for the working nations.

import { t } from '../../text.js';
import { fmtNum } from '../../format.js';
import { foodDisplayName } from '../../foodname.js';
import { el, emptyNote, fillList } from './dom.js';

function foodRow(food, openFood) {
  const row = el('button', 'home-food-row');
  row.type = 'button';
  row.dataset.id = String(food?.id ?? '');
  const dot = el('span', 'home-food-dot');
  dot.setAttribute('aria-hidden', 'true');
  row.appendChild(dot);
  row.appendChild(el('span', 'home-food-name', foodDisplayName(food)));
  row.appendChild(el('span', 'home-food-kcal', `${fmtNum(food?.kcal, 0)} kcal`));
  row.addEventListener('click', () => openFood(food));
  return row;
}

// Draws `entries` (food records in recent order) into `homeFoodsList`;
// `openFood` is given the food record of a clicked row.
export function renderFoodsPanel(entries, openFood) {
  const nodes = entries.length === 0
    ? [emptyNote(t('home.recentFoods.empty', 'No recent foods. Add one from the catalog.'))]
    : entries.map((food) => foodRow(food, openFood));
  fillList('homeFoodsList', nodes);
}
