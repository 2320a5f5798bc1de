// The menu editor's warnings above the meals, drawn at every render of the
// draft: foods of nations outside the working nations, and foods that do
// not fit the diet chosen in Settings. They warn; the menu saves as it is.

import { tFormatNode } from '../../text.js';
import { tCountNode } from '../../plural.js';
import { setContent } from '../../isolate.js';
import { nameCollator } from '../../format.js';
import { chosenDiet, dietLabel, fitsDiet } from '../../diet.js';
import { draftFoodNames, outsideNationNames } from './draft.js';

const el = (id) => document.getElementById(id);

// `content`: '' for no warning, else the nodes of the filled sentence.
function show(box, content) {
  if (!box) return;
  setContent(box, content);
  box.hidden = content === '';
}

// The names in quotes, comma-separated, each in its own <bdi> so a name in
// another script keeps its order inside the list.
function quoted(names) {
  const list = document.createDocumentFragment();
  names.forEach((name, i) => {
    const bdi = document.createElement('bdi');
    bdi.textContent = name;
    list.append(i > 0 ? ', "' : '"', bdi, '"');
  });
  return list;
}

function nationText(draft) {
  const names = outsideNationNames(draft, nameCollator());
  if (names.length === 0) return '';
  const foods = quoted(names);
  return names.length === 1
    ? tFormatNode('menu.warning.single', { foods }, 'This menu includes {foods}, which belongs to a nation not included in your current settings.')
    : tCountNode('menu.warning.multi', names.length, { foods },
      { other: 'This menu includes {count} foods from nations not included in your current settings: {foods}.' });
}

function dietText(draft) {
  const diet = chosenDiet();
  if (diet === 'any') return '';
  const names = draftFoodNames(draft, nameCollator(), (food) => !fitsDiet(food, diet));
  if (names.length === 0) return '';
  const vars = { foods: quoted(names), diet: dietLabel(diet) };
  return names.length === 1
    ? tFormatNode('menu.dietWarning.single', vars, 'This menu includes {foods}, which does not fit your diet ({diet}).')
    : tCountNode('menu.dietWarning.multi', names.length, vars,
      { other: 'This menu includes {count} foods that do not fit your diet ({diet}): {foods}.' });
}

export function renderWarnings(draft) {
  show(el('menuNationWarning'), nationText(draft));
  show(el('menuDietWarning'), dietText(draft));
}
