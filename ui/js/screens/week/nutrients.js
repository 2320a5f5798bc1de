// The week view's nutrients panel: the extra nutrients of one day of the
// week shown (its menus together), or of the week as a day's average over
// the days that have menus, against the daily targets. The choice stays
// while the user moves between weeks.

import { displayLocale, escapeHtml } from '../../format.js';
import { menuPortions, nutrientTable, nutrientTargets } from '../../extrasdata.js';
import { t } from '../../text.js';
import { parseMenuDay } from '../../weekdates.js';
import { attachPanelFocus, missedSummary, renderNutrientsPanel } from '../nutrients/panel.js';
import { setContent } from '../../isolate.js';

const WEEK = 'week';
// The weekday chosen (0 first day ... 6), or WEEK.
let scope = WEEK;

const el = (id) => document.getElementById(id);

function dayOption(iso, index) {
  let label = iso;
  try {
    label = parseMenuDay(iso).toLocaleDateString(displayLocale(), { weekday: 'long', day: 'numeric', month: 'short' });
  } catch (_) {
    label = iso;
  }
  return `<option value="${index}">${escapeHtml(label)}</option>`;
}

// The portions of the chosen scope: a day's menus, or the week's with their
// grams divided by the number of days that have menus.
export function scopePortions(days, groups, chosen) {
  const ofDay = (iso) => (groups.get(iso) || []).flatMap((menu) => menuPortions(menu));
  if (chosen !== WEEK) return ofDay(days[Number(chosen)] ?? '');
  const filled = days.filter((iso) => (groups.get(iso) || []).length > 0);
  if (filled.length === 0) return [];
  return filled.flatMap(ofDay).map((p) => ({ ...p, grams: p.grams / filled.length }));
}

export function renderWeekNutrients(days, groups) {
  const select = el('weekNutrientsScope');
  if (!select) return;
  select.innerHTML = `<option value="${WEEK}">${escapeHtml(t('week.nutrients.average', 'The week, as a day\'s average'))}</option>`
    + days.map(dayOption).join('');
  select.value = String(scope);
  const table = nutrientTable();
  const portions = scopePortions(days, groups, scope);
  renderNutrientsPanel(el('weekNutrientsBody'), table, nutrientTargets(), portions);
  const summary = el('weekNutrientsSummary');
  setContent(summary, table.length ? missedSummary(table, nutrientTargets(), portions) : '');
}

// `redraw` draws the week again (the scope changed).
export function attachWeekNutrients(redraw) {
  attachPanelFocus(el('weekNutrientsPanel'), [el('weekNutrientsScope'), el('weekNutrientsBody')]);
  el('weekNutrientsScope')?.addEventListener('change', (event) => {
    scope = event.target.value === WEEK ? WEEK : Number(event.target.value);
    redraw();
  });
}
