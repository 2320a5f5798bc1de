// The food editor's portions field: one portion per line, a label and its
// grams ("slice 30"). The lines are kept beside the food (`save_portions`),
// never in the food record, so the food file keeps its form.

import { native } from '../../api.js';
import { runCall } from '../../calls.js';
import { forgetPortions, portionsFor } from '../../recipes.js';
import { fmtNum } from '../../format.js';

const field = () => document.getElementById('foodPortions');
let loadedText = '';
let loading = 0;

function textOf(portions) {
  return (portions ?? [])
    .filter((p) => String(p?.label ?? '').trim() && p.label !== 'serving')
    .map((p) => `${String(p.label).trim()} ${fmtNum(Number(p.grams), Number.isInteger(Number(p.grams)) ? 0 : 1)}`)
    .join('\n');
}

// "slice 30" -> {label: "slice", grams: 30}; a line without a number keeps
// grams 0, which the native side refuses with its own message.
export function portionsFromText(text) {
  return String(text ?? '').split('\n').map((line) => line.trim()).filter(Boolean).map((line) => {
    const match = line.match(/^(.*?)\s+(\d+(?:[.,]\d+)?)\s*g?$/u);
    return match ? { label: match[1].trim(), grams: Number(match[2].replace(',', '.')) } : { label: line, grams: 0 };
  });
}

// Fills the field for the food being opened (empty for a new food).
export async function fillPortions(foodId) {
  const box = field();
  const ticket = ++loading;
  loadedText = '';
  if (box) box.value = '';
  if (!foodId) return;
  forgetPortions(foodId);
  const portions = await portionsFor(foodId);
  if (ticket !== loading || !box) return;
  loadedText = textOf(portions);
  box.value = loadedText;
}

export function portionsChanged() {
  const box = field();
  return !!box && box.value.trim() !== loadedText.trim();
}

// Saves the typed portions for the saved food; answers whether they were
// taken (a refusal is shown through runCall).
export async function savePortionsOf(foodId) {
  const box = field();
  if (!box || !portionsChanged()) return true;
  const answer = await runCall('save_portions', () => native.savePortions(foodId, portionsFromText(box.value)));
  if (answer.ok) {
    loadedText = box.value;
    forgetPortions(foodId);
  }
  return answer.ok;
}
