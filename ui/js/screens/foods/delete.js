// Deleting the selected food: asked by name, then `delete_food`, then the
// lists reloaded. A failure (also a file the native side could not remove)
// is shown and changes nothing: the food stays selected and listed.

import { selectFood, state } from '../../state.js';
import { api, native } from '../../api.js';
import { runCall } from '../../calls.js';
import { t, tFormat } from '../../text.js';
import { toastSuccess } from '../../toast.js';
import { showConfirm } from '../../confirm.js';
import { refreshData } from '../../refresh.js';
import { foodDisplayName } from './names.js';

// The name the question shows: the display name, else the id.
function nameForQuestion(id) {
  const food = state.foods.find((f) => f && String(f.id ?? '') === id);
  return (food && foodDisplayName(food)) || id;
}

export async function deleteSelectedFood() {
  const id = String(state.selectedFoodId ?? '');
  if (!id) return;
  const question = tFormat('confirm.deleteFoodNamed', { name: nameForQuestion(id) }, 'Delete food "{name}"?');
  if (!(await showConfirm(question))) return;
  if (!api()) return;
  const answer = await runCall('delete_food', () => native.deleteFood(id));
  if (!answer.ok) return;
  selectFood('');
  await refreshData();
  toastSuccess(t('toast.foodDeleted', 'Food deleted'));
}
