// The menu editor's food picker (the component in picker/chooser.js) and
// its split bar. The parts live in screens/picker/:
//   chooser.js   the picker component: filter, keys, adding
//   list.js      rows, filter matching, drag sources
//   current.js   the current food Enter adds
//   hint.js      the nutrition hint panel and its timer
//   splitbar.js  the picker's width, by pointer or keyboard, remembered
//
// The menu editor (screens/menus/editor.js) calls renderFoodList, hideHint,
// clearFilter, applyStoredWidth, onAddCurrent and focusFilterQuietly; the
// shell calls focusFilter for Ctrl+F / Cmd+F.

import { setMenuFoodFilter } from '../state.js';
import { createPicker } from './picker/chooser.js';
import { attachSplitbar } from './picker/splitbar.js';

export { hideHint } from './picker/hint.js';
export { applyStoredWidth } from './picker/splitbar.js';

let picker = null;
let addHandler = null;

// Wires the picker and the split bar (boot).
export function attach() {
  const el = (id) => document.getElementById(id);
  picker = createPicker({
    filter: el('menuFoodFilter'),
    list: el('menuFoodList'),
    wrap: el('menuEditorFoodListWrap'),
    add: el('btnAddToMeal'),
  }, {
    onAdd: (id) => addHandler?.(id),
    onFilter: setMenuFoodFilter, // the draft's state keeps the filter's text
  });
  attachSplitbar();
}

// The menu editor's way of adding a food to the shown meal, given the
// food's id: Enter in the filter and "Add to meal" hand it the current food.
export function onAddCurrent(handler) {
  addHandler = handler;
}

// Renders the rows (kept when nothing they show has changed, unless `force`).
export function renderFoodList(options) {
  picker?.render(options);
}

// Empties a filter holding text; answers whether there was any.
export function clearFilter() {
  return picker ? picker.clearFilter() : false;
}

// Ctrl+F / Cmd+F while the menu editor is open: focus the filter with its
// text selected.
export function focusFilter() {
  picker?.focusFilter();
}

// When the editor opens: the filter takes the focus, its text not selected.
export function focusFilterQuietly() {
  picker?.focusFilterQuietly();
}
