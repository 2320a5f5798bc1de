// The menu editor dialog (`menuModal`): opening a new or a saved menu,
// rendering the draft after every change, the unsaved-changes test, accept
// and every way of closing.
//
// The draft (state.menuDraft) is the only thing changed while the dialog is
// open; it reaches the native side only through accept or the editor's
// Export (actions.js).

import {
  beginMenuDraft, markMenuDraftSaved, mealTypes, selectMenu, setActiveMealTab, setMenuDraftSnapshot, state,
} from '../../state.js';
import { loadMenu, menusReachable, saveMenu } from '../../actions/menus.js';
import { t } from '../../text.js';
import { toastSuccess } from '../../toast.js';
import { showConfirm } from '../../confirm.js';
import { dialogController, forceHideDialog, isDialogOpen, onDialogHidden, showDialog } from '../../dialogs.js';
import { touchRecentMenu, touchRecentFood } from '../../recent.js';
import { refreshData } from '../../refresh.js';
import * as picker from '../picker.js';
import {
  addFood, appendItems, deepCopy, draftFromMenu, draftRecord, itemAt, moveItem, newDraft, pruneFoods, removeItem,
} from './draft.js';
import { renderWarnings } from './warnings.js';
import { attachSavedMeals } from './saved-meals.js';
import { attachCopyMeal } from './copy-meal.js';
import { attachMenuExtras, refreshMenuExtras, renderMenuExtras } from './extras.js';
import { attachMeals, renderMeals, setQuantityLabel } from './meals.js';
import { createHistory } from '../../history.js';
import { resolveFood } from '../../totals.js';
import { foodDisplayName } from '../../foodname.js';
import { markTyping, restoreRefused, takeTypedQuantity } from './quantityfield.js';
import { chooseSaveName } from './savename.js';

const MODAL = 'menuModal';
const el = (id) => document.getElementById(id);

let firstRender = false; // the next rendering is the first of an opening
let titleIsNew = true; // the title chosen at opening
let closing = false; // the page closes the dialog: its hides pass through until the next opening

export const isEditorOpen = () => isDialogOpen(MODAL);

// Undo and redo of the open draft. A state is the header fields as typed
// and the draft's meals and food copies; putting one back writes the fields
// first, so the rendering takes them into the draft as it always does.
const history = createHistory({
  capture: () => ({
    name: String(el('menuName')?.value ?? ''),
    date: String(el('menuDate')?.value ?? ''),
    meals: deepCopy(state.menuDraft?.meals ?? {}),
    foods: deepCopy(state.menuDraft?.foods ?? []),
  }),
  restore: (saved) => {
    const draft = state.menuDraft;
    if (!draft) return;
    draft.meals = deepCopy(saved.meals);
    draft.foods = deepCopy(saved.foods);
    if (el('menuName')) el('menuName').value = saved.name;
    if (el('menuDate')) el('menuDate').value = saved.date;
    renderEditor();
    // An emptied name or date field stays empty (the draft keeps its value).
    if (el('menuName')) el('menuName').value = saved.name;
    if (el('menuDate')) el('menuDate').value = saved.date;
  },
  onChange: () => {
    if (el('btnUndoMenu')) el('btnUndoMenu').disabled = !history.canUndo();
    if (el('btnRedoMenu')) el('btnRedoMenu').disabled = !history.canRedo();
  },
});

// A change of the draft that is one step of the history.
export function noteChange() {
  history.note();
}

export function undo() {
  return history.undo();
}

export function redo() {
  return history.redo();
}

// Takes typed header values into the draft: a non-empty trimmed name and a
// non-empty date replace the draft's; emptied fields leave it as it is.
export function takeHeaderFields() {
  const draft = state.menuDraft;
  if (!draft) return;
  const name = String(el('menuName')?.value ?? '').trim();
  const date = String(el('menuDate')?.value ?? '');
  if (name) draft.name = name;
  if (date) draft.date = date;
}

// Renders the whole editor from the draft. `newTexts` redraws the food list
// and the meals even where nothing they show has changed but the language.
export function renderEditor({ newTexts = false } = {}) {
  const draft = state.menuDraft;
  if (!draft) return;
  if (isEditorOpen()) takeHeaderFields();
  const codes = mealTypes();
  const opening = firstRender;
  if (firstRender || !codes.includes(state.activeMealTab)) setActiveMealTab(codes[0]);
  firstRender = false;
  const title = el('menuModalTitle');
  if (title) title.textContent = titleIsNew ? t('menu.modal.newTitle', 'New Menu') : t('menu.modal.editTitle', 'Edit Menu');
  const name = el('menuName');
  const date = el('menuDate');
  if (name) name.value = String(draft.name ?? '');
  if (date) date.value = String(draft.date ?? '');
  renderWarnings(draft);
  picker.renderFoodList({ force: newTexts });
  renderMeals(draft, state.activeMealTab, { rebuild: newTexts || opening });
  renderMenuExtras(draft);
}

