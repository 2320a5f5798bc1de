// Loading the string catalog of the display language and applying it to the
// whole page, plus the display-language options that go with it.

import { page, setDisplayLanguageOptions, state } from './state.js';
import { loadLanguageOptions, loadUiStrings } from './actions/startup.js';
import { isRecord } from './records.js';
import { t } from './text.js';
import { displayLocale, systemLanguageHint } from './format.js';
import { configureShell } from './preferences.js';
import { updateWorkspaceTitle } from './navigation.js';
import { runHook } from './screens/registry.js';
import { applyLayoutDirection } from './layoutdirection.js';

function i18n() {
  return window.VantrelI18n || null;
}

// Applies the stored catalog everywhere: the markup's attribute pass, the
// About dialog and banner texts (which restarts the banner), the open menu
// draft, the home dashboard and the workspace title. The food and menu
// tables keep their rows until the next refreshData.
export function applyStrings() {
  const client = i18n();
  if (client) client.apply();
  applyLayoutDirection();
  if (page.preferences) configureShell(page.preferences);
  if (state.menuDraft) runHook('menus', 'renderEditor');
  runHook('home', 'render');
  updateWorkspaceTitle();
}

// Asks for the strings of the display language; when a map comes back it
// becomes the catalog and is applied. Answers whether it was. Quiet: without
// a map the page keeps the texts it shows.
export async function loadStrings() {
  const answer = await loadUiStrings(state.displayLanguage || 'auto', systemLanguageHint());
  const client = i18n();
  if (!answer.ok || !client) return false;
  client.configure(answer.value, displayLocale());
  applyStrings();
  return true;
}

// The choices when the native list is unavailable.
export function fallbackLanguageOptions() {
  return [
    { value: 'auto', label: t('language.auto', 'Automatic (system)') },
    { value: 'en', label: 'English' },
  ];
}

function cleanOptions(rows) {
  if (!Array.isArray(rows)) return null;
  const options = [];
  for (const row of rows) {
    if (!isRecord(row)) continue;
    const value = String(row.value ?? '').trim();
    if (value) options.push({ value, label: String(row.label ?? '') || value });
  }
  return options.length > 0 ? options : null;
}

// Loads the language options labelled in `language` ("auto" when none)
// into the state, falling back (quietly) to "auto" and English.
export async function loadDisplayLanguageOptions(language) {
  const answer = await loadLanguageOptions(language || 'auto', systemLanguageHint());
  setDisplayLanguageOptions((answer.ok && cleanOptions(answer.value)) || fallbackLanguageOptions());
  return state.displayLanguageOptions;
}
