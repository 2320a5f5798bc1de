// Document-wide keys: Escape walks from the innermost open thing outwards,
// Ctrl+F (Cmd+F) moves to the open editor's food filter (or, on the foods
// screen, to the foods filter), and Ctrl+Z / Ctrl+Shift+Z / Ctrl+Y undo and
// redo in the open editor.

import { state } from './state.js';
import { isDialogOpen } from './dialogs.js';
import { runHook } from './screens/registry.js';
import { showHomeView } from './navigation.js';

const OTHER_DIALOGS = ['settingsModal', 'vantrelAboutModal'];

function consume(event) {
  event.preventDefault();
  event.stopPropagation();
}

// First match wins: the confirm dialog and the language prompt handle
// Escape themselves (or refuse it); the editors get it as a close request;
// Settings and About close by their own controllers; otherwise Escape leaves
// the workspace.
export function handleEscape(event) {
  if (isDialogOpen('confirmModal')) return;
  if (isDialogOpen('languagePromptModal')) return;
  if (isDialogOpen('menuModal')) {
    consume(event);
    runHook('menus', 'escapeEditor');
    return;
  }
  if (isDialogOpen('foodModal')) {
    consume(event);
    runHook('foods', 'cancelEditor');
    return;
  }
  if (isDialogOpen('recipeModal')) {
    consume(event);
    runHook('recipes', 'escapeEditor');
    return;
  }
  if (OTHER_DIALOGS.some(isDialogOpen) || document.querySelector('.modal.show')) return;
  if (state.currentView === 'workspace' || state.currentView === 'week') showHomeView();
}

export function handleFind(event) {
  if (isDialogOpen('menuModal')) {
    consume(event);
    runHook('picker', 'focusFilter');
    return;
  }
  if (isDialogOpen('recipeModal')) {
    consume(event);
    runHook('recipes', 'focusFilter');
    return;
  }
  if (state.currentView === 'workspace' && state.workspaceFocus === 'foods' && !document.querySelector('.modal.show')) {
    consume(event);
    runHook('foods', 'focusFilter');
  }
}

function isFindKey(event) {
  return (event.ctrlKey || event.metaKey) && !event.altKey && String(event.key).toLowerCase() === 'f';
}

// The letter of a key event: its key, or on a layout without Latin
// letters (Cyrillic, Arabic...) the letter of the key's place, so that
// Ctrl+Z is the same key in every language.
function latinKey(event) {
  const key = String(event.key).toLowerCase();
  if (/^[a-z]$/.test(key)) return key;
  const place = /^Key([A-Z])$/.exec(String(event.code ?? ''));
  return place && key.length === 1 ? place[1].toLowerCase() : key;
}

// 'undo', 'redo' or '' for a key event.
function historyKey(event) {
  if (!(event.ctrlKey || event.metaKey) || event.altKey) return '';
  const key = latinKey(event);
  if (key === 'z') return event.shiftKey ? 'redo' : 'undo';
  if (key === 'y' && !event.shiftKey) return 'redo';
  return '';
}

// The editors' history replaces the fields' own undo while an editor is
// open and no question is asked over it, except in a field that holds typed
// text its editor has not taken yet (marked `data-typing`): that text is
// the field's own to undo.
export function handleHistory(event, action) {
  if (isDialogOpen('confirmModal')) return;
  if (event.target?.closest?.('[data-typing]')) return;
  const screen = isDialogOpen('menuModal') ? 'menus' : (isDialogOpen('foodModal') ? 'foods' : '');
  if (!screen) return;
  consume(event);
  runHook(screen, action === 'undo' ? 'undoEditor' : 'redoEditor');
}

// Listens in the capture phase so that a consumed Escape never reaches the
// editors' own modal controllers (which would play their "static" bounce).
export function attachKeyboard() {
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') handleEscape(event);
    else if (isFindKey(event)) handleFind(event);
    else if (historyKey(event)) handleHistory(event, historyKey(event));
  }, true);
}
