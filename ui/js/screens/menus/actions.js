// The menu editor's strip and footer actions that are not about closing it
// (realign, copy, export after a save), and the panel's delete.

import { selectMenu, state } from '../../state.js';
import { deleteMenu } from '../../actions/menus.js';
import { t, tFormat } from '../../text.js';
import { tCount } from '../../plural.js';
import { toastInfo, toastSuccess } from '../../toast.js';
import { showConfirm } from '../../confirm.js';
import { refreshData } from '../../refresh.js';
import { dailyTotalsLine } from '../../menutext.js';
import { dailyTotals } from '../../totals.js';
import { copyMenuText, copyWithToast } from '../../menushare.js';
import { exportSavedMenu } from '../../actions/exports.js';
import { realignDraft } from './realign.js';
import { currentMenu, noteChange, renderEditor, saveMenuDraft, takeSnapshot } from './editor.js';
import { renderTable } from './table.js';
import { MENU_FORMATS, attachFormatSelect, chosenFormat } from '../../exportformat.js';

const el = (id) => document.getElementById(id);

// Brings changed food copies in line with the catalog; the change stays in
// the draft until the menu is accepted.
export function realign() {
  if (!state.menuDraft) return;
  const { updated, missing } = realignDraft(state.menuDraft);
  renderEditor();
  noteChange();
  if (updated > 0) {
    toastSuccess(tCount('toast.menuRealigned', updated, {},
      { one: 'Updated {count} food from catalog', other: 'Updated {count} foods from catalog' }));
  } else if (missing > 0) {
    toastInfo(tCount('toast.menuRealignMissing', missing, {},
      { one: 'Already aligned ({count} food not in catalog)', other: 'Already aligned ({count} foods not in catalog)' }));
  } else {
    toastInfo(t('toast.menuAlreadyAligned', 'Nutrition already aligned with catalog'));
  }
}

export function copyDailyTotals() {
  if (!state.menuDraft) return Promise.resolve(false);
  return copyWithToast(dailyTotalsLine(dailyTotals(currentMenu())), t('toast.dailyTotalsCopied', 'Daily totals copied'));
}

export function copyMenuAll() {
  if (!state.menuDraft) return Promise.resolve(false);
  return copyMenuText(currentMenu());
}

// Export inside the editor: save the draft, export the saved menu, stay
// open. The saved state becomes the new snapshot. No "Menu saved" toast and
// no recent-menus touch: the user has not accepted the editor.
export async function exportFromEditor(format = 'text') {
  if (!state.menuDraft) return;
  const selectedBefore = state.selectedMenuName;
  const saved = await saveMenuDraft();
  if (!saved) return;
  selectMenu(saved);
  const nameField = el('menuName');
  if (nameField) nameField.value = saved;
  await refreshData();
  await exportSavedMenu(saved, format);
  // The selection returns to what it was. When that menu is gone (this save
  // renamed it), the saved menu is selected instead of a name that no
  // longer exists.
  const stillThere = selectedBefore && state.menus.some((m) => String(m?.name ?? '') === selectedBefore);
  selectMenu(stillThere ? selectedBefore : saved);
  takeSnapshot();
  renderTable();
}

export async function exportSelected(format = 'text') {
  await exportSavedMenu(state.selectedMenuName, format);
}

export async function deleteSelected() {
  const name = state.selectedMenuName;
  if (!name) return;
  const confirmed = await showConfirm(tFormat('confirm.deleteMenuNamed', { name }, 'Delete menu "{name}"?'));
  if (!confirmed) return;
  // A failure (also a file the native side could not remove) is shown and
  // changes nothing: the menu stays selected and listed.
  const answer = await deleteMenu(name);
  if (!answer.ok) return;
  selectMenu('');
  await refreshData();
  toastSuccess(t('toast.menuDeleted', 'Menu deleted'));
}

export function attachActions() {
  el('btnRealignMenuFoods')?.addEventListener('click', () => realign());
  el('btnCopyDailyTotals')?.addEventListener('click', () => copyDailyTotals());
  el('btnCopyMenuAll')?.addEventListener('click', () => copyMenuAll());
  const format = attachFormatSelect(el('btnExportMenuEditor'), MENU_FORMATS);
  el('btnExportMenuEditor')?.addEventListener('click', () => exportFromEditor(chosenFormat(format)));
}
