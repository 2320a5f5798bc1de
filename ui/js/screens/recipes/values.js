// The figures of a recipe draft, as the native side computes them when the
// recipe is saved: each value per 100 g is the sum over the ingredients of
// value x grams / 100, divided by (weight / 100), the weight being the
// cooked weight when one is given, else the sum of the ingredients' grams.
// Pure: `foodOf(id)` gives an ingredient's food record or null.

import { NUTRIENTS } from '../../nutrients.js';

export function rawWeight(draft) {
  return (draft?.ingredients ?? []).reduce((sum, ing) => sum + (Number(ing.grams) > 0 ? Number(ing.grams) : 0), 0);
}

export function effectiveWeight(draft) {
  const cooked = Number(draft?.cooked_weight);
  return cooked > 0 ? cooked : rawWeight(draft);
}

// { per100: {field: value}, perServing: {field: value}, servingGrams }.
export function recipeFigures(draft, foodOf) {
  const weight = effectiveWeight(draft);
  const servings = Math.max(1, Math.trunc(Number(draft?.servings)) || 1);
  const per100 = {};
  const perServing = {};
  for (const { field } of NUTRIENTS) {
    let sum = 0;
    for (const ing of draft?.ingredients ?? []) {
      const food = foodOf(ing.food_id);
      const v = Number(food?.[field]);
      const g = Number(ing.grams);
      if (food && Number.isFinite(v) && g > 0) sum += (v * g) / 100;
    }
    per100[field] = weight > 0 ? sum / (weight / 100) : 0;
    perServing[field] = sum / servings;
  }
  return { per100, perServing, servingGrams: weight / servings };
}
