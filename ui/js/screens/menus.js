// Menu planner screen: the menus panel of the workspace and the menu
// editor. The parts live in screens/menus/:
//   table.js    the menus table, selection and toolbar state
//   editor.js   opening, rendering, unsaved changes, accept and closing
//   meals.js    meal tabs and tables; mealdrag.js, drops and item moves
//   draft.js    pure operations on the draft; realign.js, its realignment
//   actions.js  realign, copy, export from the editor, delete
// Menu figures and text, and the copy and export helpers, are shared with
// the home dashboard: totals.js, menutext.js, menushare.js.
//
// Hooks for the shell and the other screens:
//   attach()             boot: wire the panel and the editor
//   renderTable()        after every refreshData
//   renderEditor()       strings applied while a draft exists
//   escapeEditor()       Escape while the editor is open
//   openNewMenu(date)    "+ New menu" on the home view (today) or on a day
//                        of the week view
//   openMenu(name)       a menu opened from the home view
//   exportMenu(name)     Export of a saved menu (home view)

import { state } from '../state.js';
import { exportSavedMenu } from '../actions/exports.js';
import { attachTable, renderTable as renderMenusTable } from './menus/table.js';
import * as editor from './menus/editor.js';
import { attachActions, deleteSelected, exportSelected } from './menus/actions.js';
import { runHook } from './registry.js';
import { MENU_FORMATS, attachFormatSelect, chosenFormat } from '../exportformat.js';
import { attachShoppingButton } from './shopping.js';

const on = (id, handler) => document.getElementById(id)?.addEventListener('click', handler);

export function attach() {
  attachTable({ onOpen: (name) => editor.openMenu(name) });
  on('btnNewMenu', () => editor.openNewMenu());
  on('btnEditMenu', () => {
    if (state.selectedMenuName) editor.openMenu(state.selectedMenuName);
  });
  on('btnDeleteMenu', () => deleteSelected());
  const format = attachFormatSelect(document.getElementById('btnExportMenu'), MENU_FORMATS);
  on('btnExportMenu', () => exportSelected(chosenFormat(format)));
  attachShoppingButton(document.getElementById('btnExportMenu'));
  on('btnCopyMenuTo', () => {
    if (!state.selectedMenuName) return;
    const menu = state.menus.find((m) => String(m?.name ?? '') === state.selectedMenuName);
    runHook('week', 'copyMenuTo', state.selectedMenuName, String(menu?.date ?? ''));
  });
  editor.attachEditor();
  attachActions();
}

export function renderTable() {
  renderMenusTable();
}

// New texts: the open (or kept) draft is drawn again with them.
export function renderEditor() {
  editor.renderEditor({ newTexts: true });
}

export function escapeEditor() {
  return editor.requestClose({ fromEscape: true });
}

export function openNewMenu(date) {
  editor.openNewMenu(date);
}

export function openMenu(name) {
  return editor.openMenu(name);
}

// Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y while the editor is open.
export function undoEditor() {
  return editor.undo();
}

export function redoEditor() {
  return editor.redo();
}

export function exportMenu(name) {
  return exportSavedMenu(name);
}
