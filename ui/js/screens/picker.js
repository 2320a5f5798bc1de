// Menu editor food picker: the filterable food list, the nutrition hint and
// the split bar of the menu editor.
//
// TODO: list rendering, filtering, drag sources, hint and column width.

// Wires the filter, the list wrapper and the split bar (boot).
export function attach() {}

// Ctrl+F / Cmd+F while the menu editor is open: focus the filter with its
// text selected.
export function focusFilter() {
  const filter = document.getElementById('menuFoodFilter');
  if (!filter) return;
  filter.focus();
  filter.select();
}
