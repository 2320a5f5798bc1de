// Home dashboard: three tiles with their status lines, the recent menus and
// the recent foods. It keeps no state of its own: every rendering rebuilds
// it from the page state, the recent lists and the catalog texts (after
// every refreshData, on every return home, after every application of the
// strings). The parts live in screens/home/:
//   entries.js      which menus and foods the panels show, and their figures
//   status.js       the tiles' status lines
//   menus-panel.js  featured cards and compact rows of the recent menus
//   foods-panel.js  rows of the recent foods
//   actions.js      opening, creating, exporting and copying from here

import { showWorkspaceView } from '../navigation.js';
import { runHook } from './registry.js';
import { recentFoodEntries, recentMenuEntries } from './home/entries.js';
import { renderStatus } from './home/status.js';
import { renderMenusPanel } from './home/menus-panel.js';
import { renderFoodsPanel } from './home/foods-panel.js';
import {
  copyMenuFromHome, exportMenuFromHome, newFoodFromHome, newMenuFromHome, openFoodFromHome, openMenuFromHome,
} from './home/actions.js';

const MENU_ACTIONS = {
  openMenu: openMenuFromHome,
  exportMenu: exportMenuFromHome,
  copyMenu: copyMenuFromHome,
};

function on(id, handler) {
  const el = document.getElementById(id);
  if (el) el.addEventListener('click', handler);
}

// Wires the tiles and the panels' buttons (boot).
export function attach() {
  on('homeTileFoods', () => showWorkspaceView('foods'));
  on('homeTileMenus', () => showWorkspaceView('menus'));
  on('homeTileSetup', () => runHook('settings', 'openSettings'));
  on('homeBtnViewAllFoods', () => showWorkspaceView('foods'));
  on('homeBtnNewFood', () => newFoodFromHome());
  on('homeBtnNewMenu', () => newMenuFromHome());
}

// Rebuilds the dashboard from the state and the recent lists.
export function render() {
  const menus = recentMenuEntries();
  renderStatus(menus[0]);
  renderMenusPanel(menus, MENU_ACTIONS);
  renderFoodsPanel(recentFoodEntries(), openFoodFromHome);
}
