// "Copy to…": copies one menu to one or more chosen days. The dialog shows
// one week at a time (previous / next); the days ticked stay chosen while
// the user moves between weeks. Each day gets its own copy through
// `copy_menu` under a free name made from the menu's.

import { copyMenuToDate } from '../../actions/menus.js';
import { longDate, todayIso } from '../../format.js';
import { tFormatNode } from '../../text.js';
import { setContent } from '../../isolate.js';
import { tCount } from '../../plural.js';
import { toastSuccess } from '../../toast.js';
import { hideDialog, showDialog } from '../../dialogs.js';
import { refreshData } from '../../refresh.js';
import { addDays, weekStartOf } from '../../weekdates.js';
import { weekFirstDay } from '../../weekstart.js';

const MODAL = 'copyToModal';

let source = '';
let shownStart = '';
const chosen = new Set();
let copying = false;

const el = (id) => document.getElementById(id);

function renderDays() {
  const box = el('copyToDays');
  if (!box) return;
  const days = Array.from({ length: 7 }, (_, i) => addDays(shownStart, i));
  const range = el('copyToRange');
  if (range) range.textContent = `${longDate(days[0])} – ${longDate(days[6])}`;
  box.replaceChildren(...days.map((iso) => {
    const label = document.createElement('label');
    label.className = 'form-check copy-to-day';
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.className = 'form-check-input';
    box.value = iso;
    box.checked = chosen.has(iso);
    box.addEventListener('change', () => {
      if (box.checked) chosen.add(iso);
      else chosen.delete(iso);
      updateOk();
    });
    const text = document.createElement('span');
    text.className = 'form-check-label';
    text.textContent = longDate(iso);
    label.append(box, text);
    return label;
  }));
  updateOk();
}

function updateOk() {
  const ok = el('btnCopyToOk');
  if (ok) ok.disabled = chosen.size === 0 || copying;
}

// Opens the dialog for menu `name` on the week that holds `date` (today
// when none).
export function openCopyTo(name, date) {
  source = String(name ?? '');
  if (!source) return;
  chosen.clear();
  shownStart = weekStartOf(date || todayIso(), weekFirstDay());
  const title = el('copyToTitle');
  setContent(title, tFormatNode('week.copyTo.title', { name: source }, 'Copy “{name}” to'));
  renderDays();
  showDialog(MODAL);
}

// Copies the menu to every chosen day, earliest first; stops at the first
// failure, which runCall shows. The lists are reloaded either way.
// The toast after copying a menu to `days` days (a drop with Ctrl counts one).
export function copiedToText(days) {
  return tCount('toast.menuCopiedTo', days, {}, { one: 'Menu copied to {count} day', other: 'Menu copied to {count} days' });
}

async function onCopy() {
  if (copying || chosen.size === 0) return;
  copying = true;
  updateOk();
  let copied = 0;
  try {
    for (const day of [...chosen].sort()) {
      const answer = await copyMenuToDate(source, day);
      if (!answer.ok) break;
      copied += 1;
    }
  } finally {
    copying = false;
  }
  if (copied === chosen.size) hideDialog(MODAL);
  await refreshData();
  if (copied > 0) toastSuccess(copiedToText(copied));
  updateOk();
}

export function attachCopyTo() {
  el('btnCopyToPrev')?.addEventListener('click', () => {
    shownStart = addDays(shownStart, -7);
    renderDays();
  });
  el('btnCopyToNext')?.addEventListener('click', () => {
    shownStart = addDays(shownStart, 7);
    renderDays();
  });
  el('btnCopyToOk')?.addEventListener('click', onCopy);
}
