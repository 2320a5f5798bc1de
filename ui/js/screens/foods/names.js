// Food names as the page shows and edits them.
//
// A food carries eleven names, one per name slot (`name_it` ... `name_ru`).
// The page picks and stores names in its name language: the primary subtag
// of the catalog client's locale, with the spellings es, jp and cn mapped to
// the slots sp, ja and zh. Every list of foods shows the display name: the
// one the native side chose (`display_name`), else the localized name.

import { NAME_SLOTS } from '../../state.js';

// Order in which the other slots stand in for a blank name.
const FALLBACK_ORDER = ['en', 'fr', 'sp', 'it', 'de', 'zh', 'ja', 'ar', 'pt', 'hi', 'ru'];
const SLOT_ALIASES = { es: 'sp', jp: 'ja', cn: 'zh' };

// The catalog client's locale code (offered as a function or a value).
export function catalogLocale() {
  const client = typeof window !== 'undefined' ? window.VantrelI18n : null;
  const value = client ? (typeof client.locale === 'function' ? client.locale() : client.locale) : '';
  return value ? String(value) : 'en';
}

// The page's name language (may be a code without a slot, such as "nl").
export function nameLanguage(locale = catalogLocale()) {
  const primary = String(locale ?? '').split('-')[0].trim().toLowerCase();
  return SLOT_ALIASES[primary] || primary;
}

// The slot that the editor's name field writes. A name language without a
// slot of its own writes English, the first slot its names fall back to.
export function editedNameSlot(locale) {
  const lang = nameLanguage(locale);
  return NAME_SLOTS.includes(lang) ? lang : 'en';
}

function slotName(food, slot) {
  const value = food ? food[`name_${slot}`] : '';
  return value == null ? '' : String(value).trim();
}

// The first non-blank name: the name language, then the fallback order.
export function localizedFoodName(food, locale) {
  const first = nameLanguage(locale);
  const order = [first, ...FALLBACK_ORDER.filter((slot) => slot !== first)];
  for (const slot of order) {
    if (!NAME_SLOTS.includes(slot)) continue;
    const name = slotName(food, slot);
    if (name) return name;
  }
  return '';
}

export function foodDisplayName(food, locale) {
  const chosen = food && food.display_name != null ? String(food.display_name) : '';
  return chosen !== '' ? chosen : localizedFoodName(food, locale);
}

// The eleven names of a food, trimmed, keyed by slot.
export function localeNamesOf(food) {
  const names = {};
  for (const slot of NAME_SLOTS) names[slot] = slotName(food, slot);
  return names;
}
