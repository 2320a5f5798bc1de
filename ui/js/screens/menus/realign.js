// Realigning a draft's food copies with the catalog, in the page. A copy is
// replaced only when it really differs from the catalog food of its id, as
// told by a signature of the catalog's own fields: keys the native side adds
// for the page (such as display_name) never count as a difference.

import { NAME_SLOTS } from '../../state.js';
import { catalogFood } from '../../totals.js';
import { NUTRIENT_FIELDS } from '../../nutrients.js';
import { deepCopy, pruneFoods } from './draft.js';

const FLAG_FIELDS = ['validated', 'vegan', 'vegetarian', 'vegetarian_fish'];

const text = (value) => (value == null ? '' : String(value));

function number(value) {
  const n = Number(value);
  return Number.isNaN(n) ? 0 : n;
}

// The comparable form of a food record, as JSON text.
export function foodSignature(food) {
  const f = food || {};
  const dq = number(f.default_quantity);
  const codes = Array.isArray(f.nation_codes)
    ? f.nation_codes.map(text).filter((c) => c.trim() !== '').sort()
    : [];
  return JSON.stringify([
    text(f.id),
    NAME_SLOTS.map((slot) => text(f[`name_${slot}`])),
    text(f.brand),
    NUTRIENT_FIELDS.map((field) => number(f[field])),
    FLAG_FIELDS.map((field) => f[field] === true),
    dq === 0 ? 100 : dq,
    text(f.notes),
    codes,
  ]);
}

// Replaces every copy that differs from its catalog food by a fresh copy;
// copies without a catalog food stay. Answers { updated, missing }.
export function realignDraft(draft) {
  let updated = 0;
  let missing = 0;
  draft.foods = (draft.foods || []).map((copy) => {
    const food = catalogFood(copy?.id);
    if (!food) {
      missing += 1;
      return copy;
    }
    if (foodSignature(copy) === foodSignature(food)) return copy;
    updated += 1;
    return deepCopy(food);
  });
  pruneFoods(draft);
  return { updated, missing };
}
