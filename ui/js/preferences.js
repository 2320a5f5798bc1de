// The preferences record (`get_ui_preferences`) and what the shell makes of
// it: the look, the look choices, the version badge, the product page, the
// About dialog, the donation banner and the recent lists.

import { page, setPreferences, setProductPageUrl, setSharedUiPaths } from './state.js';
import { loadUiPreferences } from './actions/startup.js';
import { t } from './text.js';
import { applyLook, copyLookToDialogs, defaultLook, fillLookSelector } from './looks.js';
import { loadRecentLists } from './recent.js';

function appUi() {
  return window.VantrelAppUi || null;
}

// The asset paths the shell uses, before the native side adds its own.
export function defaultSharedUiPaths() {
  const defaults = appUi() ? appUi().DEFAULT_SHARED_UI_PATHS : {};
  return { ...defaults };
}

export function mergeSharedUiPaths(result) {
  const merged = { ...defaultSharedUiPaths() };
  if (result && typeof result === 'object' && !Array.isArray(result)) {
    for (const [key, value] of Object.entries(result)) {
      if (value != null) merged[key] = String(value);
    }
  }
  setSharedUiPaths(merged);
  return merged;
}

function shellOptions() {
  return { sharedPaths: page.sharedUiPaths || defaultSharedUiPaths(), translate: t };
}

// Re-texts the About dialog and restarts the donation banner (which shows
// it at once) from `prefs`, in the current catalog's language.
export function configureShell(prefs) {
  const ui = appUi();
  if (ui) {
    const record = prefs || {};
    ui.configureAboutBox(record, shellOptions());
    ui.configureDonationBanner(record, { ...shellOptions(), mode: 'inline' });
  }
  copyLookToDialogs();
}

function lookOptionsOf(prefs) {
  if (Array.isArray(prefs.theme_options)) return prefs.theme_options;
  if (Array.isArray(prefs.look_and_feel_options)) return prefs.look_and_feel_options;
  return null;
}

function withoutPreferences() {
  applyLook(defaultLook());
  configureShell({});
}

// Loads the preferences and applies them; without the call, or when it
// fails, the default look and the components' built-in texts apply (quiet).
export async function loadPreferences() {
  const answer = await loadUiPreferences();
  if (!answer.ok) {
    withoutPreferences();
    return;
  }
  const prefs = answer.value;
  setPreferences(prefs);
  applyLook(prefs.theme || prefs.look_and_feel || defaultLook());
  loadRecentLists(prefs);
  const options = lookOptionsOf(prefs);
  if (options) fillLookSelector(options);

  const version = String(prefs.app_version ?? '').trim();
  const badge = document.getElementById('appVersionBadge');
  if (version && badge) badge.textContent = `v ${version}`;

  const productPage = String(prefs.product_page_url ?? '').trim();
  if (productPage) setProductPageUrl(productPage);

  configureShell(prefs);
}
