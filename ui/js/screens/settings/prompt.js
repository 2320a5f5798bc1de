// The first-run language prompt: shown once, on a start whose settings say
// the question has not been answered, and closed only by a successful
// `complete_language_prompt`. Boot waits for it before calling app_ready.

import { page, setDisplayLanguage, setLanguagePromptDraft, setLanguagePromptPending, state } from '../../state.js';
import { completeLanguagePrompt, languagePromptAvailable } from '../../actions/settings.js';
import { hideDialog, showDialog } from '../../dialogs.js';
import { recomputeWorkingNations, resetNationNameFormatter } from '../../nations.js';
import { loadDisplayLanguageOptions, loadStrings } from '../../strings.js';
import { fillLanguageSelect, previewDialog } from './preview.js';
import { renderPromptLines } from './prompt-lines.js';

const MODAL = 'languagePromptModal';
// Longest wait for the closing animation before boot goes on regardless.
const HIDE_WAIT_MS = 1000;

let finish = null; // resolves the promise boot is waiting on
let completing = false;

function el(id) {
  return document.getElementById(id);
}

// Loads the options in the draft language into the select. When the select
// cannot take the draft, its first option becomes the draft.
async function fillSelect() {
  const select = el('languagePromptSelect');
  const options = await loadDisplayLanguageOptions(page.languagePromptDraft);
  const value = fillLanguageSelect(select, options, page.languagePromptDraft);
  if (value && value !== page.languagePromptDraft) setLanguagePromptDraft(value);
}

async function onLanguageChanged(event) {
  setLanguagePromptDraft(event.target.value.trim() || 'auto');
  await fillSelect();
  await previewDialog(el(MODAL), page.languagePromptDraft);
}

function whenHidden(modal) {
  return new Promise((resolve) => {
    const timer = setTimeout(resolve, HIDE_WAIT_MS);
    modal.addEventListener('hidden.bs.modal', () => {
      clearTimeout(timer);
      resolve();
    }, { once: true });
  });
}

async function onContinue() {
  if (completing || !finish) return;
  const select = el('languagePromptSelect');
  const language = (select && select.value.trim()) || page.languagePromptDraft || 'auto';
  completing = true;
  try {
    const answer = await completeLanguagePrompt(language);
    if (!answer.ok) return;
    setDisplayLanguage(language);
    setLanguagePromptPending(false);
    await loadStrings();
    await loadDisplayLanguageOptions(state.displayLanguage);
    resetNationNameFormatter();
    recomputeWorkingNations();
    const modal = el(MODAL);
    const hidden = modal ? whenHidden(modal) : Promise.resolve();
    hideDialog(MODAL);
    await hidden;
    const done = finish;
    finish = null;
    done();
  } finally {
    completing = false;
  }
}

// Shows the prompt when it is pending and resolves once it has been
// answered. Without the native call the prompt is skipped for this start.
export async function runLanguagePrompt() {
  if (!page.languagePromptPending) return;
  if (!languagePromptAvailable()) {
    setLanguagePromptPending(false);
    return;
  }
  setLanguagePromptDraft(state.displayLanguage || 'auto');
  await fillSelect();
  await renderPromptLines(el('languagePromptMultilingual'));
  await previewDialog(el(MODAL), page.languagePromptDraft);
  const answered = new Promise((resolve) => { finish = resolve; });
  showDialog(MODAL);
  await answered;
}

export function attachLanguagePrompt() {
  const select = el('languagePromptSelect');
  if (select) select.addEventListener('change', onLanguageChanged);
  const button = el('btnLanguagePromptContinue');
  if (button) button.addEventListener('click', onContinue);
}
