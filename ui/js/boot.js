// The boot sequence, run once on "pywebviewready". Every step is awaited in
// order; a step that fails falls back and boot goes on, so the page always
// ends by calling app_ready (the host reveals the window then).

import { page, state } from './state.js';
import { api, native } from './api.js';
import { normalizeNationCode, recomputeWorkingNations, resetNationNameFormatter } from './nations.js';
import { applyStrings, loadDisplayLanguageOptions, loadStrings } from './strings.js';
import { loadPreferences, mergeSharedUiPaths } from './preferences.js';
import { copyLookToDialogs, watchDialogsForLook } from './looks.js';
import { createDialogControllers, onDialogHidden } from './dialogs.js';
import { refreshData } from './refresh.js';
import { attachNavbar } from './navbar.js';
import { attachKeyboard } from './keyboard.js';
import { showHomeView } from './navigation.js';
import { attachScreens, hasHook, runHook } from './screens/registry.js';

let running = false;

async function step(name, fn) {
  try {
    await fn();
  } catch (err) {
    console.error(`boot step "${name}" failed:`, err);
  }
}

function nextFrame() {
  return new Promise((resolve) => requestAnimationFrame(() => resolve()));
}

async function loadSettings() {
  let settings = null;
  try {
    settings = await native.getAppSettings();
  } catch (err) {
    console.warn('get_app_settings failed:', err);
  }
  if (settings && typeof settings === 'object' && !Array.isArray(settings)) {
    const codes = Array.isArray(settings.working_nation_codes) ? settings.working_nation_codes : [];
    state.workingNationCodes = [...new Set(codes.map(normalizeNationCode).filter(Boolean))];
    state.displayLanguage = String(settings.display_language ?? '').trim() || 'auto';
    page.languagePromptPending = settings.language_prompt_done !== true;
  } else {
    state.workingNationCodes = [];
    state.displayLanguage = 'auto';
    page.languagePromptPending = true;
  }
  resetNationNameFormatter();
  recomputeWorkingNations();
}

function attachHandlers() {
  attachScreens();
  createDialogControllers();
  watchDialogsForLook();
  attachNavbar();
  attachKeyboard();
  const back = document.getElementById('btnBackHome');
  if (back) back.addEventListener('click', () => showHomeView());
  // Closing Settings in any way re-applies the saved language, which undoes
  // a preview that was not saved.
  onDialogHidden('settingsModal', () => loadStrings());
}

async function runLanguagePrompt() {
  if (!page.languagePromptPending) return;
  if (!hasHook('settings', 'runLanguagePrompt')) return;
  await runHook('settings', 'runLanguagePrompt');
}

export async function initApp() {
  if (page.booted || running || !api()) return;
  running = true;
  try {
    await step('shared paths', async () => {
      mergeSharedUiPaths(await native.getSharedUiPaths().catch(() => null));
    });
    await step('nations', async () => {
      const nations = await native.getNations().catch(() => null);
      state.allNations = Array.isArray(nations) ? nations.filter((n) => n && typeof n === 'object') : [];
    });
    await step('language options', () => loadDisplayLanguageOptions(state.displayLanguage || 'auto'));
    await step('settings', loadSettings);
    await step('strings', loadStrings);
    page.initialized = true;
    await step('handlers', attachHandlers);
    await step('preferences', loadPreferences);
    await step('apply strings', () => {
      applyStrings();
      copyLookToDialogs();
    });
    await step('data', refreshData);
    await step('language prompt', runLanguagePrompt);
    await nextFrame();
    await nextFrame();
    page.booted = true;
    await native.appReady().catch(() => undefined);
  } finally {
    running = false;
  }
}
