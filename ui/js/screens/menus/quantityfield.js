// The menu editor's quantity fields: what a typed quantity comes to, said
// where it was typed.
//
// A quantity that cannot be taken (no number, not above 0, a portion the
// food lacks) is refused beside its field: the field keeps the typed text,
// marked invalid, until a quantity is taken or Escape puts the old value
// back. A quantity above LARGE_QUANTITY_GRAMS is taken only once the user
// confirms it; declining puts the old value back. The draft changes only
// through the `take` callback the editor passes.

import { t, tFormat, tFormatNode } from '../../text.js';
import { setContent } from '../../isolate.js';
import { showConfirm } from '../../confirm.js';
import { portionsFor } from '../../recipes.js';
import { namesPortion, quantityLabel } from '../../quantity.js';
import { LARGE_QUANTITY_GRAMS, checkQuantityText, portionList } from '../../quantitycheck.js';
import { fmtNum } from '../../format.js';

const REFUSED = 'input.table-inline-input[aria-invalid="true"]';

function messageFor(check, portions) {
  if (check.reason === 'positive') return t('menu.qty.notPositive', 'The quantity must be above 0 g.');
  if (check.reason === 'portion') {
    const list = portionList(portions);
    return list
      ? tFormatNode('menu.qty.unknownPortion', { portion: check.word, portions: list }, 'This food has no portion "{portion}". Its portions: {portions}.')
      : tFormatNode('menu.qty.noPortions', { portion: check.word }, 'This food has no portion "{portion}" and no named portions: type grams.');
  }
  return t('menu.qty.notNumber', 'Not a number: type grams (150) or a portion (2 slice).');
}

function errorIdOf(input) {
  return `meal-qty-error-${input.dataset.meal}-${input.dataset.index}`;
}

function showRefusal(input, message) {
  input.classList.add('is-invalid');
  input.setAttribute('aria-invalid', 'true');
  const id = errorIdOf(input);
  let note = input.parentElement?.querySelector('.meal-qty-error');
  if (!note) {
    note = document.createElement('div');
    note.className = 'invalid-feedback d-block meal-qty-error';
    input.parentElement?.appendChild(note);
  }
  note.id = id;
  setContent(note, message);
  input.setAttribute('aria-describedby', id);
}

// Typed text not taken yet keeps the field's own undo (keyboard.js);
// the mark goes when the field's change is handled.
export function markTyping(input, typing) {
  if (typing) input.dataset.typing = '';
  else delete input.dataset.typing;
}

export function clearRefusal(input) {
  input.classList.remove('is-invalid');
  input.removeAttribute('aria-invalid');
  input.removeAttribute('aria-describedby');
  input.parentElement?.querySelector('.meal-qty-error')?.remove();
}

// Whether `input` shows a refused quantity (its typed text is kept).
export const isRefused = (input) => !!input?.matches?.(REFUSED);

// Escape in the editor: every refused field gets its old value back.
// Answers whether there was one (the Escape is then used up).
export function restoreRefused(root, oldValueOf) {
  const refused = root ? [...root.querySelectorAll(REFUSED)] : [];
  for (const input of refused) {
    input.value = oldValueOf(input);
    delete input.dataset.typing;
    clearRefusal(input);
  }
  return refused.length > 0;
}

// Takes `text` typed into `input` for `item`. `isCurrent()` answers whether
// the item is still at the field's place once the portions or the answer of
// the question arrive; `take(parsed, label)` changes the draft.
export async function takeTypedQuantity({ item, text, input, foodName, isCurrent, take }) {
  delete input.dataset.typing;
  const portions = namesPortion(text) ? await portionsFor(item.food_id) : [];
  if (!isCurrent()) return;
  const check = checkQuantityText(text, portions);
  if (!check.ok) {
    showRefusal(input, messageFor(check, portions));
    return;
  }
  const { parsed } = check;
  if (parsed.grams > LARGE_QUANTITY_GRAMS) {
    const ok = await showConfirm(
      tFormat('menu.qty.large', { grams: fmtNum(parsed.grams, 0), kg: fmtNum(parsed.grams / 1000, 1), food: foodName },
        'Use {grams} g ({kg} kg) of {food}?'),
      t('menu.qty.largeTitle', 'Large quantity'),
      t('menu.qty.largeOk', 'Use this quantity'),
    );
    if (!isCurrent()) return;
    if (!ok) {
      input.value = String(item.quantity ?? '');
      clearRefusal(input);
      return;
    }
  }
  clearRefusal(input);
  take(parsed, parsed.label ? quantityLabel(parsed) : '');
}