// The editor's current state as a comparable record.
export function readDraft() {
  return draftRecord(state.menuDraft, el('menuName')?.value, el('menuDate')?.value);
}

// The menu as the editor shows it, for copies: the draft as read, with the
// draft's name and date standing in for emptied header fields.
export function currentMenu() {
  const record = readDraft();
  if (!record.name) record.name = String(state.menuDraft.name ?? '');
  if (!record.date) record.date = String(state.menuDraft.date ?? '');
  return record;
}

export function takeSnapshot() {
  setMenuDraftSnapshot(state.menuDraft ? readDraft() : null);
}

export function hasUnsavedChanges() {
  if (!state.menuDraft || !state.menuDraftSnapshot) return false;
  return JSON.stringify(readDraft()) !== JSON.stringify(state.menuDraftSnapshot);
}

function openWith(draft, isNew, originalName) {
  beginMenuDraft(draft, { isNew, originalName });
  titleIsNew = isNew;
  firstRender = true;
  closing = false;
  const filter = el('menuFoodFilter');
  if (filter) filter.value = '';
  renderEditor();
  takeSnapshot();
  history.reset();
  showDialog(MODAL);
  refreshMenuExtras();
}

export function openNewMenu(date) {
  openWith(newDraft(date), true, '');
}

// Opens saved menu `name`; a failure of get_menu is shown and nothing opens.
// An answer that is no menu record reads "Menu not found: <name>".
export async function openMenu(name) {
  if (!menusReachable()) return;
  const answer = await loadMenu(name);
  if (!answer.ok) return;
  openWith(draftFromMenu(answer.value), false, String(answer.value.name ?? ''));
}

// Saves the open draft, for OK and for the Export inside the editor: the
// typed header fields are taken in, the food copies pruned, and `save_menu`
// gets the draft, the edited name and the new-menu flag. On success the
// saved name (which the native side may have made unique) becomes the
// draft's name and the edited name, and the menu no longer counts as new.
// A name another menu has is first asked about (savename.js). Answers the
// saved name, or '' when the user goes back or after a failure, which is
// shown: an "ERROR:" answer translated, an empty answer or a refused call as "Failed to load
// foods and menus".
export async function saveMenuDraft() {
  const draft = state.menuDraft;
  if (!draft) return '';
  takeHeaderFields();
  // A name another menu has is told, with a free one offered instead.
  const name = await chooseSaveName(draft.name, state.menuIsNew ? '' : state.menuOriginalName);
  if (!name || state.menuDraft !== draft) return '';
  draft.name = name;
  if (el('menuName')) el('menuName').value = name;
  pruneFoods(draft);
  const answer = await saveMenu(draft, state.menuOriginalName, state.menuIsNew);
  if (!answer.ok) return '';
  const saved = String(answer.value);
  markMenuDraftSaved(saved);
  return saved;
}

// Closes the dialog for certain. Its hides pass the guard below from now
// until the next opening, also one the dialog helpers put off until a
// fade-in has ended.
export function closeEditor() {
  closing = true;
  forceHideDialog(MODAL);
  picker.hideHint();
}

// The quantity a refused field had before the typing.
function oldQuantityOf(input) {
  const item = itemAt(state.menuDraft, input.dataset.meal, Number(input.dataset.index));
  return String(item?.quantity ?? '');
}

// A close request. From Escape, refused quantities get their old values
// back, or else text in the food filter is cleared, and nothing closes;
// unsaved changes need the user's consent.
export async function requestClose({ fromEscape = false } = {}) {
  if (!isEditorOpen()) return;
  if (fromEscape && restoreRefused(el('mealTabContent'), oldQuantityOf)) return;
  if (fromEscape && picker.clearFilter()) return;
  if (hasUnsavedChanges()) {
    const discard = await showConfirm(
      t('confirm.discardMenu', 'Discard unsaved changes?'),
      t('confirm.discardMenuTitle', 'Unsaved changes'),
      t('confirm.discardMenuOk', 'Discard changes'),
    );
    if (!discard || !isEditorOpen()) return;
  }
  closeEditor();
}

