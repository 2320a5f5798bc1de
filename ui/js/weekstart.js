// The first day of the week the week view uses: the user's choice from
// Settings (`get_week_first_day`: 1 Monday ... 7 Sunday, 0 automatic), or,
// when automatic, the display language's region.

import { loadWeekFirstDay as loadStoredFirstDay, saveWeekFirstDay as storeFirstDay, weekFirstDayReadable } from './actions/settings.js';
import { displayLocale } from './format.js';
import { regionFirstDay } from './weekdates.js';

let chosen = 0;
let loaded = false;

const isDayNumber = (v) => Number.isInteger(v) && v >= 0 && v <= 7;

// Reads the stored choice once; quiet, automatic when it cannot be read.
export async function loadWeekFirstDay() {
  if (loaded || !weekFirstDayReadable()) return chosen;
  const answer = await loadStoredFirstDay(isDayNumber);
  if (answer.ok) chosen = answer.value;
  loaded = true;
  return chosen;
}

export function chosenWeekFirstDay() {
  return chosen;
}

// Stores a new choice; answers whether it was stored.
export async function saveWeekFirstDay(day) {
  if (day === chosen && loaded) return true;
  const answer = await storeFirstDay(day);
  if (!answer.ok) return false;
  chosen = day;
  loaded = true;
  return true;
}

// The day weeks start on now.
export function weekFirstDay() {
  return chosen || regionFirstDay(displayLocale());
}
