// Undo and redo in the food editor. A state is every control of the form
// as it stands (text, numbers and notes as typed, boxes as checked), keyed
// by control id; putting one back writes the controls and draws the
// warnings and the refused values again. Typing in one field is one step until it loses focus; a
// check box is a step of its own.

import { createHistory } from '../../history.js';
import { renderEditorWarnings } from './checks.js';
import { renderValueProblems } from './limits.js';

const el = (id) => document.getElementById(id);

function controls() {
  const body = el('foodModal')?.querySelector('.modal-body');
  return body ? [...body.querySelectorAll('input[id], textarea[id]')] : [];
}

const isBox = (control) => control.type === 'checkbox';

const history = createHistory({
  capture: () => {
    const state = {};
    for (const control of controls()) state[control.id] = isBox(control) ? control.checked : control.value;
    return state;
  },
  restore: (saved) => {
    for (const control of controls()) {
      if (!(control.id in saved)) continue;
      if (isBox(control)) control.checked = !!saved[control.id];
      else control.value = saved[control.id];
    }
    renderEditorWarnings();
    renderValueProblems();
  },
  onChange: () => {
    if (el('btnUndoFood')) el('btnUndoFood').disabled = !history.canUndo();
    if (el('btnRedoFood')) el('btnRedoFood').disabled = !history.canRedo();
  },
});

// The form as just filled for an opening: the start of the history.
export function resetFoodHistory() {
  history.reset();
}

export function undoFood() {
  return history.undo();
}

export function redoFood() {
  return history.redo();
}

export function attachFoodHistory() {
  const modal = el('foodModal');
  if (!modal) return;
  modal.addEventListener('input', (event) => {
    const control = event.target;
    if (control && control.id && !isBox(control)) history.note(control.id);
  });
  modal.addEventListener('change', (event) => {
    if (event.target && isBox(event.target)) history.note();
  });
  modal.addEventListener('focusout', () => history.endTyping());
  el('btnUndoFood')?.addEventListener('click', () => undoFood());
  el('btnRedoFood')?.addEventListener('click', () => redoFood());
}
