// The name a food is shown under. The native side sends `display_name`,
// chosen for its own interface language; when that is empty the page picks
// among the eleven names itself, starting with the language of the catalog
// the page shows.

const SLOT_ALIASES = { es: 'sp', jp: 'ja', cn: 'zh' };
const FALLBACK_ORDER = ['en', 'fr', 'sp', 'it', 'de', 'zh', 'ja', 'ar', 'pt', 'hi', 'ru'];

function catalogLocale() {
  const i18n = typeof window !== 'undefined' ? window.VantrelI18n : undefined;
  if (!i18n || typeof i18n.locale !== 'function') return 'en';
  return String(i18n.locale() || 'en');
}

// The name slot ("it", "en", ..., "sp" for Spanish) of the catalog's locale.
export function foodNameLanguage() {
  const primary = catalogLocale().split('-')[0].trim().toLowerCase();
  return SLOT_ALIASES[primary] || primary;
}

function nameIn(food, slot) {
  return String(food[`name_${slot}`] ?? '').trim();
}

// The first non-blank name: the page's name language first, then the fixed
// fallback order. Empty when every name is blank.
export function localizedFoodName(food) {
  if (!food || typeof food !== 'object') return '';
  const first = foodNameLanguage();
  const own = nameIn(food, first);
  if (own) return own;
  for (const slot of FALLBACK_ORDER) {
    if (slot === first) continue;
    const name = nameIn(food, slot);
    if (name) return name;
  }
  return '';
}

// The name every list shows: `display_name` when it holds text, otherwise
// the localized name.
export function foodDisplayName(food) {
  if (!food || typeof food !== 'object') return '';
  const given = String(food.display_name ?? '');
  return given.trim() ? given : localizedFoodName(food);
}
