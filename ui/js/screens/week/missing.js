// "What’s missing today": the panel under the week's columns for one day
// with a menu. It lists the foods suggest_foods proposes for that day (at
// most five), each with its grams and the energy and protein it brings, and
// an Add that writes the food with those grams into the meal picked (by
// default the first empty meal of the day's first menu, else dinner) through
// the menu save path. The toast of an Add offers Undo, which saves the menu
// back as it was before that Add, while nothing changed it since.
//
// openMissing(date, menuNames) shows the panel for `date`, whose menus are
// `menuNames` (the grid's order; Add writes to the first).
// syncMissing(groups) closes it once its day has no menu in the week shown.

import { suggestFoods } from '../../actions/planner.js';
import { loadMenu, saveMenu } from '../../actions/menus.js';
import { storedMenu, undoIfUnchanged } from '../../menuundo.js';
import { mealTypes } from '../../state.js';
import { fmtNum, longDate } from '../../format.js';
import { mealLabel, t, tFormat, tFormatNode } from '../../text.js';
import { foodDisplayName } from '../../foodname.js';
import { catalogFood } from '../../totals.js';
import { refreshData } from '../../refresh.js';
import { toastSuccess } from '../../toast.js';
import { addFood, draftFromMenu } from '../menus/draft.js';
import { button, labelled, node } from './plan-dom.js';

const PANEL = 'weekMissing';
const MEAL_SELECT = 'weekMissingMeal';
// An Undo must stay long enough to be reached.
const UNDO_LIFETIME_MS = 10000;
const FALLBACK_MEAL = 'mtDinner';

const view = { date: '', menuName: '', busy: false };

const byId = (id) => document.getElementById(id);

// The first meal of `menu` without items, in the meal list's order; dinner
// when every meal holds something.
export function firstEmptyMeal(menu) {
  const meals = menu?.meals || {};
  const codes = mealTypes();
  const empty = codes.find((code) => !Array.isArray(meals[code]) || meals[code].length === 0);
  return empty || (codes.includes(FALLBACK_MEAL) ? FALLBACK_MEAL : codes[codes.length - 1]);
}

function panel() {
  let root = byId(PANEL);
  if (root) return root;
  root = node('section', 'week-missing card p-3 mt-3');
  root.id = PANEL;
  root.setAttribute('aria-labelledby', 'weekMissingTitle');
  byId('weekGrid')?.after(root);
  return root;
}

export function closeMissing() {
  byId(PANEL)?.remove();
  view.date = '';
  view.menuName = '';
}

function setBusy(busy) {
  view.busy = busy;
  byId(PANEL)?.setAttribute('aria-busy', String(busy));
}

// "250 kcal · 8 g protein" for `grams` of food `food` (figures per 100 g).
function bringsText(food, grams) {
  const kcal = ((Number(food?.kcal) || 0) * grams) / 100;
  const protein = ((Number(food?.proteins) || 0) * grams) / 100;
  return tFormatNode('week.missing.brings', { kcal: fmtNum(kcal, 0), protein: fmtNum(protein, 1) }, '{kcal} kcal · {protein} g protein');
}

function mealPicker(selected) {
  const select = node('select', 'form-select form-select-sm w-auto');
  select.id = MEAL_SELECT;
  for (const code of mealTypes()) {
    const option = node('option', '', mealLabel(code));
    option.value = code;
    select.appendChild(option);
  }
  select.value = selected;
  const label = labelled('label', 'week.missing.meal', 'Add to', 'form-label small mb-0 me-2');
  label.htmlFor = MEAL_SELECT;
  const wrap = node('div', 'd-flex align-items-center mb-2');
  wrap.append(label, select);
  return wrap;
}

function itemRow(item) {
  const food = catalogFood(item.food_id);
  const name = food ? foodDisplayName(food) : String(item.food_id);
  const grams = Math.max(1, Math.round(Number(item.grams)));
  const row = node('li', 'missing-item list-group-item d-flex align-items-center gap-3');
  row.dataset.foodId = String(item.food_id);
  row.dataset.grams = String(grams);
  const add = button('week.missing.add', 'Add', 'btn-outline-primary missing-add ms-auto', () => addSuggestion(item.food_id, grams, name));
  add.setAttribute('aria-label', tFormat('week.missing.addLabel', { food: name }, 'Add {food}'));
  row.append(
    node('span', 'missing-item-name fw-semibold', name),
    node('span', 'missing-item-grams', `${fmtNum(grams, 0)} g`),
    node('span', 'missing-item-brings text-body-secondary', bringsText(food, grams)),
    add,
  );
  return row;
}

