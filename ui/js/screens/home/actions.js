// What the dashboard's entries and buttons do. The editors belong to the
// foods and menus screens and are reached through their hooks; the export
// and the clipboard go through the helpers the menu editor uses too, so a
// menu copied here reads exactly like "Copy all" in its editor.

import { selectFood, selectMenu } from '../../state.js';
import { touchRecentFood, touchRecentMenu } from '../../recent.js';
import { showWorkspaceView } from '../../navigation.js';
import { copyMenuText } from '../../menushare.js';
import { exportSavedMenu } from '../../actions/exports.js';
import { runHook } from '../registry.js';

// A recent menu: it becomes the selection and the most recent menu, the
// menus panel shows with its table, and the editor opens on it. When the
// native side no longer knows the menu, the editor reports that and stays
// closed; the workspace remains shown.
export function openMenuFromHome(menu) {
  const name = String(menu?.name ?? '');
  selectMenu(name);
  touchRecentMenu(name);
  showWorkspaceView('menus');
  runHook('menus', 'renderTable');
  return runHook('menus', 'openMenu', name);
}

// A recent food: selected, touched, the foods panel shows with its table,
// and the food editor opens on it.
export function openFoodFromHome(food) {
  const id = String(food?.id ?? '');
  selectFood(id);
  touchRecentFood(id);
  showWorkspaceView('foods');
  runHook('foods', 'renderTable');
  return runHook('foods', 'openFoodEditor', id);
}

export function newMenuFromHome() {
  showWorkspaceView('menus');
  return runHook('menus', 'openNewMenu');
}

export function newFoodFromHome() {
  showWorkspaceView('foods');
  return runHook('foods', 'openNewFood');
}

// Export and Copy leave the dashboard as it is and touch no recent list.
export function exportMenuFromHome(menu, format = 'text') {
  return exportSavedMenu(String(menu?.name ?? ''), format);
}

export function copyMenuFromHome(menu) {
  return copyMenuText(menu);
}
