// Settings dialog (display language, working nations) and the first-run
// language prompt.
//
// TODO: drafts, previews, nation lists, save, and `runLanguagePrompt`
// (boot skips the prompt while this module does not export it).

import { showDialog } from '../dialogs.js';

// Wires the dialog's controls (boot).
export function attach() {}

// Opens the Settings dialog (navbar gear button, Setup tile).
export function openSettings() {
  showDialog('settingsModal');
}
