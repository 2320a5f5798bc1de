// Deleting the selected food: asked by name (a food in use says first what
// uses it), then `delete_food`, then the lists reloaded. A failure (also a file the native side could not remove)
// is shown and changes nothing: the food stays selected and listed.

import { selectFood, state } from '../../state.js';
import { deleteFood, foodUsage, foodsReachable } from '../../actions/foods.js';
import { deleteRecipe } from '../../actions/recipes.js';
import { t, tFormat } from '../../text.js';
import { toastSuccess } from '../../toast.js';
import { showConfirm } from '../../confirm.js';
import { refreshData } from '../../refresh.js';
import { foodDisplayName } from './names.js';
import { foodUsageText } from './usage.js';
import { isRecipeId } from '../../recipes.js';

// The name the question shows: the display name, else the id.
function nameForQuestion(id) {
  const food = state.foods.find((f) => f && String(f.id ?? '') === id);
  return (food && foodDisplayName(food)) || id;
}

export async function deleteSelectedFood() {
  const id = String(state.selectedFoodId ?? '');
  if (!id) return;
  // A recipe's food goes with its recipe: deleting the food alone would
  // leave a recipe that writes it back at its next save.
  const recipe = isRecipeId(id);
  const name = nameForQuestion(id);
  let question = recipe
    ? tFormat('confirm.deleteRecipeNamed', { name }, 'Delete recipe "{name}"?')
    : tFormat('confirm.deleteFoodNamed', { name }, 'Delete food "{name}"?');
  if (!recipe && foodsReachable()) {
    const usage = await foodUsage(id);
    const uses = usage.ok ? foodUsageText(name, usage.value) : '';
    if (uses) question = `${uses} ${question}`;
  }
  if (!(await showConfirm(question))) return;
  if (!foodsReachable()) return;
  const answer = recipe ? await deleteRecipe(id) : await deleteFood(id);
  if (!answer.ok) return;
  selectFood('');
  await refreshData();
  toastSuccess(recipe ? t('toast.recipeDeleted', 'Recipe deleted') : t('toast.foodDeleted', 'Food deleted'));
}
