// Saved meals in the menu editor: a bar above the meal tabs with "Save meal
// as…", which keeps the shown meal's items under a name for its meal type,
// and "Add saved meal", which appends the items of a chosen saved meal to
// the shown meal as one step of the editor's history.
//
// attachSavedMeals({ onAdd(items) }) builds the bar once; onAdd gets the
// items as {food_id, grams} and adds them to the shown meal. The list of
// saved meals is read each time the editor opens and after each save.

import { state } from '../../state.js';
import { mealLabel, tFormat, tFormatNode } from '../../text.js';
import { setContent } from '../../isolate.js';
import { toastSuccess } from '../../toast.js';
import { loadSavedMeals, saveSavedMeal } from '../../actions/savedmeals.js';
import { make } from './make.js';

const MODAL = 'menuModal';
let meals = [];

const byId = (id) => document.getElementById(id);

const shownMealItems = () => (state.menuDraft?.meals?.[state.activeMealTab] || [])
  .map((item) => ({ food_id: String(item?.food_id ?? ''), grams: Number(item?.quantity) }));

// The saved meals of the shown meal's type first, then the others.
function fillChoices() {
  const select = byId('savedMealChoice');
  if (!select) return;
  const code = state.activeMealTab;
  const sorted = meals.filter((m) => m.meal_type === code).concat(meals.filter((m) => m.meal_type !== code));
  select.replaceChildren(...sorted.map((meal) => {
    const option = document.createElement('option');
    option.value = meal.name;
    option.textContent = meal.meal_type === code ? meal.name : `${meal.name} (${mealLabel(meal.meal_type)})`;
    return option;
  }));
  byId('btnAddSavedMeal').disabled = sorted.length === 0;
}

async function reload() {
  const answer = await loadSavedMeals();
  meals = answer.ok ? answer.value : [];
  fillChoices();
}

function showSaveForm(shown) {
  byId('savedMealSaveForm').hidden = !shown;
  byId('btnSaveMealAs').setAttribute('aria-expanded', String(shown));
  if (!shown) return;
  setContent(byId('savedMealType'), tFormatNode('savedMeal.type', { meal: mealLabel(state.activeMealTab) }, 'Meal type: {meal}'));
  const name = byId('savedMealName');
  name.value = '';
  name.focus();
}

async function saveShown() {
  const meal = { name: byId('savedMealName').value.trim(), meal_type: state.activeMealTab, items: shownMealItems() };
  const answer = await saveSavedMeal(meal, '');
  if (!answer.ok) return;
  showSaveForm(false);
  toastSuccess(tFormat('savedMeal.saved', { name: meal.name }, 'Saved meal “{name}” saved'));
  await reload();
}

function addChosen(onAdd) {
  const meal = meals.find((m) => m.name === byId('savedMealChoice').value);
  if (meal) onAdd(meal.items || []);
}

function buildBar(onAdd) {
  const bar = make('div', 'saved-meals-bar');
  bar.id = 'savedMealsBar';
  const saveAs = make('button', 'btn btn-sm btn-outline-secondary', 'savedMeal.saveAs', 'Save meal as…');
  saveAs.id = 'btnSaveMealAs';
  saveAs.setAttribute('aria-controls', 'savedMealSaveForm');
  saveAs.setAttribute('aria-expanded', 'false');
  saveAs.addEventListener('click', () => showSaveForm(byId('savedMealSaveForm').hidden));
  const choice = make('select', 'form-select form-select-sm saved-meal-choice');
  choice.id = 'savedMealChoice';
  const choiceLabel = make('label', 'visually-hidden', 'savedMeal.choose', 'Saved meal');
  choiceLabel.htmlFor = choice.id;
  const add = make('button', 'btn btn-sm btn-outline-primary', 'savedMeal.add', 'Add saved meal');
  add.id = 'btnAddSavedMeal';
  add.addEventListener('click', () => addChosen(onAdd));

  const form = make('div', 'saved-meal-save-form');
  form.id = 'savedMealSaveForm';
  form.hidden = true;
  const name = make('input', 'form-control form-control-sm');
  name.id = 'savedMealName';
  name.type = 'text';
  const nameLabel = make('label', 'form-label small mb-0', 'savedMeal.name', 'Name of the saved meal');
  nameLabel.htmlFor = name.id;
  name.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    saveShown();
  });
  const type = make('span', 'saved-meal-type small');
  type.id = 'savedMealType';
  const save = make('button', 'btn btn-sm btn-primary', 'savedMeal.save', 'Save');
  save.id = 'btnSavedMealSave';
  save.addEventListener('click', () => saveShown());
  const cancel = make('button', 'btn btn-sm btn-secondary', 'common.cancel', 'Cancel');
  cancel.addEventListener('click', () => showSaveForm(false));
  form.append(nameLabel, name, type, save, cancel);
  bar.append(saveAs, choiceLabel, choice, add, form);
  return bar;
}

export function attachSavedMeals({ onAdd }) {
  const tabs = byId('mealTabs');
  if (!tabs || byId('savedMealsBar')) return;
  tabs.before(buildBar(onAdd));
  const modal = byId(MODAL);
  modal?.addEventListener('shown.bs.modal', (event) => {
    if (event.target !== modal) return;
    showSaveForm(false);
    reload();
  });
  // The choices follow the shown meal.
  tabs.addEventListener('shown.bs.tab', () => fillChoices());
}
