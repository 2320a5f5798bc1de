// The values a food cannot have (per 100 g): the same rule the native side
// applies when it saves a food, so the editor refuses them where they are
// typed instead of at OK. Pure: the eight values in, problems out.
//
// Each value is checked on its own first: not a finite number, negative,
// energy above MAX_KCAL, any other value above 100 g. Only when every value
// passes are the pairs and the sum looked at: saturated fat above fat,
// sugars above carbohydrate, and fat + protein + salt + the larger of
// carbohydrate and fibre above 100 g by more than MASS_TOLERANCE (fibre may
// be counted inside the carbohydrate or beside it).

import { NUTRIENTS } from './nutrients.js';

export const MAX_KCAL = 909;
export const MASS_TOLERANCE = 0.5;

// A problem: { kind, field, fields }. `kind` is the native code without its
// "food_" prefix; `field` the value it is about ('' for the sum); `fields`
// every value it involves.
function problem(kind, field, fields = [field]) {
  return { kind, field, fields };
}

// `values` maps each food record field (kcal, total_fat, ...) to a number;
// NaN or an infinity stands for a value that is not a finite number.
export function foodValueProblems(values) {
  const problems = [];
  for (const { field } of NUTRIENTS) {
    const v = Number(values?.[field] ?? 0);
    if (!Number.isFinite(v)) problems.push(problem('not_finite', field));
    else if (v < 0) problems.push(problem('negative', field));
    else if (field === 'kcal') {
      if (v > MAX_KCAL) problems.push(problem('energy_above_max', field));
    } else if (v > 100) problems.push(problem('above_100g', field));
  }
  // The pairs and the sum say nothing new about a value already refused.
  if (problems.length > 0) return problems;
  const v = (field) => Number(values?.[field] ?? 0);
  if (v('saturated_fat') > v('total_fat')) problems.push(problem('saturated_above_fat', 'saturated_fat'));
  if (v('sugars') > v('total_carbs')) problems.push(problem('sugars_above_carbs', 'sugars'));
  const larger = v('fibers') > v('total_carbs') ? 'fibers' : 'total_carbs';
  const sum = v('total_fat') + v('proteins') + v('salt') + Math.max(v('total_carbs'), v('fibers'));
  if (sum > 100 + MASS_TOLERANCE) {
    problems.push(problem('parts_above_100g', '', ['total_fat', larger, 'proteins', 'salt']));
  }
  return problems;
}
