// Loading the string catalog of the display language and applying it to the
// whole page, plus the display-language options that go with it.

import { page, state } from './state.js';
import { native } from './api.js';
import { t } from './text.js';
import { displayLocale, systemLanguageHint } from './format.js';
import { configureShell } from './preferences.js';
import { updateWorkspaceTitle } from './navigation.js';
import { runHook } from './screens/registry.js';

function i18n() {
  return window.VantrelI18n || null;
}

function isRecord(value) {
  return !!value && typeof value === 'object' && !Array.isArray(value);
}

// Applies the stored catalog everywhere: the markup's attribute pass, the
// About dialog and banner texts (which restarts the banner), the open menu
// draft, the home dashboard and the workspace title. The food and menu
// tables keep their rows until the next refreshData.
export function applyStrings() {
  const client = i18n();
  if (client) client.apply();
  if (page.preferences) configureShell(page.preferences);
  if (state.menuDraft) runHook('menus', 'renderEditor');
  runHook('home', 'render');
  updateWorkspaceTitle();
}

// Asks for the strings of the display language; when a map comes back it
// becomes the catalog and is applied. Answers whether it was.
export async function loadStrings() {
  let map = null;
  try {
    map = await native.getUiStrings(state.displayLanguage || 'auto', systemLanguageHint());
  } catch (err) {
    console.warn('get_ui_strings failed:', err);
  }
  const client = i18n();
  if (!isRecord(map) || !client) return false;
  client.configure(map, displayLocale());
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
// into the state, falling back to "auto" and English.
export async function loadDisplayLanguageOptions(language) {
  let rows = null;
  try {
    rows = await native.getDisplayLanguageOptions(language || 'auto', systemLanguageHint());
  } catch (err) {
    console.warn('get_display_language_options failed:', err);
  }
  state.displayLanguageOptions = cleanOptions(rows) || fallbackLanguageOptions();
  return state.displayLanguageOptions;
}
