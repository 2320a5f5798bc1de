// Texts that name a count, in the form the display language uses for it.
//
// A counted text has one catalog id per plural category of CLDR (zero, one,
// two, few, many, other) under a common base: `home.nationsCount.one`,
// `home.nationsCount.few`, ... Every catalog carries all six, so the set of
// ids stays the same in every language; a language that never selects a
// category repeats its "other" text there.

import { t } from './text.js';
import { fillParts, partsFragment, partsText } from './isolate.js';

const CATEGORIES = ['zero', 'one', 'two', 'few', 'many', 'other'];
const rulesByLocale = new Map();

function locale() {
  const client = typeof window !== 'undefined' ? window.VantrelI18n : undefined;
  return client && typeof client.locale === 'function' ? client.locale() : 'en';
}

// The plural category of `count` in `lang` (the catalog's locale unless
// given); "other" when the locale is unknown to the engine.
export function pluralCategory(count, lang = locale()) {
  let rules = rulesByLocale.get(lang);
  if (!rules) {
    try {
      rules = new Intl.PluralRules(lang);
    } catch (_) {
      rules = new Intl.PluralRules('en');
    }
    rulesByLocale.set(lang, rules);
  }
  const category = rules.select(Number(count));
  return CATEGORIES.includes(category) ? category : 'other';
}

function countTemplate(base, count, fallback) {
  const category = pluralCategory(count);
  const missing = '\u0000';
  let text = t(`${base}.${category}`, missing);
  if (text === missing) text = t(`${base}.other`, missing);
  if (text === missing) text = fallback[category] ?? fallback.other ?? '';
  return text;
}

// The text of `${base}.${category}` with {count} and every other `vars`
// placeholder filled in, each value isolated as tFormat does. Without a
// catalog text for the category, the "other" text; without that, `fallback`
// (English forms keyed by category, "other" required).
export function tCount(base, count, vars = {}, fallback = {}) {
  return partsText(fillParts(countTemplate(base, count, fallback), { count, ...vars }));
}

// tCount as DOM nodes, each value in a <bdi>; a value may itself be a node.
export function tCountNode(base, count, vars = {}, fallback = {}) {
  return partsFragment(fillParts(countTemplate(base, count, fallback), { count, ...vars }));
}
