// "Copy to…" on a meal of the menu editor: the meal's items, as the draft
// holds them now, are added to a meal of another menu, chosen either as a
// saved menu or as a day of the week. A day takes the menu the week view
// shows first on it (menus of one day sorted by name); a day without a
// menu gets a new one, as "+ New menu" on that day would make it, under the
// first free default name. The target meal type is the copied one's unless
// the user picks another. The target keeps its own items.
//
// A copy into another menu is saved at once (get_menu, then save_menu) and
// its toast offers Undo, which saves that menu back as it was read, or
// deletes the menu the copy made, while nothing changed it since. A copy
// into the menu open in the editor changes the draft instead, as one step
// of the editor's own undo.
//
// attachCopyMeal({ onCopyHere(code, items) }) wires the meal panes' buttons
// and builds the form once; onCopyHere appends items to the draft's meal.

import { mealTypes, state } from '../../state.js';
import { deleteMenu, loadMenu, saveMenu } from '../../actions/menus.js';
import { mealLabel, t, tFormat } from '../../text.js';
import { longDate, todayIso } from '../../format.js';
import { toastSuccess } from '../../toast.js';
import { refreshData } from '../../refresh.js';
import { menuDay } from '../../weekdates.js';
import { appendItems, deepCopy, draftFromMenu, newDraft } from './draft.js';
import { freeMenuName } from './savename.js';
import { storedMenu, undoIfUnchanged } from '../../menuundo.js';
import { make } from './make.js';

const FORM = 'copyMealForm';
// An Undo must stay long enough to be reached.
const UNDO_LIFETIME_MS = 10000;

const view = { meal: '', busy: false };
const byId = (id) => document.getElementById(id);
const nameKey = (name) => String(name ?? '').trim().toLowerCase();

// The saved menu the editor has open, by its saved name; '' for a new menu.
const openMenuName = () => (state.menuIsNew ? '' : String(state.menuOriginalName ?? ''));

// The menu a copy to day `iso` lands in: the first of that day's menus by
// name, as the week view lists them; '' when the day has none.
export function menuOfDay(iso, menus = state.menus) {
  const names = (menus || []).filter((m) => menuDay(m) === iso).map((m) => String(m?.name ?? ''));
  names.sort((a, b) => a.localeCompare(b));
  return names[0] || '';
}

function fillForm(code) {
  byId('copyMealTitle').textContent = tFormat('menu.copyMeal.title', { meal: mealLabel(code) }, 'Copy {meal} to');
  const menus = byId('copyMealMenu');
  const own = nameKey(openMenuName());
  const names = (state.menus || []).map((m) => String(m?.name ?? '')).filter(Boolean);
  // The open menu is a target too (another of its meals), listed first.
  names.sort((a, b) => (nameKey(b) === own) - (nameKey(a) === own) || a.localeCompare(b));
  menus.replaceChildren(...names.map((name) => {
    const option = document.createElement('option');
    option.value = name;
    option.textContent = name;
    return option;
  }));
  const meals = byId('copyMealType');
  meals.replaceChildren(...mealTypes().map((type) => {
    const option = document.createElement('option');
    option.value = type;
    option.textContent = mealLabel(type);
    return option;
  }));
  meals.value = code;
  if (!byId('copyMealDay').value) byId('copyMealDay').value = todayIso();
  byId('copyMealKindMenu').checked = names.length > 0;
  byId('copyMealKindDay').checked = names.length === 0;
  syncForm();
}

function syncForm() {
  const toDay = byId('copyMealKindDay').checked;
  byId('copyMealMenu').disabled = toDay;
  byId('copyMealDay').disabled = !toDay;
  const where = toDay ? byId('copyMealDay').value : byId('copyMealMenu').value;
  byId('btnCopyMealOk').disabled = view.busy || !where;
}

function showForm(code) {
  const form = byId(FORM);
  view.meal = code;
  form.hidden = !code;
  if (!code) return;
  fillForm(code);
  (byId('copyMealKindMenu').checked ? byId('copyMealMenu') : byId('copyMealDay')).focus();
}

function undoToast(text, undo) {
  const toastEl = toastSuccess(text, UNDO_LIFETIME_MS);
  if (!toastEl) return;
  const button = make('button', 'btn btn-link toast-action', 'editor.undo', 'Undo');
  button.addEventListener('click', async () => {
    toastEl.remove();
    if (!(await undo())) return;
    await refreshData();
    toastSuccess(t('menu.copyMeal.undone', 'Copy undone'));
  });
  toastEl.append(' ', button);
}

// Saves the items into saved menu `name`; its state as read comes back
// through the toast's Undo.
async function copyIntoSaved(name, code, items, foods, toastText) {
  const loaded = await loadMenu(name);
  if (!loaded.ok) return false;
  const before = deepCopy(loaded.value);
  const target = appendItems(draftFromMenu(loaded.value), code, items, foods);
  const saved = await saveMenu(target, name, false);
  if (!saved.ok) return false;
  await refreshData();
  const savedName = String(saved.value);
  const left = await storedMenu(savedName);
  undoToast(toastText(savedName),
    () => undoIfUnchanged(savedName, left, async () => (await saveMenu(before, savedName, false)).ok));
  return true;
}

