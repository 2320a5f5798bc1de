// The Settings dialog: opening with fresh drafts, previewing the draft
// language, and OK.
//
// While the dialog is open its own texts and the nation names follow the
// draft language; the rest of the page keeps the saved one. However the
// dialog closes, the shell re-applies the saved language's strings
// (boot wires that), which undoes a preview that was not saved; this module
// puts back the nation-name locale and the language options it borrowed.

import { setDisplayLanguage, setDisplayLanguageOptions, setWorkingNationCodes, state } from '../../state.js';
import { saveSettings, settingsStorable } from '../../actions/settings.js';
import { t } from '../../text.js';
import { toastError, toastSuccess } from '../../toast.js';
import { hideDialog, isDialogOpen, onDialogHidden, showDialog } from '../../dialogs.js';
import { recomputeWorkingNations, resetNationNameFormatter, setNationNameLocale } from '../../nations.js';
import { loadDisplayLanguageOptions, loadStrings } from '../../strings.js';
import { refreshData } from '../../refresh.js';
import { draftCodes, draftLanguage, draftLocale, fillDrafts, setDraftLanguage } from './drafts.js';
import { renderNationLists, resetCurrent } from './nation-lists.js';
import { fillLanguageSelect, previewDialog } from './preview.js';
import {
  checkTargetFields, fillTargetFields, fillWeekFirstDay, resetWeekFirstDay, saveTargetFields, saveWeekFirstDayField,
} from './targets-section.js';
import { fillDietField, saveDietField } from './diet-section.js';
import { fillLayoutDirectionField, saveLayoutDirectionField } from './layout-section.js';
import { checkNutrientTargetFields, fillNutrientTargetFields, saveNutrientTargetFields } from './nutrient-targets-section.js';

const MODAL = 'settingsModal';

let opening = false;
let saving = false;
let saved = false;
let optionsBeforeOpen = null; // the saved language's options, put back on Cancel

function el(id) {
  return document.getElementById(id);
}

// Nation names (and their order) follow the draft language from now on.
function useDraftLocale() {
  setNationNameLocale(draftLocale());
  resetNationNameFormatter();
}

async function reloadOptions() {
  const options = await loadDisplayLanguageOptions(draftLanguage());
  fillLanguageSelect(el('settingsDisplayLanguage'), options, draftLanguage());
}

// Opens the dialog (navbar gear button, home Setup tile).
export async function openSettings() {
  if (opening || isDialogOpen(MODAL)) return;
  opening = true;
  try {
    saved = false;
    optionsBeforeOpen = state.displayLanguageOptions.slice();
    fillDrafts();
    fillTargetFields();
    const search = el('settingsNationSearch');
    if (search) search.value = '';
    useDraftLocale();
    await reloadOptions();
    await resetWeekFirstDay(draftLocale());
    fillDietField();
    fillLayoutDirectionField();
    await fillNutrientTargetFields();
    resetCurrent();
    renderNationLists();
    await previewDialog(el(MODAL), draftLanguage());
    showDialog(MODAL);
  } finally {
    opening = false;
  }
}

async function onLanguageChanged(event) {
  setDraftLanguage(event.target.value);
  useDraftLocale();
  renderNationLists();
  await reloadOptions();
  await fillWeekFirstDay(draftLocale());
  await previewDialog(el(MODAL), draftLanguage());
}

// OK: refused in the page without a nation or with a target out of range,
// else saved through the native side (settings, then the targets, the first
// day of the week, the diet, the layout direction, the nutrient targets and the currency when
// they changed); a refusal there keeps the dialog open with its drafts.
async function onSave() {
  if (saving) return;
  const codes = draftCodes();
  if (codes.length === 0) {
    toastError(t('toast.selectNation', 'Select at least one nation'));
    return;
  }
  if (!settingsStorable()) return;
  const targets = checkTargetFields();
  if (!targets) return;
  const nutrientTargets = checkNutrientTargetFields();
  if (!nutrientTargets) return;
  const select = el('settingsDisplayLanguage');
  const language = (select ? select.value.trim() : '') || 'auto';
  saving = true;
  try {
    const answer = await saveSettings(codes, language);
    if (!answer.ok) return;
    saved = true;
    setWorkingNationCodes(codes);
    setDisplayLanguage(language);
    setNationNameLocale('');
    resetNationNameFormatter();
    await loadStrings();
    await loadDisplayLanguageOptions(state.displayLanguage);
    recomputeWorkingNations();
    // A refusal of the targets keeps the dialog open with its fields.
    if (!(await saveTargetFields(targets))) return;
    if (!(await saveWeekFirstDayField())) return;
    if (!(await saveDietField())) return;
    if (!(await saveLayoutDirectionField())) return;
    if (!(await saveNutrientTargetFields(nutrientTargets))) return;
    hideDialog(MODAL);
    await refreshData();
    toastSuccess(t('toast.settingsSaved', 'Settings saved'));
  } finally {
    saving = false;
  }
}

// Runs before the shell's own "hidden" handler re-applies the strings, so
// that the page renders with the saved locale and options again.
function onHidden() {
  setNationNameLocale('');
  resetNationNameFormatter();
  if (!saved && optionsBeforeOpen) setDisplayLanguageOptions(optionsBeforeOpen);
  optionsBeforeOpen = null;
}

export function attachSettingsDialog() {
  const select = el('settingsDisplayLanguage');
  if (select) select.addEventListener('change', onLanguageChanged);
  const ok = el('btnSaveSettings');
  if (ok) ok.addEventListener('click', onSave);
  onDialogHidden(MODAL, onHidden);
}
