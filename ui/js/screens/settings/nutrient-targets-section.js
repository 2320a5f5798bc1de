// The Settings dialog's nutrient targets and currency: a minimum and a
// maximum field per extra nutrient, grouped as the panels group them (an
// empty field is no bound, both empty no target), and the currency of
// prices as a choice of ISO 4217 codes. Filled from the saved values when
// the dialog opens; checked before anything is saved; saved with OK, only
// what changed.

import { loadCurrencies, saveCurrency, saveNutrientTargets } from '../../actions/extras.js';
import { EXTRA_GROUPS, parseTarget } from '../../extrasmath.js';
import {
  currencyCode, loadExtrasData, nutrientTable, nutrientTargets, setCurrency, setNutrientTargets,
} from '../../extrasdata.js';
import { displayLocale, escapeHtml } from '../../format.js';
import { t, tFormat } from '../../text.js';
import { toastError } from '../../toast.js';
import { nutrientName } from '../nutrients/panel.js';

const el = (id) => document.getElementById(id);

const GROUP_TEXT = {
  vitamins: ['extra.group.vitamins', 'Vitamins'],
  minerals: ['extra.group.minerals', 'Minerals'],
  fats: ['extra.group.fats', 'Fats'],
  other: ['extra.group.misc', 'Other'],
};

// Codes offered when the native side cannot list the ones it accepts.
const FALLBACK_CODES = ['AUD', 'BRL', 'CAD', 'CHF', 'CNY', 'EUR', 'GBP', 'INR', 'JPY', 'RUB', 'SAR', 'USD'];

const boundText = (v) => (typeof v === 'number' && Number.isFinite(v) ? String(v) : '');

// A bound's field, named by its row's nutrient and its column's heading, so
// that a preview of another language (which translates the marked texts)
// renames it too.
function field(key, bound, group) {
  return `<input type="text" inputmode="decimal" class="form-control form-control-sm nutrient-target-input"`
    + ` data-nutrient="${escapeHtml(key)}" data-bound="${bound}" placeholder="—"`
    + ` aria-labelledby="nutrientTargetName-${escapeHtml(key)} nutrientTargetHead-${group}-${bound}">`;
}

// Draws the fields for the table's nutrients, filled from `targets`.
function renderFields(table, targets) {
  const host = el('settingsNutrientTargets');
  if (!host) return;
  const byKey = new Map(table.map((entry) => [entry.key, entry]));
  const heading = (group, bound, id, fallback) => `<span id="nutrientTargetHead-${group}-${bound}" class="settings-label"`
    + ` data-i18n="${id}">${escapeHtml(t(id, fallback))}</span>`;
  let html = '';
  for (const group of EXTRA_GROUPS) {
    const entries = group.keys.map((key) => byKey.get(key)).filter(Boolean);
    if (entries.length === 0) continue;
    const [groupId, groupFallback] = GROUP_TEXT[group.id];
    html += `<fieldset class="nutrient-targets-group"><legend class="settings-label" data-i18n="${groupId}">`
      + `${escapeHtml(t(groupId, groupFallback))}</legend><div class="nutrient-targets-grid"><span></span>`
      + heading(group.id, 'min', 'settings.nutrientTargets.min', 'Minimum')
      + heading(group.id, 'max', 'settings.nutrientTargets.max', 'Maximum');
    for (const { key, unit } of entries) {
      html += `<span class="nutrient-target-name"><span id="nutrientTargetName-${escapeHtml(key)}" data-i18n="extra.${escapeHtml(key)}">`
        + `${escapeHtml(nutrientName(key))}</span> <span class="nutrient-target-unit">(${escapeHtml(unit)})</span></span>`
        + field(key, 'min', group.id) + field(key, 'max', group.id);
    }
    html += '</div></fieldset>';
  }
  host.innerHTML = html;
  for (const input of host.querySelectorAll('input[data-nutrient]')) {
    input.value = boundText(targets?.[input.dataset.nutrient]?.[input.dataset.bound]);
  }
}

// The codes the setting accepts (the native list, which leaves out funds,
// metals and withdrawn codes that a browser's own list would offer), with
// the current one.
function currencyCodes(accepted, current) {
  const codes = Array.isArray(accepted) && accepted.length > 0 ? accepted : FALLBACK_CODES;
  return [...new Set([...codes, current].filter(Boolean))].sort();
}

function renderCurrency(accepted, current) {
  const select = el('settingsCurrency');
  if (!select) return;
  let names = null;
  try {
    names = new Intl.DisplayNames([displayLocale()], { type: 'currency' });
  } catch (_) {
    names = null;
  }
  select.replaceChildren(...currencyCodes(accepted, current).map((code) => {
    let name = '';
    try {
      name = names?.of(code) ?? '';
    } catch (_) {
      name = '';
    }
    return new Option(name && name !== code ? `${code} – ${name}` : code, code);
  }));
  select.value = current;
}

// Dialog opening: the saved targets and currency, read afresh.
export async function fillNutrientTargetFields() {
  const [, codes] = await Promise.all([loadExtrasData(), loadCurrencies()]);
  renderFields(nutrientTable(), nutrientTargets());
  renderCurrency(codes.ok ? codes.value : null, currencyCode());
}

function markInvalid(input, invalid) {
  input.classList.toggle('is-invalid', invalid);
  if (invalid) input.setAttribute('aria-invalid', 'true');
  else input.removeAttribute('aria-invalid');
}

// The fields as key -> { min, max } for the keys whose target changed, or
// null after showing the first refused one (a bound that is no number of 0
// or more, a minimum above its maximum) on its field.
export function checkNutrientTargetFields() {
  const host = el('settingsNutrientTargets');
  if (!host) return {};
  const saved = nutrientTargets();
  const changed = {};
  for (const input of host.querySelectorAll('input[data-nutrient]')) markInvalid(input, false);
  for (const { key } of nutrientTable()) {
    const min = host.querySelector(`input[data-nutrient="${key}"][data-bound="min"]`);
    const max = host.querySelector(`input[data-nutrient="${key}"][data-bound="max"]`);
    if (!min || !max) continue;
    const read = parseTarget(min.value, max.value);
    if (!read.ok) {
      const bad = parseTarget(min.value, '').ok ? max : min;
      markInvalid(bad, true);
      toastError(tFormat('error.invalid_nutrient_target', { key: nutrientName(key) }, 'Invalid nutrient target: {key}'));
      bad.focus();
      return null;
    }
    const before = saved[key] ?? {};
    if ((before.min ?? null) !== read.target.min || (before.max ?? null) !== read.target.max) changed[key] = read.target;
  }
  return changed;
}

// Saves the changed targets and the currency when it changed; answers
// whether both are saved. The panels follow the saved values at once.
export async function saveNutrientTargetFields(changed) {
  if (changed && Object.keys(changed).length > 0) {
    const answer = await saveNutrientTargets(changed);
    if (!answer.ok) return false;
    setNutrientTargets({ ...nutrientTargets(), ...changed });
  }
  const select = el('settingsCurrency');
  const code = select ? select.value : '';
  if (code && code !== currencyCode()) {
    const answer = await saveCurrency(code);
    if (!answer.ok) return false;
    setCurrency(code);
  }
  return true;
}
