// The food editor's portions field: one portion per line, a label and its
// grams ("slice 30"). The lines are kept beside the food (`save_portions`),
// never in the food record, so the food file keeps its form.

import { savePortions } from '../../actions/foods.js';
import { forgetPortions, portionsFor } from '../../recipes.js';

const field = () => document.getElementById('foodPortions');
let loadedText = '';
let loading = 0;

function textOf(portions) {
  return (portions ?? [])
    .filter((p) => String(p?.label ?? '').trim() && p.label !== 'serving')
    .map((p) => `${String(p.label).trim()} ${Number(p.grams)}`)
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

// Prepares the field for the food being opened (empty for a new food). A
// saved food's portions are asked for when the field first takes the focus,
// so opening the editor costs no call.
let foodId = '';
let loaded = true;
let listening = false;

async function loadOnFocus() {
  const box = field();
  if (loaded || !box) return;
  const ticket = ++loading;
  box.readOnly = true;
  forgetPortions(foodId);
  const portions = await portionsFor(foodId);
  if (ticket !== loading) return;
  loadedText = textOf(portions);
  box.value = loadedText;
  box.readOnly = false;
  loaded = true;
}

export function fillPortions(id) {
  const box = field();
  ++loading;
  foodId = String(id ?? '');
  loaded = !foodId;
  loadedText = '';
  if (!box) return;
  box.value = '';
  box.readOnly = false;
  if (!listening) {
    box.addEventListener('focus', () => loadOnFocus());
    listening = true;
  }
}

export function portionsChanged() {
  const box = field();
  return loaded && !!box && box.value.trim() !== loadedText.trim();
}

// Saves the typed portions for the saved food; answers whether they were
// taken (a refusal is shown through runCall).
export async function savePortionsOf(foodId) {
  const box = field();
  if (!box || !portionsChanged()) return true;
  const answer = await savePortions(foodId, portionsFromText(box.value));
  if (answer.ok) {
    loadedText = box.value;
    forgetPortions(foodId);
  }
  return answer.ok;
}
