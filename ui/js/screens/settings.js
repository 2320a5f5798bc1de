// Settings dialog (display language, working nations) and the first-run
// language prompt. The parts live in ./settings/:
//   drafts.js        the dialog's drafts and the lists' contents (no DOM)
//   preview.js       previewing a dialog in a language; language selects
//   nation-lists.js  rendering, selection, double click, arrow buttons
//   nation-drag.js   drag and drop between the lists
//   nation-keys.js   the lists from the keyboard
//   dialog.js        opening, language change, OK
//   targets-section.js  the daily targets fields
//   prompt.js, prompt-lines.js   the first-run prompt

import { attachNationLists } from './settings/nation-lists.js';
import { attachNationDrag } from './settings/nation-drag.js';
import { attachNationKeys } from './settings/nation-keys.js';
import { attachSettingsDialog } from './settings/dialog.js';
import { attachLanguagePrompt } from './settings/prompt.js';
import { attachTargetsSection } from './settings/targets-section.js';

export { openSettings } from './settings/dialog.js';
export { runLanguagePrompt } from './settings/prompt.js';

// Wires both dialogs' controls once (boot).
export function attach() {
  attachNationLists();
  attachNationDrag();
  attachNationKeys();
  attachSettingsDialog();
  attachLanguagePrompt();
  attachTargetsSection();
}
