// The calls of the start-up: the asset paths, the nations, the settings,
// the language options and strings, the preferences, the daily targets and
// the final app_ready. Every read is quiet: the boot step that makes it has
// a fallback, so a failure is only logged. Each answers runCall's
// { ok, value } (see calls.js).

import { api, native } from '../api.js';
import { isRecord, runCall } from '../calls.js';

// Whether the native side is there at all; without it the page does not
// start.
export function nativeReachable() {
  return !!api();
}

// The value: a record of asset names to paths (any answer is passed on).
export function loadSharedUiPaths() {
  return runCall('get_shared_ui_paths', native.getSharedUiPaths, { quiet: true });
}

// The value: the list of nations.
export function loadNations() {
  return runCall('get_nations', native.getNations, { accepts: Array.isArray, quiet: true });
}

// The value: the settings record (working nations, display language, the
// prompt's state).
export function loadAppSettings() {
  return runCall('get_app_settings', native.getAppSettings, { accepts: isRecord, quiet: true });
}

// The value: the language choices labelled in `language`, for the system
// language `hint` (rows are passed on as answered).
export function loadLanguageOptions(language, hint) {
  return runCall('get_display_language_options',
    () => native.getDisplayLanguageOptions(language, hint), { quiet: true });
}

// The value: the string catalog of `language` (a record of id -> text).
export function loadUiStrings(language, hint) {
  return runCall('get_ui_strings', () => native.getUiStrings(language, hint), { accepts: isRecord, quiet: true });
}

// The value: the preferences record (look, version, recent lists...).
export function loadUiPreferences() {
  return runCall('get_ui_preferences', native.getUiPreferences, { accepts: isRecord, quiet: true });
}

// The value: the daily targets by totals key.
export function loadStoredDailyTargets() {
  return runCall('get_daily_targets', native.getDailyTargets, { accepts: isRecord, quiet: true });
}

// Tells the host the page is drawn; its answer and failures are ignored
// (the host reveals the window after its own timeout without it).
export function announceReady() {
  return runCall('app_ready', native.appReady, { quiet: true });
}
