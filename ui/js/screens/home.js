// Home dashboard: tiles with status lines, recent menus and recent foods.
//
// TODO: status lines, recent panels (cards, rows), export and copy. The
// tiles and buttons that only navigate are wired already.

import { showWorkspaceView } from '../navigation.js';
import { runHook } from './registry.js';

function on(id, handler) {
  const el = document.getElementById(id);
  if (el) el.addEventListener('click', handler);
}

// Wires the tiles and panel buttons (boot).
export function attach() {
  on('homeTileFoods', () => showWorkspaceView('foods'));
  on('homeTileMenus', () => showWorkspaceView('menus'));
  on('homeTileSetup', () => runHook('settings', 'openSettings'));
  on('homeBtnViewAllFoods', () => showWorkspaceView('foods'));
}

// Rebuilds the dashboard from the state and the recent lists.
export function render() {}
