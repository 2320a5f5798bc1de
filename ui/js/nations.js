// Nation codes, names and the working-nation filter.
//
// Codes are stored and compared in their normalized form: the ISO 3166-1
// numeric code as a text of at least three digits. Names come from the
// engine's region-name service in the display locale (or, while the Settings
// dialog previews another language, in that language's locale), falling
// back to the catalog record's own name.

import { setWorkingNations, state } from './state.js';
import { displayLocale } from './format.js';

let formatter = null; // { locale, names: Intl.DisplayNames | null }
let localeOverride = ''; // set while the Settings dialog shows a draft language

// Any accepted form (number, "8", " it ", "IT") to the stored form.
export function normalizeNationCode(code) {
  const text = String(code ?? '').trim();
  if (!text) return '';
  if (/^\d+$/.test(text)) return text.padStart(3, '0');
  const upper = text.toUpperCase();
  const match = state.allNations.find((n) => n && String(n.alpha2 ?? '').trim().toUpperCase() === upper);
  return match ? String(match.code ?? '') : text;
}

// Normalized codes of a list, empty ones and repeats dropped; not a list: [].
export function normalizeNationCodes(list) {
  if (!Array.isArray(list)) return [];
  const out = [];
  for (const entry of list) {
    const code = normalizeNationCode(entry);
    if (code && !out.includes(code)) out.push(code);
  }
  return out;
}

// Names follow this locale until cleared (Settings dialog previews).
export function setNationNameLocale(locale) {
  localeOverride = String(locale ?? '').trim();
}

// Drops the cached formatter; the next name lookup builds a new one.
export function resetNationNameFormatter() {
  formatter = null;
}

function buildRegionNames(locale) {
  if (typeof Intl === 'undefined' || typeof Intl.DisplayNames !== 'function') return null;
  let chosen = 'en';
  try {
    if (Intl.DisplayNames.supportedLocalesOf([locale]).length > 0) chosen = locale;
  } catch (_) {
    chosen = 'en'; // malformed locale tag
  }
  try {
    return new Intl.DisplayNames([chosen], { type: 'region', fallback: 'code' });
  } catch (_) {
    return null;
  }
}

function regionNames() {
  const locale = localeOverride || displayLocale();
  if (!formatter || formatter.locale !== locale) {
    formatter = { locale, names: buildRegionNames(locale) };
  }
  return formatter.names;
}

// The name of a nation record in the current name locale.
export function nationDisplayName(nation) {
  if (!nation) return '';
  const alpha2 = String(nation.alpha2 ?? '').trim().toUpperCase();
  if (alpha2) {
    try {
      const names = regionNames();
      const name = names ? names.of(alpha2) : '';
      if (name && name !== alpha2) return name;
    } catch (_) {
      // an alpha-2 the engine refuses: fall back to the record
    }
  }
  return String(nation.name || nation.alpha2 || nation.code || '');
}

// "Name (code)", as lists of nations show it.
export function nationLabel(nation) {
  return `${nationDisplayName(nation)} (${String(nation?.code ?? '')})`;
}

export function findNation(code) {
  const normalized = normalizeNationCode(code);
  return state.allNations.find((n) => n && normalizeNationCode(n.code) === normalized) || null;
}

// The name of a code; a code the catalog lacks shows normalized.
export function nationNameOfCode(code) {
  const nation = findNation(code);
  return nation ? nationDisplayName(nation) : normalizeNationCode(code);
}

// Names of a list of codes joined with ", "; "—" for none.
export function formatNationList(codes) {
  const list = Array.isArray(codes) ? codes.filter((c) => String(c ?? '').trim() !== '') : [];
  if (list.length === 0) return '—';
  return list.map(nationNameOfCode).join(', ');
}

function foodCodes(food) {
  return normalizeNationCodes(food && food.nation_codes);
}

// Universal foods are always visible; with no working nations every food
// is; otherwise a food needs one code among the working nations.
export function isFoodVisible(food) {
  const codes = foodCodes(food);
  if (codes.length === 0) return true;
  if (state.workingNationCodes.length === 0) return true;
  return codes.some((c) => state.workingNationCodes.includes(c));
}

export function isFoodOutsideWorkingNations(food) {
  return foodCodes(food).length > 0 && state.workingNationCodes.length > 0 && !isFoodVisible(food);
}

// The catalog records of the working nations, in catalog order.
export function recomputeWorkingNations() {
  setWorkingNations(state.allNations.filter(
    (n) => n && state.workingNationCodes.includes(normalizeNationCode(n.code)),
  ));
  return state.nations;
}
