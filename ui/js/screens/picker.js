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

export { renderFoodList, clearFilter } from './picker/list.js';
export { hideHint } from './picker/hint.js';
export { applyStoredWidth } from './picker/splitbar.js';

// Wires the filter, the list wrapper and the split bar (boot).
export function attach() {
  attachList();
  attachHint();
  attachSplitbar();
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
