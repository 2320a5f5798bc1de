// The nation lists from the keyboard alone.
//
// Each list is one Tab stop (a listbox whose current item is announced
// through aria-activedescendant); the four buttons are ordinary buttons.
// Inside a list:
//   Up / Down, Home / End   move the current item
//   Space or Enter          toggle the current item's selection
//   Ctrl+A (Cmd+A)          select every item of the list
//   Right (available list)  add the selected nations, or the current one
//   Left or Delete (selected list)  remove the selected nations, or the current one
// Down in the search field goes to the available list.

import { AVAILABLE, SELECTED, activeItems, codesOf, currentItem, itemsOf, listEl, moveCodes, setActive, setCurrent } from './nation-lists.js';

function step(list, delta, toEdge) {
  const items = itemsOf(list);
  if (items.length === 0) return;
  let index = items.indexOf(currentItem(list));
  if (toEdge) index = delta < 0 ? 0 : items.length - 1;
  else index = index < 0 ? 0 : Math.max(0, Math.min(items.length - 1, index + delta));
  setCurrent(list, items[index]);
}

function toggleCurrent(list) {
  const item = currentItem(list);
  if (!item) return;
  setActive(item, !item.classList.contains('active'));
  setCurrent(list, item);
}

// The nations a move key concerns: the selection, else the current item.
function concerned(list) {
  const selected = activeItems(list);
  if (selected.length > 0) return codesOf(selected);
  const item = currentItem(list);
  return item ? [item.dataset.code] : [];
}

function isMoveKey(list, key) {
  if (list.id === AVAILABLE) return key === 'ArrowRight';
  return key === 'ArrowLeft' || key === 'Delete';
}

function onKeyDown(event) {
  const list = event.currentTarget;
  const key = event.key;
  const command = event.ctrlKey || event.metaKey;
  if (event.altKey) return;
  if (key === 'ArrowDown' || key === 'ArrowUp') step(list, key === 'ArrowDown' ? 1 : -1, false);
  else if (key === 'Home' || key === 'End') step(list, key === 'End' ? 1 : -1, true);
  else if ((key === ' ' || key === 'Enter') && !command) toggleCurrent(list);
  else if (command && key.toLowerCase() === 'a') itemsOf(list).forEach((el) => setActive(el, true));
  else if (isMoveKey(list, key) && !command) {
    moveCodes(concerned(list), list.id === AVAILABLE);
    list.focus();
  } else return;
  event.preventDefault();
  event.stopPropagation();
}

// Focusing a list shows its current item (the first one at the start).
function onFocus(event) {
  const list = event.currentTarget;
  if (!currentItem(list)) {
    const first = itemsOf(list)[0];
    if (first) setCurrent(list, first);
  }
}

export function attachNationKeys() {
  for (const id of [AVAILABLE, SELECTED]) {
    const list = listEl(id);
    if (!list) continue;
    list.tabIndex = 0;
    list.addEventListener('keydown', onKeyDown);
    list.addEventListener('focus', onFocus);
  }
  const search = document.getElementById('settingsNationSearch');
  const available = listEl(AVAILABLE);
  if (search && available) {
    search.addEventListener('keydown', (event) => {
      if (event.key !== 'ArrowDown' || event.altKey) return;
      event.preventDefault();
      available.focus();
    });
  }
}
