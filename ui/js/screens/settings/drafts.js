// The Settings dialog's drafts: the working nations and the display
// language as they stand while the dialog is open. They live in `page`
// beside the state and reach `state` only when a save succeeds.
//
// Nothing here touches the DOM. Names and their order follow the dialog's
// name locale (the draft language), the same locale the lists show.

import { page, setSettingsDraftLanguage, setSettingsDraftNationCodes, state } from '../../state.js';
import { localeOfLanguage, nameCollator } from '../../format.js';
import { findNation, nationDisplayName, nationLabel, normalizeNationCode } from '../../nations.js';

// Fills both drafts from the saved values (dialog opening).
export function fillDrafts() {
  setSettingsDraftNationCodes(state.workingNationCodes.slice());
  setSettingsDraftLanguage(state.displayLanguage || 'auto');
}

export function draftLanguage() {
  return page.settingsDraftLanguage || 'auto';
}

export function setDraftLanguage(value) {
  setSettingsDraftLanguage(String(value ?? '').trim() || 'auto');
}

// The locale nation names follow while the dialog is open.
export function draftLocale() {
  return localeOfLanguage(draftLanguage());
}

export function draftCodes() {
  return page.settingsDraftNationCodes.slice();
}

function sortName(code) {
  const nation = findNation(code);
  return nation ? nationDisplayName(nation) : code;
}

// Codes ordered by nation name at base strength (case and accents ignored);
// ties keep their code order so the result is stable.
export function sortCodesByName(codes) {
  const collator = nameCollator(draftLocale());
  return codes
    .map((code) => ({ code, name: sortName(code) }))
    .sort((a, b) => collator.compare(a.name, b.name) || (a.code < b.code ? -1 : a.code > b.code ? 1 : 0))
    .map((entry) => entry.code);
}

// Adds codes to the draft set; blanks are ignored. Answers whether the
// draft changed.
export function addCodes(codes) {
  const draft = page.settingsDraftNationCodes.slice();
  let changed = false;
  for (const raw of codes) {
    const code = normalizeNationCode(raw);
    if (!code || draft.includes(code)) continue;
    draft.push(code);
    changed = true;
  }
  if (changed) setSettingsDraftNationCodes(sortCodesByName(draft));
  return changed;
}

// Takes codes out of the draft. Answers whether the draft changed.
export function removeCodes(codes) {
  const gone = new Set(codes.map(normalizeNationCode).filter(Boolean));
  const before = page.settingsDraftNationCodes;
  setSettingsDraftNationCodes(before.filter((code) => !gone.has(normalizeNationCode(code))));
  return page.settingsDraftNationCodes.length !== before.length;
}

function matchesSearch(nation, label, search) {
  if (!search) return true;
  return label.toLowerCase().includes(search)
    || String(nation.code ?? '').toLowerCase().includes(search)
    || String(nation.alpha2 ?? '').toLowerCase().includes(search);
}

// The available list: catalog nations not in the draft that match the
// search text (already trimmed and lower-cased), in catalog order.
export function availableEntries(search) {
  const inDraft = new Set(page.settingsDraftNationCodes.map(normalizeNationCode));
  const entries = [];
  for (const nation of state.allNations) {
    if (!nation || typeof nation !== 'object') continue;
    const code = normalizeNationCode(nation.code);
    if (!code || inDraft.has(code)) continue;
    const label = nationLabel(nation);
    if (matchesSearch(nation, label, search)) entries.push({ code, label });
  }
  return entries;
}

// The selected list: the draft's codes known to the catalog, by name. A
// code the catalog lacks stays in the draft but has no entry.
export function selectedEntries() {
  const entries = [];
  for (const code of sortCodesByName(page.settingsDraftNationCodes)) {
    const nation = findNation(code);
    if (nation) entries.push({ code: normalizeNationCode(code), label: nationLabel(nation) });
  }
  return entries;
}
