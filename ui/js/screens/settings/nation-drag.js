// Drag and drop between the two nation lists.
//
// A drag carries three data types: "text/plain" (the dragged item's code,
// so a drop elsewhere still gets something sensible),
// "application/x-nation-codes" (all dragged codes as a JSON array) and
// "application/x-nation-source" (the id of the list they come from). A
// drop on the list they came from does nothing; plain text dropped from
// elsewhere counts as coming from another list.

import { normalizeNationCode } from '../../nations.js';
import { AVAILABLE, SELECTED, activeItems, codesOf, listEl, moveCodes } from './nation-lists.js';

export const CODES_TYPE = 'application/x-nation-codes';
export const SOURCE_TYPE = 'application/x-nation-source';

function clearMarks() {
  for (const id of [AVAILABLE, SELECTED]) {
    const list = listEl(id);
    if (!list) continue;
    list.classList.remove('drag-over');
    list.querySelectorAll('.dragging').forEach((el) => el.classList.remove('dragging'));
  }
}

// The dragged items: the list's selection when the item is part of it,
// else the item alone.
function onDragStart(event) {
  const item = event.target.closest ? event.target.closest('.settings-nation-item') : null;
  if (!item || !event.dataTransfer) return;
  const list = item.parentElement;
  const items = item.classList.contains('active') ? activeItems(list) : [item];
  items.forEach((el) => el.classList.add('dragging'));
  const data = event.dataTransfer;
  data.setData('text/plain', item.dataset.code);
  data.setData(CODES_TYPE, JSON.stringify(codesOf(items)));
  data.setData(SOURCE_TYPE, list.id);
  data.effectAllowed = 'move';
}

function onDragOver(event) {
  event.preventDefault();
  if (event.dataTransfer) event.dataTransfer.dropEffect = 'move';
  event.currentTarget.classList.add('drag-over');
}

// Leaving for one of the list's own items is not leaving the list.
function onDragLeave(event) {
  const list = event.currentTarget;
  if (event.relatedTarget && list.contains(event.relatedTarget)) return;
  list.classList.remove('drag-over');
}

// The dropped codes: the JSON array when it reads and holds any, else the
// single plain-text code; normalized, without blanks and repeats.
export function droppedCodes(codesJson, plainText) {
  let raw = [];
  try {
    const parsed = JSON.parse(codesJson);
    if (Array.isArray(parsed)) raw = parsed;
  } catch (_) {
    raw = [];
  }
  if (raw.length === 0) raw = [plainText];
  const codes = [];
  for (const entry of raw) {
    const code = normalizeNationCode(entry);
    if (code && !codes.includes(code)) codes.push(code);
  }
  return codes;
}

function onDrop(event) {
  event.preventDefault();
  const list = event.currentTarget;
  list.classList.remove('drag-over');
  const data = event.dataTransfer;
  if (!data) return;
  if (data.getData(SOURCE_TYPE) === list.id) {
    clearMarks();
    return;
  }
  const codes = droppedCodes(data.getData(CODES_TYPE), data.getData('text/plain'));
  if (!moveCodes(codes, list.id === SELECTED)) clearMarks();
}

// Wires both lists once (boot).
export function attachNationDrag() {
  for (const id of [AVAILABLE, SELECTED]) {
    const list = listEl(id);
    if (!list) continue;
    list.addEventListener('dragstart', onDragStart);
    list.addEventListener('dragend', clearMarks);
    list.addEventListener('dragenter', onDragOver);
    list.addEventListener('dragover', onDragOver);
    list.addEventListener('dragleave', onDragLeave);
    list.addEventListener('drop', onDrop);
  }
}
