// Menu editor food picker: the filterable food list, the nutrition hint and
// the split bar of the menu editor. The parts live in screens/picker/:
//   list.js      rows, filter matching, drag sources
//   hint.js      the nutrition hint panel and its timer
//   splitbar.js  the picker's width, by pointer or keyboard, remembered
//
// The menu editor (screens/menus/editor.js) calls renderFoodList, hideHint,
// clearFilter, applyStoredWidth and focusFilterQuietly; the shell calls
// focusFilter for Ctrl+F / Cmd+F.

import { attachList } from './picker/list.js';
import { attachHint } from './picker/hint.js';
import { attachSplitbar } from './picker/splitbar.js';
import { attachCurrent, currentFoodId, moveCurrent } from './picker/current.js';

export { renderFoodList, clearFilter } from './picker/list.js';
export { hideHint } from './picker/hint.js';
export { applyStoredWidth } from './picker/splitbar.js';

// Wires the filter, the list wrapper and the split bar (boot).
export function attach() {
  attachList();
  attachHint();
  attachSplitbar();
  attachCurrent();
  const filter = document.getElementById('menuFoodFilter');
  filter?.addEventListener('keydown', (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      moveCurrent(event.key === 'ArrowDown' ? 1 : -1);
    } else if (event.key === 'Enter' && !event.isComposing) {
      event.preventDefault();
      addCurrent();
    }
  });
  document.getElementById('btnAddToMeal')?.addEventListener('click', () => {
    addCurrent();
    focusFilterQuietly();
  });
}

let addHandler = null;

// The menu editor's way of adding a food to the shown meal, given the
// food's id: Enter in the filter and "Add to meal" hand it the current food.
export function onAddCurrent(handler) {
  addHandler = handler;
}

function addCurrent() {
  const id = currentFoodId();
  if (id && addHandler) addHandler(id);
}

// Ctrl+F / Cmd+F while the menu editor is open: focus the filter with its
// text selected.
export function focusFilter() {
  const filter = document.getElementById('menuFoodFilter');
  if (!filter) return;
  filter.focus();
  filter.select();
}

// When the editor opens: the filter takes the focus, its text not selected.
export function focusFilterQuietly() {
  const filter = document.getElementById('menuFoodFilter');
  if (!filter) return;
  filter.focus({ preventScroll: true });
  const end = filter.value.length;
  try {
    filter.setSelectionRange(end, end);
  } catch (_) {
    // search fields of some engines refuse selection ranges
  }
}
