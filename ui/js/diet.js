// The user's diet (Settings): "any", "vegetarian", "vegetarian_fish" or
// "vegan", read once after the window is shown (`get_diet`) and stored by
// the Settings dialog (`save_diet`). The food picker marks the foods that do
// not fit it and the menu editor warns about them; nothing is refused.
//
// A food fits by its flags, as the native rule has it: a vegan food fits
// every diet, a vegetarian food the vegetarian diets, a vegetarian-with-fish
// food only that diet, and every food fits "any".

import { dietReadable, loadDiet as loadStoredDiet, saveDiet as storeDiet } from './actions/settings.js';
import { t } from './text.js';

export const DIETS = [
  ['any', 'settings.diet.any', 'Any'],
  ['vegetarian', 'settings.diet.vegetarian', 'Vegetarian'],
  ['vegetarian_fish', 'settings.diet.vegetarianFish', 'Vegetarian with fish'],
  ['vegan', 'settings.diet.vegan', 'Vegan'],
];
const CODES = DIETS.map(([code]) => code);

let chosen = 'any';

export const isDiet = (value) => typeof value === 'string' && CODES.includes(value);

export function chosenDiet() {
  return chosen;
}

// The diet's name in the display language.
export function dietLabel(diet = chosen) {
  const row = DIETS.find(([code]) => code === diet) || DIETS[0];
  return t(row[1], row[2]);
}

export function fitsDiet(food, diet = chosen) {
  if (!food) return true;
  switch (diet) {
    case 'vegan': return !!food.vegan;
    case 'vegetarian': return !!food.vegan || !!food.vegetarian;
    case 'vegetarian_fish': return !!food.vegan || !!food.vegetarian || !!food.vegetarian_fish;
    default: return true;
  }
}

// Reads the stored diet; quiet, "any" when it cannot be read.
export async function loadDiet() {
  if (!dietReadable()) return chosen;
  const answer = await loadStoredDiet(isDiet);
  if (answer.ok) chosen = answer.value;
  return chosen;
}

// Stores a new diet; answers whether it was stored (a failure is shown).
export async function saveDiet(diet) {
  if (diet === chosen) return true;
  const answer = await storeDiet(diet);
  if (!answer.ok) return false;
  chosen = diet;
  return true;
}
