// Daily targets: the user's aim for each of the eight daily values
// (`get_daily_targets`), and how a day's totals stand against them.
//
// Each value is of one kind, which decides its state:
//   limit  (fats, saturated fat, sugars, salt): neutral up to 100 %, over above;
//   goal   (proteins, fibres): met from 100 %, neutral below, excess above
//          200 % (far more than asked for is not simply "met");
//   energy (kcal): met within 90-110 %, off below, excess above;
//   share  (carbohydrates): neither a limit nor a goal, always neutral.
// A target of 0 means "no target": that value shows no progress.
//
// The per cent is always written out beside its bar, so the state never
// rests on colour alone.

import { loadStoredDailyTargets } from './actions/startup.js';
import { NUTRIENTS } from './nutrients.js';
import { itemTitle, legendElement } from './target-legend.js';
import { t } from './text.js';

// The reference intakes the native side answers for a value never set; the
// Settings dialog's "Reference values" fills them.
export const REFERENCE_TARGETS = Object.freeze({
  kcal: 2000, fats: 70, sat_fat: 20, proteins: 50, carbs: 260, sugars: 90, fibers: 25, salt: 6,
});

const KINDS = { kcal: 'energy', fats: 'limit', sat_fat: 'limit', sugars: 'limit', salt: 'limit', proteins: 'goal', fibers: 'goal', carbs: 'share' };

// Targets by totals key of `get_menus` ("kcal", "sat_fat", ...).
let targets = {};

export function dailyTargets() {
  return { ...targets };
}

export function setDailyTargets(record) {
  const next = {};
  for (const { nativeKey } of NUTRIENTS) {
    const v = Number(record?.[nativeKey]);
    next[nativeKey] = Number.isFinite(v) && v > 0 ? v : 0;
  }
  targets = next;
}

// Reads the targets; quiet, since without them the page simply shows no
// progress.
export async function loadDailyTargets() {
  const answer = await loadStoredDailyTargets();
  setDailyTargets(answer.ok ? answer.value : {});
}

export function targetKind(nativeKey) {
  return KINDS[nativeKey] || 'share';
}

// Above this per cent of a goal, the goal is met in excess.
const GOAL_EXCESS_PERCENT = 200;

// The state of a value at `percent` of its target: "over", "met", "excess",
// "off" or "neutral".
export function targetState(kind, percent) {
  if (kind === 'limit') return percent > 100 ? 'over' : 'neutral';
  if (kind === 'goal') {
    if (percent > GOAL_EXCESS_PERCENT) return 'excess';
    return percent >= 100 ? 'met' : 'neutral';
  }
  if (kind === 'energy') {
    if (percent > 110) return 'excess';
    return percent >= 90 ? 'met' : 'off';
  }
  return 'neutral';
}

// The progress of each value that has a target, in the catalog's order.
// `totals` holds the day's values by totals key (as `get_menus` gives them);
// `pick` reads one value from it (the editor's totals use other keys).
export function targetProgress(totals, pick = (record, n) => record?.[n.nativeKey]) {
  const rows = [];
  for (const n of NUTRIENTS) {
    const target = targets[n.nativeKey] || 0;
    if (!(target > 0)) continue;
    const value = Number(pick(totals, n));
    const amount = Number.isFinite(value) ? value : 0;
    const percent = Math.round((amount / target) * 100);
    const kind = targetKind(n.nativeKey);
    rows.push({ key: n.nativeKey, label: n.mealColumn, value: amount, target, percent, kind, state: targetState(kind, percent) });
  }
  return rows;
}

// Reads a value from totals keyed the page's way ("satFat"), as the
// editor's and the dashboard's figures are.
export function byPageKey(totals, n) {
  return totals?.[n.key];
}

function el(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text != null) node.textContent = text;
  return node;
}

// The small bars of a day against its targets: one item per value with a
// target, its label, a bar (filled up to 100 %) and the per cent as text.
// State classes: target-<kind> and is-<state>; each bar's title and
// accessible name say its state in words. Unless compact, a legend of the
// colours follows the bars. Answers null when no value has a target.
export function progressElement(totals, { pick, compact = false } = {}) {
  const rows = targetProgress(totals, pick);
  if (rows.length === 0) return null;
  const box = el('div', `target-progress${compact ? ' is-compact' : ''}`);
  for (const row of rows) {
    const item = el('div', `target-item target-${row.kind} is-${row.state}`);
    item.dataset.key = row.key;
    const label = t(row.label[0], row.label[1]);
    item.title = itemTitle(row, label);
    item.appendChild(el('span', 'target-label', label));
    const bar = el('span', 'target-bar');
    bar.setAttribute('role', 'progressbar');
    bar.setAttribute('aria-valuemin', '0');
    bar.setAttribute('aria-valuemax', '100');
    bar.setAttribute('aria-valuenow', String(Math.min(100, Math.max(0, row.percent))));
    bar.setAttribute('aria-label', item.title);
    const fill = el('span', 'target-bar-fill');
    fill.style.width = `${Math.min(100, Math.max(0, row.percent))}%`;
    bar.appendChild(fill);
    item.appendChild(bar);
    item.appendChild(el('span', 'target-percent', `${row.percent} %`));
    box.appendChild(item);
  }
  if (!compact) box.appendChild(legendElement());
  return box;
}
