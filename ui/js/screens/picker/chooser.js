// The food picker as a component: a filter field over a list of the
// catalog's foods, the best match current on each newly typed filter, Up
// and Down in the filter to move the current food, Enter to add it, diet
// and recipe marks, the nutrition hint, rows to drag, and a row window for
// any number of foods. The menu editor and the recipe editor each own one.
//
// createPicker(parts, options) wires the picker over its page parts:
//   parts.filter  the filter field
//   parts.list    the rows' tbody (of a table with a head row)
//   parts.wrap    the scrolling box around the table
//   parts.add     optional button that adds the current food
// and answers { render({force}), clearFilter(), focusFilter(),
// focusFilterQuietly(), currentFoodId() }. Options:
//   onAdd(foodId)  adds a food (Enter in the filter, the add button);
//                  a drop on the owner's zones is the owner's to handle
//   leaveOut()     the ids not to list now (a Set or an array), asked at
//                  each rendering
//   onFilter(text) hears the filter's text at each rendering

import { attachHint } from './hint.js';
import { createCurrent } from './current.js';
import { createFoodList } from './list.js';

export function createPicker(parts, { onAdd = () => {}, leaveOut, onFilter } = {}) {
  const { filter, list, wrap, add } = parts;
  const current = createCurrent(list);
  const foods = createFoodList({ filter, tbody: list, current, leaveOut, onFilter });
  attachHint(list, wrap);

  function addCurrent() {
    const id = current.currentFoodId();
    if (id) onAdd(id);
  }

  // Focuses the filter with its caret at the end, its text not selected.
  function focusFilterQuietly() {
    if (!filter) return;
    filter.focus({ preventScroll: true });
    const end = filter.value.length;
    try {
      filter.setSelectionRange(end, end);
    } catch (_) {
      // search fields of some engines refuse selection ranges
    }
  }

  filter?.addEventListener('keydown', (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      current.moveCurrent(event.key === 'ArrowDown' ? 1 : -1);
    } else if (event.key === 'Enter' && !event.isComposing) {
      event.preventDefault();
      addCurrent();
    }
  });
  add?.addEventListener('click', () => {
    addCurrent();
    focusFilterQuietly();
  });

  return {
    render: foods.render,
    clearFilter: foods.clearFilter,
    currentFoodId: current.currentFoodId,
    // Focuses the filter with its text selected (Ctrl+F / Cmd+F).
    focusFilter() {
      if (!filter) return;
      filter.focus();
      filter.select();
    },
    focusFilterQuietly,
  };
}
