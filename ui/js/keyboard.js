// Document-wide keys: Escape walks from the innermost open thing outwards,
// and Ctrl+F (Cmd+F) moves to the menu editor's food filter.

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
  if (OTHER_DIALOGS.some(isDialogOpen) || document.querySelector('.modal.show')) return;
  if (state.currentView === 'workspace' || state.currentView === 'week') showHomeView();
}

export function handleFind(event) {
  if (!isDialogOpen('menuModal')) return;
  consume(event);
  runHook('picker', 'focusFilter');
}

function isFindKey(event) {
  return (event.ctrlKey || event.metaKey) && !event.altKey && String(event.key).toLowerCase() === 'f';
}

// Listens in the capture phase so that a consumed Escape never reaches the
// editors' own modal controllers (which would play their "static" bounce).
export function attachKeyboard() {
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') handleEscape(event);
    else if (isFindKey(event)) handleFind(event);
  }, true);
}
