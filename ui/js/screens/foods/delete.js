// Deleting the selected food: asked by name, then `delete_food`, then the
// lists reloaded. A failure changes nothing.

import { state } from '../../state.js';
import { api, isErrorResult, native } from '../../api.js';
import { t, tFormat, translateApiError } from '../../text.js';
import { toastError, toastSuccess } from '../../toast.js';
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
  let result;
  try {
    result = await native.deleteFood(id);
  } catch (err) {
    console.warn('delete_food rejected:', err);
    return;
  }
  if (isErrorResult(result)) {
    toastError(translateApiError(result));
    return;
  }
  state.selectedFoodId = '';
  await refreshData();
  toastSuccess(t('toast.foodDeleted', 'Food deleted'));
}
