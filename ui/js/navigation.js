// The two views: home (the dashboard) and workspace (foods or menus panel).
// The view changes only through these two functions.

import { setView, state } from './state.js';
import { t } from './text.js';
import { runHook } from './screens/registry.js';

function el(id) {
  return document.getElementById(id);
}

export function workspaceTitleText() {
  return state.workspaceFocus === 'menus' ? t('menus.title', 'Menus') : t('foods.title', 'Foods');
}

export function updateWorkspaceTitle() {
  const title = el('workspaceTitle');
  if (title) title.textContent = workspaceTitleText();
}

export function showHomeView() {
  setView('home', 'foods');
  const home = el('homeView');
  const workspace = el('workspaceView');
  if (home) home.hidden = false;
  if (workspace) {
    workspace.hidden = true;
    workspace.classList.remove('focus-foods', 'focus-menus');
  }
  for (const id of ['foodsPanel', 'menusPanel']) {
    const panel = el(id);
    if (panel) panel.hidden = false;
  }
  runHook('home', 'render');
}

// `focus` "menus" shows the menus panel; anything else the foods panel.
export function showWorkspaceView(focus) {
  setView('workspace', focus === 'menus' ? 'menus' : 'foods');
  const menus = state.workspaceFocus === 'menus';
  const home = el('homeView');
  const workspace = el('workspaceView');
  if (home) home.hidden = true;
  if (workspace) {
    workspace.hidden = false;
    workspace.classList.toggle('focus-menus', menus);
    workspace.classList.toggle('focus-foods', !menus);
  }
  const foodsPanel = el('foodsPanel');
  const menusPanel = el('menusPanel');
  if (foodsPanel) foodsPanel.hidden = menus;
  if (menusPanel) menusPanel.hidden = !menus;
  updateWorkspaceTitle();
}
