// The calls of the Settings dialog and the first-run language prompt:
// storing the settings, the daily targets, the first day of the week and
// the diet, previewing a language's strings, and finishing the prompt. Every action
// answers runCall's { ok, value } (see calls.js); the quiet ones only log
// their failure, because the caller has a fallback.

import { hasCall, native } from '../api.js';
import { isRecord, runCall } from '../calls.js';
import { t } from '../text.js';

// Whether the settings can be stored at all; without the call the dialog
// saves nothing, silently.
export function settingsStorable() {
  return hasCall('save_app_settings');
}

// Stores the working nations (`codes`) and the display language.
export function saveSettings(codes, language) {
  return runCall('save_app_settings',
    () => native.saveAppSettings({ working_nation_codes: codes, display_language: language }));
}

export function saveDailyTargets(values) {
  return runCall('save_daily_targets', () => native.saveDailyTargets(values));
}

// The catalog of `language` for a preview; quiet.
export function previewStrings(language, hint) {
  return runCall('get_ui_strings', () => native.getUiStrings(language, hint), { accepts: isRecord, quiet: true });
}

// Whether this start can ask for the language at all.
export function languagePromptAvailable() {
  return hasCall('complete_language_prompt');
}

// The lines the prompt shows in every language; quiet.
export function loadPromptLines() {
  return runCall('get_language_prompt_lines', native.getLanguagePromptLines, { quiet: true });
}

// Stores the language chosen in the prompt and marks the prompt answered.
export function completeLanguagePrompt(language) {
  return runCall('complete_language_prompt', () => native.completeLanguagePrompt(language), {
    failure: () => t('toast.loadFailed', 'Failed to load foods and menus'),
  });
}

// Whether the stored first day of the week can be read at all.
export function weekFirstDayReadable() {
  return hasCall('get_week_first_day');
}

// The stored first day (1 Monday ... 7 Sunday, 0 automatic); quiet, and an
// answer `accepts` refuses counts as a failure.
export function loadWeekFirstDay(accepts) {
  return runCall('get_week_first_day', native.getWeekFirstDay, { accepts, quiet: true });
}

export function saveWeekFirstDay(day) {
  return runCall('save_week_first_day', () => native.saveWeekFirstDay(day));
}

// The stored diet; quiet, and an answer `accepts` refuses counts as a
// failure.
export function loadDiet(accepts) {
  return runCall('get_diet', native.getDiet, { accepts, quiet: true });
}

export function saveDiet(diet) {
  return runCall('save_diet', () => native.saveDiet(diet));
}

// Whether the stored diet can be read at all.
export function dietReadable() {
  return hasCall('get_diet');
}

// Whether the stored layout direction can be read at all.
export function layoutDirectionReadable() {
  return hasCall('get_layout_direction');
}

// The stored layout direction; quiet, and an answer `accepts` refuses
// counts as a failure.
export function loadLayoutDirection(accepts) {
  return runCall('get_layout_direction', native.getLayoutDirection, { accepts, quiet: true });
}

export function saveLayoutDirection(direction) {
  return runCall('save_layout_direction', () => native.saveLayoutDirection(direction));
}
