// The nutrients panel: every extra nutrient's total over a list of portions
// (a menu, a day, a week) against its target and its reference value, with
// how many portions lack a value. Unknown is never counted as zero: a total
// with portions lacking says how many, and a total without any known value
// shows none. Sodium taken from salt says so.
//
// The state of each row is written out in words (and carried by the row's
// is-* class for its colour), so it never rests on colour alone.

import { EXTRA_GROUPS, extrasTotals, percentOfNrv, targetStatus } from '../../extrasmath.js';
import { escapeHtml, fmtNum } from '../../format.js';
import { tCount } from '../../plural.js';
import { t, tFormatNode } from '../../text.js';

const STATUS_TEXT = {
  met: ['nutrients.status.met', 'Target met'],
  below: ['nutrients.status.below', 'Below the minimum'],
  above: ['nutrients.status.above', 'Above the maximum'],
  none: ['nutrients.status.none', 'No target'],
  unknown: ['nutrients.status.unknown', 'No value known'],
};

const GROUP_TEXT = {
  vitamins: ['extra.group.vitamins', 'Vitamins'],
  minerals: ['extra.group.minerals', 'Minerals'],
  fats: ['extra.group.fats', 'Fats'],
  other: ['extra.group.misc', 'Other'],
};

export const nutrientName = (key) => t(`extra.${key}`, String(key).replace(/_/g, ' '));

function targetText(target, unit) {
  const min = typeof target?.min === 'number' ? fmtNum(target.min, 1) : '';
  const max = typeof target?.max === 'number' ? fmtNum(target.max, 1) : '';
  if (min && max) return `${min}–${max} ${unit}`;
  if (min) return `≥ ${min} ${unit}`;
  if (max) return `≤ ${max} ${unit}`;
  return '—';
}

function coverageText(total) {
  if (total.count === 0) return '—';
  if (total.lacking === 0) return t('nutrients.panel.allKnown', 'Known for every food');
  return tCount('nutrients.panel.lacking', total.count, { missing: total.lacking },
    { one: '{missing} of {count} food without a value', other: '{missing} of {count} foods without a value' });
}

function row(entry, total, target) {
  const status = targetStatus(total, target);
  const known = total.known > 0;
  const amount = known ? `${fmtNum(total.value, 1)} ${entry.unit}` : '—';
  const derived = total.derived > 0
    ? ` <span class="nutrient-derived" title="${escapeHtml(t('nutrients.panel.derived.title',
      'For foods without a sodium value, sodium is taken as salt × 400 mg per gram.'))}">`
      + `${escapeHtml(t('nutrients.panel.derived', '(partly from salt)'))}</span>` : '';
  const partial = total.partial > 0
    ? ` <span class="nutrient-partial" title="${escapeHtml(t('nutrients.panel.partial.title',
      'A recipe lacks this value for a few of its ingredients (under 5 % of its weight); it is computed from the rest.'))}">`
      + `${escapeHtml(t('nutrients.panel.partial', '(partly estimated)'))}</span>` : '';
  const percent = known ? percentOfNrv(total.value, entry.nrv) : null;
  const [statusId, statusFallback] = STATUS_TEXT[status];
  return `<tr class="nutrient-row is-${status}" data-key="${escapeHtml(entry.key)}">`
    + `<th scope="row">${escapeHtml(nutrientName(entry.key))}</th>`
    + `<td class="num nutrient-total">${escapeHtml(amount)}${derived}${partial}</td>`
    + `<td class="num nutrient-target">${escapeHtml(targetText(target, entry.unit))}</td>`
    + `<td class="num nutrient-nrv">${percent === null ? '—' : `${percent} %`}</td>`
    + `<td class="nutrient-coverage">${escapeHtml(coverageText(total))}</td>`
    + `<td class="nutrient-status">${escapeHtml(t(statusId, statusFallback))}</td></tr>`;
}

// The panel's markup for `portions` (see extras.js), over the rows of
// `table` grouped as the editors group them, against `targets`.
export function nutrientsPanelHtml(table, targets, portions) {
  const totals = extrasTotals(table, portions);
  const byKey = new Map(table.map((entry) => [entry.key, entry]));
  const head = ['nutrients.col.nutrient', 'Nutrient', 'nutrients.col.total', 'Total', 'nutrients.col.target', 'Target',
    'nutrients.col.nrv', '% NRV', 'nutrients.col.coverage', 'Unknown values', 'nutrients.col.status', 'Status'];
  const cols = [];
  for (let i = 0; i < head.length; i += 2) cols.push(`<th scope="col">${escapeHtml(t(head[i], head[i + 1]))}</th>`);
  let body = '';
  for (const group of EXTRA_GROUPS) {
    const entries = group.keys.map((key) => byKey.get(key)).filter(Boolean);
    if (entries.length === 0) continue;
    body += `<tr class="nutrient-group"><th scope="rowgroup" colspan="6">${escapeHtml(t(...GROUP_TEXT[group.id]))}</th></tr>`;
    for (const entry of entries) body += row(entry, totals[entry.key], targets?.[entry.key]);
  }
  const legend = `<p class="nutrients-legend">${escapeHtml(t('nutrients.panel.legend',
    'Green: target met. Red: below the minimum or above the maximum. An unknown value counts as unknown, not as zero.'))}</p>`;
  return `${legend}<table class="table table-sm nutrients-table"><thead><tr>${cols.join('')}</tr></thead>`
    + `<tbody>${body}</tbody></table>`;
}

// Draws the panel into `body`; an empty table (not read yet) draws nothing.
export function renderNutrientsPanel(body, table, targets, portions) {
  if (!body) return;
  body.innerHTML = table.length === 0 ? '' : nutrientsPanelHtml(table, targets, portions);
}

// The panel's summary line: how many targets are missed, for the closed
// panel; DOM nodes, the count isolated.
export function missedSummary(table, targets, portions) {
  const totals = extrasTotals(table, portions);
  let missed = 0;
  for (const { key } of table) {
    const status = targetStatus(totals[key], targets?.[key]);
    if (status === 'below' || status === 'above') missed += 1;
  }
  return tFormatNode('nutrients.panel.missed', { count: missed }, 'Targets missed: {count}');
}

// Makes `stops` (the scrolling body of a collapsible panel, so the keyboard
// can scroll it, and the panel's own controls) Tab stops while the panel is
// open and none while it is closed: the browser lays out a closed panel's
// content without letting the focus in.
export function attachPanelFocus(details, stops) {
  const list = (stops || []).filter(Boolean);
  if (!details || list.length === 0) return;
  const follow = () => {
    for (const stop of list) stop.tabIndex = details.open ? 0 : -1;
  };
  details.addEventListener('toggle', follow);
  follow();
}
