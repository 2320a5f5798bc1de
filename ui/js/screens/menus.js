// Menu planner screen: the menus panel of the workspace and the menu editor.
//
// TODO: table rendering, the editor (draft, meal tabs, totals, accept,
// close request, realign, copy, export) and delete. Until then the panel
// shows its empty table and the hooks do nothing.

// Wires the panel's toolbar, table and editor buttons (boot).
export function attach() {}

// Rebuilds `menusTable` from the state (after every refreshData).
export function renderTable() {}

// Re-renders the open draft, e.g. after a change of language.
export function renderEditor() {}

// Escape inside the open menu editor: clears the food filter when it holds
// text, otherwise asks to close the editor.
export function escapeEditor() {}
