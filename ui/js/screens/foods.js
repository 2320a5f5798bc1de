// Food catalog screen: the foods panel of the workspace and the food editor.
//
// TODO: table rendering, the editor (open, read, accept, cancel) and delete.
// Until then the panel shows its empty table and the hooks do nothing.

// Wires the panel's toolbar, table and editor buttons (boot).
export function attach() {}

// Rebuilds `foodsTable` from the state (after every refreshData).
export function renderTable() {}

// Escape inside the open food editor: asks to cancel it.
export function cancelEditor() {}
