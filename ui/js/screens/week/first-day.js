// The first day of the week the week view uses: the user's choice from
// Settings (`get_week_first_day`: 1 Monday ... 7 Sunday, 0 automatic), or,
// when automatic, the display language's region.

import { hasCall, native } from '../../api.js';
import { runCall } from '../../calls.js';
import { displayLocale } from '../../format.js';
import { regionFirstDay } from './dates.js';

let chosen = 0;
let loaded = false;

const isDayNumber = (v) => Number.isInteger(v) && v >= 0 && v <= 7;

// Reads the stored choice once; quiet, automatic when it cannot be read.
export async function loadWeekFirstDay() {
  if (loaded || !hasCall('get_week_first_day')) return chosen;
  const answer = await runCall('get_week_first_day', native.getWeekFirstDay, { accepts: isDayNumber, quiet: true });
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
  const answer = await runCall('save_week_first_day', () => native.saveWeekFirstDay(day));
  if (!answer.ok) return false;
  chosen = day;
  loaded = true;
  return true;
}

// The day weeks start on now.
export function weekFirstDay() {
  return chosen || regionFirstDay(displayLocale());
}
