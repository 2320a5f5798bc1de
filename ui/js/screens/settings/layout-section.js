// The Settings dialog's layout direction: a select of "Left to right" and
// "Follow the language", filled from the stored choice when the dialog
// opens, and stored (and applied) at OK when it changed. The options carry
// their catalog ids, so the dialog's preview shows them in the draft
// language like its other texts.

import { chosenLayoutDirection, LAYOUT_DIRECTIONS, saveLayoutDirection } from '../../layoutdirection.js';
import { t } from '../../text.js';

const el = (id) => document.getElementById(id);

function option(code, id, label) {
  const item = new Option(t(id, label), code);
  item.setAttribute('data-i18n', id);
  return item;
}

export function fillLayoutDirectionField() {
  const select = el('settingsLayoutDirection');
  if (!select) return;
  select.replaceChildren(...LAYOUT_DIRECTIONS.map(([code, id, label]) => option(code, id, label)));
  select.value = chosenLayoutDirection();
}

// Stores the chosen direction when it changed; answers whether it is stored.
export async function saveLayoutDirectionField() {
  const select = el('settingsLayoutDirection');
  if (!select || select.options.length === 0) return true;
  const choice = select.value;
  if (choice === chosenLayoutDirection()) return true;
  return saveLayoutDirection(choice);
}
