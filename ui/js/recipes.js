// The recipes the page knows (from `get_recipes`) and the food portions it
// has asked for, kept beside the page state. A recipe is also a catalog food
// with the same id; `isRecipeId` tells the screens which foods to mark and
// to open in the recipe editor. Nothing here touches the DOM.

import { loadAllRecipes, loadPortions } from './actions/recipes.js';
import { runHook } from './screens/registry.js';

let recipes = [];
let loaded = false; // asked once at least (boot does not ask: see ensureRecipes)
let byId = new Map();
const portionCache = new Map(); // food id -> [{label, grams}]

export function setRecipes(list) {
  recipes = Array.isArray(list) ? list.filter((r) => r && typeof r === 'object') : [];
  byId = new Map(recipes.map((r) => [String(r.id ?? ''), r]));
  portionCache.clear(); // a recipe's serving follows its cooked weight
}

export const allRecipes = () => recipes.slice();
export const isRecipeId = (id) => byId.has(String(id ?? ''));
export const recipeById = (id) => byId.get(String(id ?? '')) || null;

// Loads the recipes; quiet: without them the page still plans with foods.
export async function loadRecipes() {
  const answer = await loadAllRecipes();
  setRecipes(answer.ok ? answer.value : []);
  loaded = loaded || answer.ok;
  return answer.ok;
}

export const recipesLoaded = () => loaded;

// Loads the recipes once: right after the window is shown (the boot keeps
// to its own calls; the home dashboard needs no recipe), or sooner when a
// screen needs them. The lists that mark recipes are drawn again only when
// there is a recipe to mark: without one they already look as they would.
export async function ensureRecipes() {
  if (loaded) return true;
  const ok = await loadRecipes();
  if (recipes.length > 0) {
    runHook('foods', 'renderTable');
    runHook('recipes', 'renderTable');
    runHook('picker', 'renderFoodList', { force: true });
  }
  return ok;
}

// The food's portions, asked once per food until they change.
export async function portionsFor(foodId) {
  const id = String(foodId ?? '').trim();
  if (!id) return [];
  if (portionCache.has(id)) return portionCache.get(id);
  const answer = await loadPortions(id);
  const list = answer.ok ? answer.value : [];
  portionCache.set(id, list);
  return list;
}

// The portions already asked for, or none (for synchronous renderings).
export const knownPortions = (foodId) => portionCache.get(String(foodId ?? '').trim()) || [];

export function forgetPortions(foodId) {
  portionCache.delete(String(foodId ?? '').trim());
}