// OK: saves when something changed, then closes.
export async function accept() {
  const draft = state.menuDraft;
  if (!draft) return;
  if (!hasUnsavedChanges()) {
    closeEditor();
    return;
  }
  const saved = await saveMenuDraft();
  if (!saved) return;
  selectMenu(saved);
  touchRecentMenu(saved);
  closeEditor();
  toastSuccess(t('toast.menuSaved', 'Menu saved'));
  await refreshData();
}

// A typed quantity (grams, or a count of one of the food's portions) is
// taken into the draft as grams, refused beside its field, or asked about
// when large (quantityfield.js). The portions are asked for on first use;
// the draft may have moved on by the time they arrive.
function takeQuantity(code, index, item, text, input) {
  const food = resolveFood(state.menuDraft, item.food_id);
  return takeTypedQuantity({
    item,
    text,
    input,
    foodName: food ? foodDisplayName(food) || String(item.food_id) : String(item.food_id),
    isCurrent: () => isEditorOpen() && itemAt(state.menuDraft, code, index) === item,
    take: (parsed, label) => {
      item.quantity = parsed.grams;
      setQuantityLabel(item, label);
      renderEditor();
      noteChange();
    },
  });
}

const handlers = {
  // Typed text that differs from the item's quantity is the field's own
  // to undo until the field's change takes it.
  onTyping(input) {
    markTyping(input, input.value !== oldQuantityOf(input));
  },
  onQuantity(code, index, text, input) {
    const item = itemAt(state.menuDraft, code, index);
    if (item) takeQuantity(code, index, item, text, input);
  },
  onRemove(code, index) {
    if (!removeItem(state.menuDraft, code, index)) return;
    renderEditor();
    noteChange();
  },
  onAddFood(code, foodId) {
    const id = addFood(state.menuDraft, code, foodId);
    if (!id) return;
    touchRecentFood(id);
    renderEditor();
    noteChange();
  },
  // A saved meal's items, appended to meal `code` as one step; foods the
  // catalog no longer has are left out.
  onAddItems(code, items) {
    let added = 0;
    for (const item of items) {
      if (!addFood(state.menuDraft, code, item.food_id)) continue;
      const list = state.menuDraft.meals[code];
      const grams = Math.round(Number(item.grams));
      if (grams > 0) list[list.length - 1].quantity = grams;
      added += 1;
    }
    if (added === 0) return;
    renderEditor();
    noteChange();
  },
  // A meal of this menu copied into its meal `code` (copy-meal.js), as one
  // step; the items' foods already have their copies in the draft.
  onCopyHere(code, items) {
    if (items.length === 0) return;
    appendItems(state.menuDraft, code, items);
    renderEditor();
    noteChange();
  },
  onMove(code, from, to) {
    if (!moveItem(state.menuDraft, code, from, to)) return;
    renderEditor();
    noteChange();
  },
  onTabShown(code) {
    setActiveMealTab(code);
  },
};

export function attachEditor() {
  attachMeals(handlers);
  attachMenuExtras();
  // Keyboard adding: the picker's current food goes to the shown meal, as
  // a drop on that meal would add it.
  picker.onAddCurrent((foodId) => handlers.onAddFood(state.activeMealTab, foodId));
  attachSavedMeals({ onAdd: (items) => handlers.onAddItems(state.activeMealTab, items) });
  attachCopyMeal({ onCopyHere: handlers.onCopyHere });
  el('btnOkMenu')?.addEventListener('click', () => accept());
  el('btnUndoMenu')?.addEventListener('click', () => undo());
  el('btnRedoMenu')?.addEventListener('click', () => redo());
  // Typing in the name or the date is one step until the field loses focus.
  for (const id of ['menuName', 'menuDate']) {
    el(id)?.addEventListener('input', () => history.note(id));
    el(id)?.addEventListener('focusout', () => history.endTyping());
  }
  el('btnCancelMenu')?.addEventListener('click', () => requestClose());
  const modal = el(MODAL);
  // The header's close button and a backdrop click ask Bootstrap to hide;
  // that hide is refused and becomes a close request instead.
  modal?.addEventListener('hide.bs.modal', (event) => {
    if (closing || event.target !== modal) return;
    event.preventDefault();
    requestClose();
  });
  modal?.addEventListener('shown.bs.modal', (event) => {
    if (event.target !== modal) return;
    picker.applyStoredWidth();
    picker.focusFilterQuietly();
  });
  onDialogHidden(MODAL, () => picker.hideHint());
  // Bootstrap's controller exists from boot; make sure the dialog has one.
  dialogController(MODAL);
}
