// The recent lists' one call: storing both lists in the settings file.

import { hasCall, native } from '../api.js';
import { runCall } from '../calls.js';

// Stores `foodIds` and `menuNames`. Quiet on purpose: the user did not ask
// for this save, so a failure is only logged. Answers runCall's
// { ok, value }, or null when there is no call to make.
export async function storeRecentLists(foodIds, menuNames) {
  if (!hasCall('save_recent_lists')) return null;
  return runCall('save_recent_lists', () => native.saveRecentLists(foodIds, menuNames), { quiet: true });
}
