// Calendar days of the week view, as local year-month-day texts, and the
// first day of the week. Days are numbered as Intl numbers them: 1 Monday
// ... 7 Sunday.

import { localIsoDate } from './format.js';

const ISO = /^(\d{4})-(\d{2})-(\d{2})$/;
const SLASHED = /^(\d{2})\/(\d{2})\/(\d{4})$/;

function validDay(y, m, d) {
  const date = new Date(y, m - 1, d, 12);
  return date.getFullYear() === y && date.getMonth() === m - 1 && date.getDate() === d ? date : null;
}

// A menu's date text read as the native side reads one: year-month-day,
// then day/month/year, then month/day/year; the local noon of that day, or
// null when it reads in none.
export function parseMenuDay(text) {
  const s = String(text ?? '').trim();
  let m = ISO.exec(s);
  if (m) return validDay(Number(m[1]), Number(m[2]), Number(m[3]));
  m = SLASHED.exec(s);
  if (!m) return null;
  return validDay(Number(m[3]), Number(m[2]), Number(m[1])) || validDay(Number(m[3]), Number(m[1]), Number(m[2]));
}

// The year-month-day text of a menu's date, or '' when it has none.
export function menuDay(menu) {
  const date = parseMenuDay(menu?.date);
  return date ? localIsoDate(date) : '';
}

export function addDays(iso, days) {
  const date = parseMenuDay(iso);
  date.setDate(date.getDate() + days);
  return localIsoDate(date);
}

// 1 (Monday) ... 7 (Sunday).
export function weekdayOf(iso) {
  const day = parseMenuDay(iso).getDay();
  return day === 0 ? 7 : day;
}

// The first day of the week that holds `iso`, for weeks starting on
// `firstDay`.
export function weekStartOf(iso, firstDay) {
  const back = (weekdayOf(iso) - firstDay + 7) % 7;
  return addDays(iso, -back);
}

// The first day of the week in the region of `locale`: the engine's week
// information where it has it, otherwise Monday.
export function regionFirstDay(locale) {
  try {
    const loc = new Intl.Locale(locale).maximize();
    const info = typeof loc.getWeekInfo === 'function' ? loc.getWeekInfo() : loc.weekInfo;
    const first = Number(info?.firstDay);
    if (Number.isInteger(first) && first >= 1 && first <= 7) return first;
  } catch (_) {
    // An engine without Intl.Locale or a locale it cannot read: Monday.
  }
  return 1;
}
