// The sentences the delete question of a food opens with when menus or
// recipes use it: who uses it, counted in the display language's forms, and
// what becomes of them (menus keep their copy of the food; a recipe is
// computed from its copy). Empty for a food nothing uses.

import { t, tFormat } from '../../text.js';
import { tCount } from '../../plural.js';

const count = (value) => {
  const n = Number(value);
  return Number.isFinite(n) && n > 0 ? Math.trunc(n) : 0;
};

const MENUS = { one: '{count} menu', other: '{count} menus' };
const RECIPES = { one: '{count} recipe', other: '{count} recipes' };
// The sentence about the recipes names no number, so it takes the noun's
// own number: one recipe, or several.
const RECIPES_KEEP = [
  ['confirm.foodUsage.recipeKeep', 'The recipe will be computed from its copy.'],
  ['confirm.foodUsage.recipesKeep', 'The recipes will be computed from their copies.'],
];
const BOTH_KEEP = [
  ['confirm.foodUsage.bothKeepRecipe', 'Menus keep their copy of it; the recipe will be computed from its copy.'],
  ['confirm.foodUsage.bothKeepRecipes', 'Menus keep their copy of it; the recipes will be computed from their copies.'],
];

// `usage`: get_food_usage's record, or anything else for "not known".
export function foodUsageText(name, usage) {
  const menus = count(usage?.menu_count);
  const recipes = count(usage?.recipe_count);
  if (menus === 0 && recipes === 0) return '';
  const menuWords = tCount('confirm.foodUsage.menus', menus, {}, MENUS);
  const recipeWords = tCount('confirm.foodUsage.recipes', recipes, {}, RECIPES);
  let uses = menus > 0 ? menuWords : recipeWords;
  if (menus > 0 && recipes > 0) {
    uses = tFormat('confirm.foodUsage.both', { menus: menuWords, recipes: recipeWords }, '{menus} and {recipes}');
  }
  const usedIn = tFormat('confirm.foodUsage.usedIn', { name, uses }, '{name} is used in {uses}.');
  const several = recipes === 1 ? 0 : 1;
  let keep;
  if (recipes === 0) keep = t('confirm.foodUsage.menusKeep', 'Menus keep their copy of it.');
  else if (menus === 0) keep = t(...RECIPES_KEEP[several]);
  else keep = t(...BOTH_KEEP[several]);
  return `${usedIn} ${keep}`;
}
