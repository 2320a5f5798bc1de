// Display rules shared by every screen: numbers, markup escaping, dates and
// the locale the page writes them in. Pure functions apart from reading the
// browser's language and the display language of the state.

import { state } from './state.js';

// Fixed-point text with `decimals` digits (one unless given). A value that
// does not convert to a finite number shows as "0", without decimals, so a
// missing figure ("0") reads differently from a real zero ("0.0").
export function fmtNum(value, decimals) {
  const n = Number(value);
  if (!Number.isFinite(n)) return '0';
  const digits = decimals === undefined ? 1 : Math.trunc(Number(decimals)) || 0;
  return n.toFixed(Math.max(0, Math.min(20, digits)));
}

const ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };

// Text made safe to insert as markup or inside a double-quoted attribute.
export function escapeHtml(value) {
  return String(value ?? '').replace(/[&<>"]/g, (c) => ESCAPES[c]);
}

// A date's local calendar day, year-month-day.
export function localIsoDate(date) {
  const pad = (n, width) => String(n).padStart(width, '0');
  return `${pad(date.getFullYear(), 4)}-${pad(date.getMonth() + 1, 2)}-${pad(date.getDate(), 2)}`;
}

// Today as the local calendar date, year-month-day: the day on the user's
// calendar, which the UTC date is not in the evening west of Greenwich or
// early in the morning east of it.
export function todayIso() {
  return localIsoDate(new Date());
}

// The browser language's primary subtag, lower-cased; "en" when none.
export function systemLanguageHint() {
  const lang = typeof navigator !== 'undefined' ? String(navigator.language || '') : '';
  const primary = lang.split('-')[0].trim().toLowerCase();
  return primary || 'en';
}

// The locale of a display-language value: the value itself, or the system
// hint for "auto" and empty.
export function localeOfLanguage(language) {
  const lang = String(language ?? '').trim().toLowerCase();
  return !lang || lang === 'auto' ? systemLanguageHint() : lang;
}

// The locale that dates, sorting and nation names follow.
export function displayLocale() {
  return localeOfLanguage(state.displayLanguage);
}

// An ISO date (year-month-day) written out with weekday and month in full,
// in the display locale; text that does not read as a date comes back as is.
export function longDate(iso, locale) {
  const text = String(iso ?? '');
  if (!/^\d{4}-\d{2}-\d{2}$/.test(text)) return text;
  const date = new Date(`${text}T12:00:00`);
  if (Number.isNaN(date.getTime())) return text;
  const options = { weekday: 'long', year: 'numeric', month: 'long', day: 'numeric' };
  try {
    return date.toLocaleDateString(locale || displayLocale(), options);
  } catch (_) {
    return date.toLocaleDateString('en', options);
  }
}

// Collator for names in the display locale: case and accents ignored.
export function nameCollator(locale) {
  try {
    return new Intl.Collator(locale || displayLocale(), { sensitivity: 'base' });
  } catch (_) {
    return new Intl.Collator('en', { sensitivity: 'base' });
  }
}
