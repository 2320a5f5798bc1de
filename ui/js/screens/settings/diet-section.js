// The Settings dialog's diet: a select of the four diets, filled from the
// stored one when the dialog opens, and stored at OK when it changed. The
// options carry their catalog ids, so the dialog's preview shows them in
// the draft language like its other texts. The menu editor reads the diet
// at every render, so nothing else needs telling.

import { chosenDiet, DIETS, saveDiet } from '../../diet.js';
import { t } from '../../text.js';

const el = (id) => document.getElementById(id);

function option(code, id, label) {
  const item = new Option(t(id, label), code);
  item.setAttribute('data-i18n', id);
  return item;
}

export function fillDietField() {
  const select = el('settingsDiet');
  if (!select) return;
  select.replaceChildren(...DIETS.map(([code, id, label]) => option(code, id, label)));
  select.value = chosenDiet();
}

// Stores the chosen diet when it changed; answers whether it is stored.
export async function saveDietField() {
  const select = el('settingsDiet');
  if (!select || select.options.length === 0) return true;
  const diet = select.value;
  if (diet === chosenDiet()) return true;
  return saveDiet(diet);
}
