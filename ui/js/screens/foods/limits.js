// The food editor's refusal of values a food cannot have (foodlimits.js):
// each number field with a problem is marked invalid (Bootstrap's
// is-invalid, aria-invalid) and shows its message under it; the sum of the
// values has one message under the fields, and marks every field it adds
// up. Drawn again at every input; the editor does not save while a problem
// is shown.

import { nutrientLabel, tFormat } from '../../text.js';
import { NUTRIENTS } from '../../nutrients.js';
import { foodValueProblems, MAX_KCAL } from '../../foodlimits.js';

const el = (id) => document.getElementById(id);
const PARTS_FEEDBACK = 'foodPartsFeedback';

// The native side's texts for the same problems, in the catalog.
const FALLBACKS = {
  not_finite: '{field} is not a finite number',
  negative: '{field} cannot be negative',
  above_100g: '{field} cannot be more than 100 g per 100 g',
  parts_above_100g: 'Fat, carbohydrate, protein, fibre and salt together cannot be more than 100 g per 100 g',
  energy_above_max: 'Energy cannot be more than {limit} kcal per 100 g',
  saturated_above_fat: 'Saturated fat cannot be more than total fat',
  sugars_above_carbs: 'Sugars cannot be more than total carbohydrate',
};

export function problemText(p) {
  return tFormat(`error.food_${p.kind}`, { field: nutrientLabel(p.field), limit: MAX_KCAL }, FALLBACKS[p.kind] ?? p.kind);
}

// A number field's value: NaN when the field holds what is not a finite
// number (the browser reports text it cannot read as bad input and an empty
// value); an empty field reads 0, as the saved record has it.
function fieldValue(control) {
  const input = el(control);
  if (!input) return 0;
  if (input.validity && input.validity.badInput) return NaN;
  const text = String(input.value ?? '').trim();
  if (text === '') return 0;
  const n = parseFloat(text);
  return Number.isNaN(n) ? 0 : n;
}

export function currentProblems() {
  const values = {};
  for (const { field, control } of NUTRIENTS) values[field] = fieldValue(control);
  return foodValueProblems(values);
}

function mark(input, invalid, describedBy) {
  input.classList.toggle('is-invalid', invalid);
  if (invalid) input.setAttribute('aria-invalid', 'true');
  else input.removeAttribute('aria-invalid');
  input.setAttribute('aria-describedby', describedBy);
}

// Draws the problems of the values in the form now; answers them.
export function renderValueProblems() {
  const problems = currentProblems();
  const parts = problems.find((p) => p.kind === 'parts_above_100g');
  for (const { field, control } of NUTRIENTS) {
    const input = el(control);
    const feedback = el(`${control}Feedback`);
    if (!input) continue;
    const own = problems.find((p) => p.field === field);
    const inSum = !!parts && parts.fields.includes(field);
    if (feedback) feedback.textContent = own ? problemText(own) : '';
    const described = [`${control}Feedback`, ...(inSum ? [PARTS_FEEDBACK] : [])].join(' ');
    mark(input, !!own || inSum, described);
  }
  const sum = el(PARTS_FEEDBACK);
  if (sum) {
    sum.textContent = parts ? problemText(parts) : '';
    sum.hidden = !parts;
  }
  return problems;
}

// The first field with a problem, to take the focus when OK is refused.
export function firstInvalidControl() {
  return NUTRIENTS.map((n) => el(n.control)).find((input) => input && input.classList.contains('is-invalid')) || null;
}

export function attachValueProblems() {
  const form = el('foodModal');
  const redraw = () => renderValueProblems();
  form?.addEventListener('input', redraw);
  form?.addEventListener('change', redraw);
}