// A new menu dated `iso` holding the items; Undo deletes it.
async function copyIntoNewDay(iso, code, items, foods, toastText) {
  const target = newDraft(iso);
  target.name = freeMenuName(target.name, new Set((state.menus || []).map((m) => nameKey(m?.name))));
  appendItems(target, code, items, foods);
  const saved = await saveMenu(target, '', true);
  if (!saved.ok) return false;
  await refreshData();
  const savedName = String(saved.value);
  const left = await storedMenu(savedName);
  undoToast(toastText(savedName), () => undoIfUnchanged(savedName, left, async () => (await deleteMenu(savedName)).ok));
  return true;
}

async function copyChosen(onCopyHere) {
  const draft = state.menuDraft;
  if (view.busy || !draft || !view.meal) return;
  const from = view.meal;
  const code = byId('copyMealType').value || from;
  const items = deepCopy(draft.meals[from] || []);
  const foods = deepCopy(draft.foods || []);
  const toDay = byId('copyMealKindDay').checked;
  const day = byId('copyMealDay').value;
  const target = toDay ? menuOfDay(day) : byId('copyMealMenu').value;
  const meal = mealLabel(from);
  if (target && nameKey(target) === nameKey(openMenuName())) {
    showForm('');
    onCopyHere(code, items);
    toastSuccess(tFormat('menu.copyMeal.here', { meal, target: mealLabel(code) }, '{meal} copied to {target} in this menu'));
    return;
  }
  const toastText = (name) => (toDay
    ? tFormat('menu.copyMeal.toDay', { meal, date: longDate(day), menu: name }, '{meal} copied to {date} (“{menu}”)')
    : tFormat('menu.copyMeal.toMenu', { meal, menu: name }, '{meal} copied to “{menu}”'));
  view.busy = true;
  syncForm();
  try {
    const done = target
      ? await copyIntoSaved(target, code, items, foods, toastText)
      : await copyIntoNewDay(day, code, items, foods, toastText);
    if (done) showForm('');
  } finally {
    view.busy = false;
    syncForm();
  }
}

function buildForm(onCopyHere) {
  const form = make('div', 'copy-meal-form');
  form.id = FORM;
  form.hidden = true;
  form.setAttribute('role', 'group');
  form.setAttribute('aria-labelledby', 'copyMealTitle');
  const title = make('span', 'copy-meal-title fw-semibold small');
  title.id = 'copyMealTitle';
  const radio = (id, textId, fallback) => {
    const wrap = make('div', 'form-check form-check-inline mb-0');
    const input = make('input', 'form-check-input');
    input.type = 'radio';
    input.name = 'copyMealKind';
    input.id = id;
    input.addEventListener('change', syncForm);
    const label = make('label', 'form-check-label small', textId, fallback);
    label.htmlFor = id;
    wrap.append(input, label);
    return wrap;
  };
  const labelled = (control, id, textId, fallback) => {
    control.id = id;
    const label = make('label', 'visually-hidden', textId, fallback);
    label.htmlFor = id;
    return [label, control];
  };
  const menu = make('select', 'form-select form-select-sm w-auto');
  menu.addEventListener('change', syncForm);
  const day = make('input', 'form-control form-control-sm w-auto');
  day.type = 'date';
  day.addEventListener('input', syncForm);
  const type = make('select', 'form-select form-select-sm w-auto');
  const typeLabel = make('label', 'form-label small mb-0', 'menu.copyMeal.meal', 'Into the meal');
  type.id = 'copyMealType';
  typeLabel.htmlFor = type.id;
  const ok = make('button', 'btn btn-sm btn-primary', 'menu.copyMeal.copy', 'Copy');
  ok.id = 'btnCopyMealOk';
  ok.addEventListener('click', () => copyChosen(onCopyHere));
  const cancel = make('button', 'btn btn-sm btn-secondary', 'common.cancel', 'Cancel');
  cancel.id = 'btnCopyMealCancel';
  cancel.addEventListener('click', () => showForm(''));
  form.append(
    title,
    radio('copyMealKindMenu', 'menu.copyMeal.toMenuChoice', 'A saved menu'),
    ...labelled(menu, 'copyMealMenu', 'menu.copyMeal.menu', 'Menu'),
    radio('copyMealKindDay', 'menu.copyMeal.toDayChoice', 'A day'),
    ...labelled(day, 'copyMealDay', 'menu.copyMeal.day', 'Day'),
    typeLabel, type, ok, cancel,
  );
  return form;
}

// The button a meal pane shows above its table (meals.js draws it).
export function copyMealButtonHtml(code, escape) {
  return `<button type="button" class="btn btn-sm btn-outline-secondary meal-copy-to" data-meal="${escape(code)}">`
    + `${escape(t('menu.copyMeal.open', 'Copy to…'))}</button>`;
}

export function attachCopyMeal({ onCopyHere }) {
  const tabs = byId('mealTabs');
  const panes = byId('mealTabContent');
  if (!tabs || !panes || byId(FORM)) return;
  tabs.before(buildForm(onCopyHere));
  panes.addEventListener('click', (event) => {
    const button = event.target.closest('button.meal-copy-to');
    if (button) showForm(button.dataset.meal);
  });
  // A new opening of the editor starts without the form.
  byId('menuModal')?.addEventListener('show.bs.modal', (event) => {
    if (event.target === byId('menuModal')) showForm('');
  });
}
