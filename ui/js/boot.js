// The boot sequence, run once on "pywebviewready". Every step is awaited in
// order; a step that fails falls back and boot goes on, so the page always
// ends by calling app_ready (the host reveals the window then).

import {
  markBooted, markInitialized, page, setAllNations, setDisplayLanguage, setLanguagePromptPending, setWorkingNationCodes, state,
} from './state.js';
import {
  announceReady, loadAppSettings, loadNations, loadSharedUiPaths, nativeReachable,
} from './actions/startup.js';
import { normalizeNationCode, recomputeWorkingNations, resetNationNameFormatter } from './nations.js';
import { applyStrings, loadDisplayLanguageOptions, loadStrings } from './strings.js';
import { loadPreferences, mergeSharedUiPaths } from './preferences.js';
import { copyLookToDialogs, watchDialogsForLook } from './looks.js';
import { createDialogControllers, onDialogHidden } from './dialogs.js';
import { refreshData } from './refresh.js';
import { loadDailyTargets } from './targets.js';
import { attachNavbar } from './navbar.js';
import { attachKeyboard } from './keyboard.js';
import { showHomeView } from './navigation.js';
import { attachScreens, hasHook, runHook } from './screens/registry.js';
import { loadTableSorts } from './sortheaders.js';
import { ensureRecipes } from './recipes.js';
import { loadDiet } from './diet.js';
import { loadLayoutDirection } from './layoutdirection.js';

let running = false;

// Each step leaves a performance mark "boot: <name>" when it ends, so the
// start can be profiled in any engine.
async function step(name, fn) {
  try {
    await fn();
  } catch (err) {
    console.error(`boot step "${name}" failed:`, err);
  }
  performance.mark(`boot: ${name}`);
}

function nextFrame() {
  return new Promise((resolve) => requestAnimationFrame(() => resolve()));
}

// Quiet: without settings the page starts with no working nations, the
// automatic language and the first-run prompt.
async function loadSettings() {
  const answer = await loadAppSettings();
  if (answer.ok) {
    const settings = answer.value;
    const codes = Array.isArray(settings.working_nation_codes) ? settings.working_nation_codes : [];
    setWorkingNationCodes([...new Set(codes.map(normalizeNationCode).filter(Boolean))]);
    setDisplayLanguage(String(settings.display_language ?? '').trim() || 'auto');
    setLanguagePromptPending(settings.language_prompt_done !== true);
  } else {
    setWorkingNationCodes([]);
    setDisplayLanguage('auto');
    setLanguagePromptPending(true);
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
  if (page.booted || running || !nativeReachable()) return;
  running = true;
  try {
    // Quiet boot steps: each failure falls back (default paths, no nations).
    await step('shared paths', async () => {
      const answer = await loadSharedUiPaths();
      mergeSharedUiPaths(answer.ok ? answer.value : null);
    });
    await step('nations', async () => {
      const answer = await loadNations();
      setAllNations(answer.ok ? answer.value.filter((n) => n && typeof n === 'object') : []);
    });
    await step('language options', () => loadDisplayLanguageOptions(state.displayLanguage || 'auto'));
    await step('settings', loadSettings);
    await step('strings', loadStrings);
    markInitialized();
    await step('handlers', attachHandlers);
    await step('preferences', loadPreferences);
    await step('apply strings', () => {
      applyStrings();
      copyLookToDialogs();
    });
    await step('daily targets', loadDailyTargets);
    await step('data', refreshData);
    await step('language prompt', runLanguagePrompt);
    await nextFrame();
    await nextFrame();
    markBooted();
    // Its answer and its failures are ignored: the host reveals the window
    // after its own timeout when this call never arrives.
    await announceReady();
    // The tables' sorts come after the window is shown: the start-up calls
    // keep their order, and the home view, shown first, has no sorted table.
    await step('table sorts', async () => {
      if (await loadTableSorts()) {
        runHook('foods', 'renderTable');
        runHook('menus', 'renderTable');
      }
    });
    // Recipes are marked in the foods table: loaded now, the first opening
    // of the foods screen does not wait for them and draw its rows twice.
    await step('recipes', ensureRecipes);
    // The diet marks foods in the editors' food pickers only, so it too
    // waits until the window is shown.
    await step('diet', loadDiet);
    // The layout direction: after the window is shown too, so the start-up
    // calls keep their order.
    await step('layout direction', loadLayoutDirection);
  } finally {
    running = false;
  }
}
