// The views: home (the dashboard), workspace (foods or menus panel) and
// week. The view changes only through these functions.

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

function hideWeekView() {
  const week = el('weekView');
  if (week) week.hidden = true;
}

export function isWeekViewShown() {
  const week = el('weekView');
  return !!week && !week.hidden;
}

// The week view; the screen fills it (screens/week.js).
export function showWeekView() {
  setView('week', state.workspaceFocus);
  const home = el('homeView');
  const workspace = el('workspaceView');
  const week = el('weekView');
  if (home) home.hidden = true;
  if (workspace) workspace.hidden = true;
  if (week) week.hidden = false;
}

export function showHomeView() {
  setView('home', 'foods');
  hideWeekView();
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
  hideWeekView();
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
