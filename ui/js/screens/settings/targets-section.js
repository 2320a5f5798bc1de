// The Settings dialog's planning sections: "Daily targets", eight number
// fields (empty means no target), filled from the saved targets when the
// dialog opens, "Reference values" filling the reference intakes; and the
// first day of the week view (automatic: the language's region). Both are
// saved with OK.

import { saveDailyTargets } from '../../actions/settings.js';
import { tFormat } from '../../text.js';
import { toastError } from '../../toast.js';
import { REFERENCE_TARGETS, dailyTargets, setDailyTargets } from '../../targets.js';
import { t } from '../../text.js';
import { chosenWeekFirstDay, loadWeekFirstDay, saveWeekFirstDay } from '../../weekstart.js';
import { runHook } from '../registry.js';

// The largest target the native side accepts: energy in kcal, grams else.
const MAX_KCAL = 20000;
const MAX_GRAMS = 2000;

function inputs() {
  return Array.from(document.querySelectorAll('#settingsTargetsGrid input[data-target-key]'));
}

function fill(values) {
  for (const input of inputs()) {
    const v = Number(values[input.dataset.targetKey]);
    input.value = Number.isFinite(v) && v > 0 ? String(v) : '';
  }
}

// Dialog opening: the saved targets.
export function fillTargetFields() {
  fill(dailyTargets());
}

function fillReference() {
  fill(REFERENCE_TARGETS);
}

// The fields as the map save_daily_targets takes (empty: 0, no target), or
// { bad: key } for the first field that holds no acceptable number.
export function readTargetFields() {
  const values = {};
  for (const input of inputs()) {
    const key = input.dataset.targetKey;
    const raw = input.value.trim();
    if (raw === '' && !input.validity.badInput) {
      values[key] = 0;
      continue;
    }
    const n = Number(raw);
    const max = key === 'kcal' ? MAX_KCAL : MAX_GRAMS;
    if (raw === '' || !Number.isFinite(n) || n < 0 || n > max) return { bad: key, input };
    values[key] = n;
  }
  return { values };
}

function sameAsSaved(values) {
  const saved = dailyTargets();
  return Object.entries(values).every(([key, v]) => (saved[key] || 0) === v);
}

// Checks the fields before anything is saved; a refused field is shown as
// the native side would refuse it, and gets the focus.
export function checkTargetFields() {
  const read = readTargetFields();
  if (read.bad) {
    const label = read.input.closest('div')?.parentElement?.querySelector('label')?.textContent || read.bad;
    toastError(tFormat('error.invalid_daily_target', { key: label }, 'Invalid daily target: {key}'));
    read.input.focus();
    return null;
  }
  return read.values;
}

// Saves the checked values when they differ from the saved ones. Answers
// whether the targets are saved (unchanged counts as saved).
export async function saveTargetFields(values) {
  if (sameAsSaved(values)) return true;
  const answer = await saveDailyTargets(values);
  if (!answer.ok) return false;
  setDailyTargets(values);
  return true;
}

// 2026-01-05 was a Monday: its week gives the seven weekday names.
const MONDAY = new Date(2026, 0, 5, 12);

// Fills the first-day choice in `locale` (the dialog's draft language).
export async function fillWeekFirstDay(locale) {
  const select = document.getElementById('settingsWeekFirstDay');
  if (!select) return;
  await loadWeekFirstDay();
  const current = select.options.length > 0 ? Number(select.value) : chosenWeekFirstDay();
  const options = [[0, t('settings.weekFirstDay.auto', "As the language's region")]];
  for (let day = 1; day <= 7; day += 1) {
    const date = new Date(MONDAY);
    date.setDate(MONDAY.getDate() + day - 1);
    let name;
    try {
      name = date.toLocaleDateString(locale, { weekday: 'long' });
    } catch (_) {
      name = date.toLocaleDateString('en', { weekday: 'long' });
    }
    options.push([day, name]);
  }
  select.replaceChildren(...options.map(([value, label]) => new Option(label, String(value))));
  select.value = String(current);
}

// Dialog opening: the saved choice, even when the list was filled before.
export async function resetWeekFirstDay(locale) {
  const select = document.getElementById('settingsWeekFirstDay');
  if (select) select.replaceChildren();
  await fillWeekFirstDay(locale);
}

// Saves the chosen first day when it changed; answers whether it is saved.
export async function saveWeekFirstDayField() {
  const select = document.getElementById('settingsWeekFirstDay');
  if (!select || select.options.length === 0) return true;
  const day = Number(select.value) || 0;
  if (day === chosenWeekFirstDay()) return true;
  if (!(await saveWeekFirstDay(day))) return false;
  runHook('week', 'firstDayChanged');
  return true;
}

export function attachTargetsSection() {
  const button = document.getElementById('btnTargetsReference');
  if (button) button.addEventListener('click', fillReference);
}
