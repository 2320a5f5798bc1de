// The status lines of the three home tiles. Each text is rebuilt from the
// state at every rendering of the dashboard.

import { state } from '../../state.js';
import { t, tFormatNode } from '../../text.js';
import { todayIso } from '../../format.js';
import { tCountNode } from '../../plural.js';
import { setContent } from '../../isolate.js';
import { foodCounts, menuDate } from './entries.js';

// "{count} foods · {count} validated", over the foods visible for the
// working nations; each number in the form of its own count. DOM nodes,
// each value isolated.
export function foodsStatusText() {
  const { count, validated } = foodCounts();
  const validatedText = tCountNode('home.validatedCount', validated, {}, { other: '{count} validated' });
  return tCountNode('home.foodsStat', count, { validated: validatedText },
    { one: '{count} food · {validated}', other: '{count} foods · {validated}' });
}

// What "last:" names: the first recent menu shown on the dashboard.
// "today" when dated today, otherwise its ISO date; "none" without an entry
// or without a date.
export function lastMenuText(firstEntry, today = todayIso()) {
  const none = t('home.last.none', 'none');
  if (!firstEntry) return none;
  const date = menuDate(firstEntry);
  if (!date) return none;
  return date === today ? t('home.last.today', 'today') : date;
}

// "{count} menus · last: {last}"; the count is every menu, whatever the
// working nations.
export function menusStatusText(firstEntry) {
  return tCountNode('home.menusStat', state.menus.length, { last: lastMenuText(firstEntry) },
    { one: '{count} menu · last: {last}', other: '{count} menus · last: {last}' });
}

// The label of the current display language among the options; without a
// matching option, "Automatic (system)" for "auto" and the upper-cased
// code for anything else.
export function languageText() {
  const current = String(state.displayLanguage ?? '').trim() || 'auto';
  const option = state.displayLanguageOptions.find((o) => o && String(o.value) === current);
  if (option) return String(option.label ?? '');
  if (current === 'auto') return t('language.auto', 'Automatic (system)');
  return current.toUpperCase();
}

export function nationsText() {
  const count = state.workingNationCodes.length;
  return count > 0
    ? tCountNode('home.nationsCount', count, {}, { one: '{count} nation', other: '{count} nations' })
    : t('home.nationsAll', 'all nations');
}

// "{language} · {nations}".
export function setupStatusText() {
  return tFormatNode('home.setupStat', { language: languageText(), nations: nationsText() }, '{language} · {nations}');
}

// Writes the three status lines.
export function renderStatus(firstMenuEntry) {
  const lines = {
    homeFoodsMeta: foodsStatusText(),
    homeMenusMeta: menusStatusText(firstMenuEntry),
    homeSetupMeta: setupStatusText(),
  };
  for (const [id, value] of Object.entries(lines)) {
    const el = document.getElementById(id);
    setContent(el, value);
  }
}
