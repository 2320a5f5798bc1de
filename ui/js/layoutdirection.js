// The page's layout direction (Settings): "ltr", left to right whatever the
// language (the default), or "language", the display language's own
// direction. Read once after the window is shown (`get_layout_direction`)
// and stored by the Settings dialog (`save_layout_direction`).
//
// Applying it sets the document's `dir` and swaps Bootstrap's style sheet
// for its mirrored build when the page is right to left; the program's own
// style sheets use logical properties, so they mirror with `dir`. It is
// applied again whenever the strings are (a change of language), so a
// change shows at once.

import {
  layoutDirectionReadable, loadLayoutDirection as loadStored, saveLayoutDirection as store,
} from './actions/settings.js';
import { catalogIsRightToLeft } from './isolate.js';

export const LAYOUT_DIRECTIONS = [
  ['ltr', 'settings.layoutDirection.ltr', 'Left to right'],
  ['language', 'settings.layoutDirection.language', 'Follow the language'],
];
const CODES = LAYOUT_DIRECTIONS.map(([code]) => code);
const BOOTSTRAP_LTR = './vendor/bootstrap/css/bootstrap.min.css';
const BOOTSTRAP_RTL = './vendor/bootstrap/css/bootstrap.rtl.min.css';

let chosen = 'ltr';

export const isLayoutDirection = (value) => typeof value === 'string' && CODES.includes(value);

export function chosenLayoutDirection() {
  return chosen;
}

// "rtl" when the choice follows the language and the catalog shown is of a
// right-to-left language, else "ltr".
export function pageDirection(choice = chosen) {
  return choice === 'language' && catalogIsRightToLeft() ? 'rtl' : 'ltr';
}

// Sets the document's direction and the Bootstrap sheet that goes with it.
export function applyLayoutDirection() {
  const dir = pageDirection();
  const root = document.documentElement;
  if (root.getAttribute('dir') !== dir) root.setAttribute('dir', dir);
  const sheet = document.getElementById('bootstrapStyles');
  const href = dir === 'rtl' ? BOOTSTRAP_RTL : BOOTSTRAP_LTR;
  if (sheet && sheet.getAttribute('href') !== href) sheet.setAttribute('href', href);
}

// Reads the stored choice and applies it; quiet, left to right when it
// cannot be read.
export async function loadLayoutDirection() {
  if (layoutDirectionReadable()) {
    const answer = await loadStored(isLayoutDirection);
    if (answer.ok) chosen = answer.value;
  }
  applyLayoutDirection();
  return chosen;
}

// Stores and applies a new choice; answers whether it was stored (a
// failure is shown).
export async function saveLayoutDirection(choice) {
  if (choice === chosen) return true;
  const answer = await store(choice);
  if (!answer.ok) return false;
  chosen = choice;
  applyLayoutDirection();
  return true;
}
