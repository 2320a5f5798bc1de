// The look's one call: storing the look the user chose in the navbar.

import { hasCall, native } from '../api.js';
import { runCall } from '../calls.js';

// Stores `look`; a refusal is shown (see calls.js). Without the call
// nothing is stored, silently. Answers runCall's { ok, value }, or null
// when there was no call to make.
export async function saveLook(look) {
  if (!hasCall('set_look_and_feel')) return null;
  return runCall('set_look_and_feel', () => native.setLookAndFeel(look));
}
