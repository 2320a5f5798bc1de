// The views: home (the dashboard), workspace (foods or menus panel) and
// week. The view changes only through these functions.

import { setView, state } from './state.js';
import { t } from './text.js';
import { runHook } from './screens/registry.js';
import { ensureRecipes } from './recipes.js';

function el(id) {
  return document.getElementById(id);
}

export function workspaceTitleText() {
  if (state.workspaceFocus === 'recipes') return t('recipes.title', 'Recipes');
  return state.workspaceFocus === 'menus' ? t('menus.title', 'Menus') : t('foods.title', 'Foods');
}

const PANELS = { foods: 'foodsPanel', menus: 'menusPanel', recipes: 'recipesPanel' };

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
    workspace.classList.remove('focus-foods', 'focus-menus', 'focus-recipes');
  }
  for (const id of ['foodsPanel', 'menusPanel']) {
    const panel = el(id);
    if (panel) panel.hidden = false;
  }
  const recipesPanel = el('recipesPanel');
  if (recipesPanel) recipesPanel.hidden = true;
  runHook('home', 'render');
}

// `focus` "menus" shows the menus panel, "recipes" the recipes panel;
// anything else the foods panel.
export function showWorkspaceView(focus) {
  const shown = PANELS[focus] ? focus : 'foods';
  setView('workspace', shown);
  hideWeekView();
  const home = el('homeView');
  const workspace = el('workspaceView');
  if (home) home.hidden = true;
  if (workspace) {
    workspace.hidden = false;
    for (const name of Object.keys(PANELS)) workspace.classList.toggle(`focus-${name}`, name === shown);
  }
  for (const [name, id] of Object.entries(PANELS)) {
    const panel = el(id);
    if (panel) panel.hidden = name !== shown;
  }
  updateWorkspaceTitle();
  ensureRecipes(); // the panels mark recipes
}