function draw(suggestions, meal) {
  const root = panel();
  const head = node('div', 'd-flex align-items-baseline gap-2 mb-2');
  const title = labelled('h3', 'week.missing.title', 'What’s missing today', 'missing-title fs-6 mb-0');
  title.id = 'weekMissingTitle';
  const close = node('button', 'btn-close ms-auto');
  close.type = 'button';
  close.setAttribute('aria-label', t('common.close', 'Close'));
  close.addEventListener('click', closeMissing);
  head.append(title, node('span', 'missing-date text-body-secondary', longDate(view.date)), close);
  const status = node('p', 'missing-status mb-2');
  status.setAttribute('role', 'status');
  root.replaceChildren(head, status);
  if (suggestions.length === 0) {
    status.textContent = t('week.missing.met', 'This day already meets its targets');
    return;
  }
  const list = node('ul', 'list-group missing-list');
  list.append(...suggestions.map(itemRow));
  root.append(mealPicker(meal), list);
}

// Asks for the day's suggestions and draws them; the day's first menu gives
// the default meal. A failure (already shown) closes the panel.
async function load() {
  const [menu, suggested] = await Promise.all([loadMenu(view.menuName), suggestFoods(view.date, {})]);
  if (!menu.ok || !suggested.ok) {
    closeMissing();
    return;
  }
  draw(suggested.value.slice(0, 5), firstEmptyMeal(menu.value));
}

// Runs `work` with the panel busy: Add is refused meanwhile and the page
// test waits for aria-busy="false".
async function whileBusy(work) {
  if (view.busy) return;
  setBusy(true);
  try {
    await work();
  } finally {
    setBusy(false);
  }
}

export function openMissing(date, menuNames) {
  if (!Array.isArray(menuNames) || menuNames.length === 0) {
    closeMissing();
    return Promise.resolve();
  }
  view.date = date;
  view.menuName = String(menuNames[0]);
  panel();
  return whileBusy(load);
}

export function syncMissing(groups) {
  if (view.date && !(groups.get(view.date)?.length > 0)) closeMissing();
}

async function restore(before, name, left, toastEl) {
  toastEl?.remove();
  await whileBusy(async () => {
    const undone = await undoIfUnchanged(name, left, async () => (await saveMenu(before, name, false)).ok);
    if (!undone) return;
    await refreshData();
    toastSuccess(t('week.missing.undone', 'Menu restored'));
    if (view.date) await load();
  });
}

function undoToast(text, before, name, left) {
  const toastEl = toastSuccess(text, UNDO_LIFETIME_MS);
  if (!toastEl) return;
  const undo = button('editor.undo', 'Undo', 'btn-link toast-action', () => restore(before, name, left, toastEl));
  toastEl.append(' ', undo);
}

// Writes `grams` of food `foodId` into the meal picked of the day's menu, as
// read now; then the lists and the suggestions are read again.
function addSuggestion(foodId, grams, name) {
  const code = byId(MEAL_SELECT)?.value || FALLBACK_MEAL;
  const menuName = view.menuName;
  return whileBusy(async () => {
    const loaded = await loadMenu(menuName);
    if (!loaded.ok) return;
    const before = draftFromMenu(loaded.value);
    const draft = draftFromMenu(loaded.value);
    if (!addFood(draft, code, foodId)) return;
    draft.meals[code][draft.meals[code].length - 1].quantity = grams;
    const saved = await saveMenu(draft, menuName, false);
    if (!saved.ok) return;
    await refreshData();
    const savedName = String(saved.value);
    undoToast(tFormat('week.missing.added', { food: name, meal: mealLabel(code) }, '{food} added to {meal}'), before, savedName,
      await storedMenu(savedName));
    if (view.date) await load();
  });
}
