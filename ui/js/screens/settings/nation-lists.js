// The two nation lists of the Settings dialog: rendering, selection with
// the mouse, double click and the four arrow buttons. Drag and drop and the
// keyboard live beside this file and reuse its helpers.
//
// Items are rebuilt from the drafts on every rendering, so selections
// (`active`) never outlive one. Each list remembers one "current" item for
// the keyboard (announced through aria-activedescendant); it is kept by code
// across renderings, else by position.

import { resetNationNameFormatter } from '../../nations.js';
import { addCodes, availableEntries, draftCodes, removeCodes, selectedEntries } from './drafts.js';

export const AVAILABLE = 'settingsNationsAvailable';
export const SELECTED = 'settingsNationsSelected';

const current = { [AVAILABLE]: { code: '', index: 0 }, [SELECTED]: { code: '', index: 0 } };

export function listEl(id) {
  return document.getElementById(id);
}

export function itemsOf(list) {
  return list ? Array.from(list.querySelectorAll('.settings-nation-item')) : [];
}

export function activeItems(list) {
  return itemsOf(list).filter((item) => item.classList.contains('active'));
}

export function codesOf(items) {
  return items.map((item) => item.dataset.code).filter(Boolean);
}

export function setActive(item, on) {
  item.classList.toggle('active', on);
  item.setAttribute('aria-selected', on ? 'true' : 'false');
}

// Makes `item` the list's current item (keyboard focus inside the list).
export function setCurrent(list, item) {
  if (!list) return;
  const items = itemsOf(list);
  items.forEach((el) => el.classList.toggle('current', el === item));
  if (item) {
    list.setAttribute('aria-activedescendant', item.id);
    current[list.id] = { code: item.dataset.code, index: items.indexOf(item) };
    item.scrollIntoView({ block: 'nearest' });
  } else {
    list.removeAttribute('aria-activedescendant');
  }
}

export function currentItem(list) {
  return list ? list.querySelector('.settings-nation-item.current') : null;
}

function searchText() {
  const field = document.getElementById('settingsNationSearch');
  return field ? field.value.trim().toLowerCase() : '';
}

function buildItem(listId, entry) {
  const item = document.createElement('div');
  item.className = 'settings-nation-item';
  item.id = `${listId}-${entry.code}`;
  item.dataset.code = entry.code;
  item.dataset.list = listId;
  item.draggable = true;
  item.setAttribute('role', 'option');
  item.setAttribute('aria-selected', 'false');
  item.textContent = entry.label;
  return item;
}

function fillList(listId, entries) {
  const list = listEl(listId);
  if (!list) return;
  list.replaceChildren(...entries.map((entry) => buildItem(listId, entry)));
  const items = itemsOf(list);
  const remembered = current[listId];
  const keep = items.find((item) => item.dataset.code === remembered.code)
    || items[Math.min(remembered.index, items.length - 1)];
  // Only the marks are restored here: scrolling to the item is for moves.
  items.forEach((el) => el.classList.toggle('current', el === keep));
  if (keep) list.setAttribute('aria-activedescendant', keep.id);
  else list.removeAttribute('aria-activedescendant');
}

// Rebuilds both lists from the drafts and the search field. The warning
// that a nation is needed shows exactly when OK would refuse the draft for
// having none, so it follows every move, not only the dialog's opening.
export function renderNationLists() {
  resetNationNameFormatter();
  fillList(AVAILABLE, availableEntries(searchText()));
  fillList(SELECTED, selectedEntries());
  const required = document.getElementById('settingsNationsRequired');
  if (required) required.hidden = draftCodes().length > 0;
}

// Forgets the current items (dialog opening starts at the top).
export function resetCurrent() {
  for (const id of [AVAILABLE, SELECTED]) current[id] = { code: '', index: 0 };
}

// Moves codes into the draft (`toSelected`) or out of it; renders again
// when there was anything to move. Answers whether anything was moved.
export function moveCodes(codes, toSelected) {
  if (codes.length === 0) return false;
  if (toSelected) addCodes(codes);
  else removeCodes(codes);
  renderNationLists();
  return true;
}

// Ctrl or Cmd toggles the clicked item alone; a plain click clears the
// other items of the list and toggles the clicked one.
function onClick(event) {
  const item = event.target.closest('.settings-nation-item');
  if (!item) return;
  const list = item.parentElement;
  if (!(event.ctrlKey || event.metaKey)) {
    itemsOf(list).forEach((el) => { if (el !== item) setActive(el, false); });
  }
  setActive(item, !item.classList.contains('active'));
  setCurrent(list, item);
}

function onDoubleClick(event) {
  const item = event.target.closest('.settings-nation-item');
  if (!item) return;
  moveCodes([item.dataset.code], item.parentElement.id === AVAILABLE);
}

// The four buttons: selected or all items of one list to the other.
export const BUTTONS = {
  btnNationAdd: () => moveCodes(codesOf(activeItems(listEl(AVAILABLE))), true),
  btnNationAddAll: () => moveCodes(codesOf(itemsOf(listEl(AVAILABLE))), true),
  btnNationRemove: () => moveCodes(codesOf(activeItems(listEl(SELECTED))), false),
  btnNationRemoveAll: () => moveCodes(codesOf(itemsOf(listEl(SELECTED))), false),
};

export function attachNationLists() {
  for (const id of [AVAILABLE, SELECTED]) {
    const list = listEl(id);
    if (!list) continue;
    list.addEventListener('click', onClick);
    list.addEventListener('dblclick', onDoubleClick);
  }
  for (const [id, action] of Object.entries(BUTTONS)) {
    const button = document.getElementById(id);
    if (button) button.addEventListener('click', () => action());
  }
  const search = document.getElementById('settingsNationSearch');
  if (search) search.addEventListener('input', () => renderNationLists());
}
