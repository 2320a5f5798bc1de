// The menu editor's warnings above the meals, drawn at every render of the
// draft: foods of nations outside the working nations, and foods that do
// not fit the diet chosen in Settings. They warn; the menu saves as it is.

import { tFormat } from '../../text.js';
import { tCount } from '../../plural.js';
import { nameCollator } from '../../format.js';
import { chosenDiet, dietLabel, fitsDiet } from '../../diet.js';
import { draftFoodNames, outsideNationNames } from './draft.js';

const el = (id) => document.getElementById(id);

function show(box, text) {
  if (!box) return;
  box.textContent = text;
  box.hidden = text === '';
}

const quoted = (names) => names.map((n) => `"${n}"`).join(', ');

function nationText(draft) {
  const names = outsideNationNames(draft, nameCollator());
  if (names.length === 0) return '';
  const foods = quoted(names);
  return names.length === 1
    ? tFormat('menu.warning.single', { foods }, 'This menu includes {foods}, which belongs to a nation not included in your current settings.')
    : tCount('menu.warning.multi', names.length, { foods },
      { other: 'This menu includes {count} foods from nations not included in your current settings: {foods}.' });
}

function dietText(draft) {
  const diet = chosenDiet();
  if (diet === 'any') return '';
  const names = draftFoodNames(draft, nameCollator(), (food) => !fitsDiet(food, diet));
  if (names.length === 0) return '';
  const vars = { foods: quoted(names), diet: dietLabel(diet) };
  return names.length === 1
    ? tFormat('menu.dietWarning.single', vars, 'This menu includes {foods}, which does not fit your diet ({diet}).')
    : tCount('menu.dietWarning.multi', names.length, vars,
      { other: 'This menu includes {count} foods that do not fit your diet ({diet}): {foods}.' });
}

export function renderWarnings(draft) {
  show(el('menuNationWarning'), nationText(draft));
  show(el('menuDietWarning'), dietText(draft));
}
