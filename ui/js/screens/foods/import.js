// Getting foods in and out of the catalog as files: Export… (CSV or
// Markdown through the save dialog) and Import… (a file chosen in the open
// dialog, previewed, then written while a progress bar follows the native
// side's count).

import { commitFoodImport, exportFoods, foodImportProgress, previewFoodImport } from '../../actions/transfer.js';
import { isRecord } from '../../records.js';
import { t, tFormat } from '../../text.js';
import { tCount } from '../../plural.js';
import { toastSuccess } from '../../toast.js';
import { refreshData } from '../../refresh.js';
import { buildDialog, dismissButton, hideDialog, showDialog } from '../../dialogs.js';
import { FOOD_FORMATS, chosenFormat, formatSelect } from '../../exportformat.js';

const MODAL_ID = 'importModal';
// Rows shown in the preview table; the rest are counted.
export const PREVIEW_ROWS = 200;
const PROGRESS_POLL_MS = 150;

const byId = (id) => document.getElementById(id);
let preview = null;

function element(tag, className, text) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
}

function labelled(tag, id, fallback, className = '') {
  const node = element(tag, className, t(id, fallback));
  node.dataset.i18n = id;
  return node;
}

function button(id, key, fallback, className) {
  const b = labelled('button', key, fallback, `btn btn-sm ${className}`);
  b.type = 'button';
  b.id = id;
  return b;
}

// The toolbar's Export… (with its format) and Import… buttons, after
// `after`.
export function attachFoodTransfer(after) {
  if (!after || byId('btnImportFoods')) return;
  const format = formatSelect(FOOD_FORMATS, 'btnExportFoodsFormat');
  const exportButton = button('btnExportFoods', 'foods.export', 'Export…', 'btn-outline-secondary');
  exportButton.addEventListener('click', () => exportFoods(chosenFormat(format, 'csv')));
  const importButton = button('btnImportFoods', 'foods.import', 'Import…', 'btn-outline-secondary');
  importButton.addEventListener('click', () => startImport());
  after.after(format, exportButton, importButton);
}

function modal() {
  let root = byId(MODAL_ID);
  if (root) return root;
  const skeleton = buildDialog({
    id: MODAL_ID, className: 'app-secondary-surface import-modal', size: 'modal-xl modal-dialog-scrollable', titleId: 'importTitle',
  });
  root = skeleton.root;
  skeleton.body.innerHTML = `
    <p id="importSummary" class="mb-1"></p>
    <p id="importPreviewNote" class="small text-muted"></p>
    <div class="table-wrap import-preview-wrap">
      <table id="importPreview" class="table table-sm data-table"><caption class="visually-hidden"></caption><thead></thead><tbody></tbody></table>
    </div>
    <section id="importProblems" class="import-notes"><h3 class="fs-6"></h3><ul class="small"></ul></section>
    <section id="importWarnings" class="import-notes"><h3 class="fs-6"></h3><ul class="small"></ul></section>
    <fieldset id="importDuplicates" class="mt-2">
      <legend class="fs-6"></legend>
      <div class="form-check"><input class="form-check-input" type="radio" name="importMode" id="importModeSkip" value="skip" checked><label class="form-check-label" for="importModeSkip"></label></div>
      <div class="form-check"><input class="form-check-input" type="radio" name="importMode" id="importModeUpdate" value="update"><label class="form-check-label" for="importModeUpdate"></label></div>
    </fieldset>
    <div id="importProgressWrap" class="mt-3" hidden>
      <div class="progress" role="progressbar" id="importProgress" aria-valuemin="0" aria-valuemax="100" aria-valuenow="0">
        <div class="progress-bar" style="width: 0%"></div>
      </div>
      <p id="importProgressText" class="small mt-1"></p>
    </div>`;
  skeleton.footer.append(dismissButton(button('btnImportCancel', 'common.cancel', 'Cancel', 'btn-outline-secondary')),
    button('btnImportRun', 'import.run', 'Import', 'btn-primary'));
  const texts = [
    ['#importTitle', 'import.title', 'Import foods'],
    ['#importPreview caption', 'import.title', 'Import foods'],
    ['#importProblems h3', 'import.problems', 'Rows left out'],
    ['#importWarnings h3', 'import.warnings', 'Notes on imported rows'],
    ['#importModeSkip + label', 'import.mode.skip', "Keep the catalog's foods (skip these rows)"],
    ['#importModeUpdate + label', 'import.mode.update', "Update the catalog's foods from the file"],
  ];
  for (const [selector, id, fallback] of texts) {
    const node = root.querySelector(selector);
    node.dataset.i18n = id;
    node.textContent = t(id, fallback);
  }
  root.querySelector('#btnImportRun').addEventListener('click', () => commit());
  return root;
}

// Note codes whose text counts one of its parameters, by that parameter: the
// text is a counted family (see plural.js) chosen by the parameter's value.
const COUNTED_NOTES = { column_count: 'found' };

// A note's text in the user's language: its code's catalog text with its
// parameters, the native English message when the code has none.
export function noteText(note) {
  const params = isRecord(note?.params) ? note.params : {};
  const english = String(note?.message ?? '');
  const counted = Object.hasOwn(COUNTED_NOTES, note?.code) ? COUNTED_NOTES[note.code] : null;
  const message = counted
    ? tCount(`import.problem.${note.code}`, params[counted], params, { other: english })
    : tFormat(`import.problem.${note?.code}`, params, english);
  return tFormat('import.line', { line: note?.line, message }, 'Line {line}: {message}');
}

function fillNotes(section, notes) {
  const list = section.querySelector('ul');
  list.replaceChildren(...notes.map((n) => element('li', '', noteText(n))));
  section.hidden = notes.length === 0;
}

const PREVIEW_COLUMNS = [
  ['foods.col.name', 'Name', (r) => r.display],
  ['foods.col.brand', 'Brand', (r) => r.brand],
  ['foods.col.kcal', 'Kcal', (r) => r.kcal],
  ['foods.col.proteins', 'Proteins', (r) => r.proteins],
  ['foods.col.carbs', 'Carbs', (r) => r.total_carbs],
  ['foods.col.fat', 'Fat', (r) => r.total_fat],
  ['foods.col.satFat', 'Sat. fat', (r) => r.saturated_fat],
  ['foods.col.sugars', 'Sugars', (r) => r.sugars],
  ['foods.col.fibers', 'Fibers', (r) => r.fibers],
  ['foods.col.salt', 'Salt', (r) => r.salt],
  ['foods.col.defaultQuantity', 'Default qty', (r) => r.default_quantity],
];

const NAME_KEYS = ['name_en', 'name_fr', 'name_sp', 'name_it', 'name_de', 'name_zh', 'name_ja', 'name_ar', 'name_pt', 'name_hi', 'name_ru'];
function displayName(row) {
  for (const key of NAME_KEYS) {
    const v = String(row?.[key] ?? '').trim();
    if (v) return v;
  }
  return '';
}

const round = (v) => {
  const n = Number(v);
  return Number.isFinite(n) ? String(Math.round(n * 100) / 100) : '';
};

function renderPreview(answer) {
  const root = modal();
  const rows = Array.isArray(answer.rows) ? answer.rows : [];
  const problems = Array.isArray(answer.problems) ? answer.problems : [];
  const warnings = Array.isArray(answer.warnings) ? answer.warnings : [];
  const duplicates = Array.isArray(answer.duplicates) ? answer.duplicates : [];
  root.querySelector('#importSummary').textContent =
    tCount('import.summary', rows.length, { path: answer.path }, { one: '{count} food read from {path}', other: '{count} foods read from {path}' });
  const note = root.querySelector('#importPreviewNote');
  note.hidden = rows.length <= PREVIEW_ROWS;
  note.textContent = tFormat('import.previewNote', { shown: PREVIEW_ROWS, rows: rows.length }, 'The first {shown} of {rows} are shown');
  const headRow = element('tr');
  for (const [id, fallback] of PREVIEW_COLUMNS) headRow.appendChild(element('th', '', t(id, fallback)));
  root.querySelector('#importPreview thead').replaceChildren(headRow);
  const duplicateRows = new Set(duplicates.map((d) => Number(d.row)));
  const body = root.querySelector('#importPreview tbody');
  body.replaceChildren(...rows.slice(0, PREVIEW_ROWS).map((row, i) => {
    const tr = element('tr', duplicateRows.has(i) ? 'import-duplicate table-warning' : '');
    const values = { ...row, display: displayName(row) };
    PREVIEW_COLUMNS.forEach(([, , get], c) => {
      const v = get(values);
      tr.appendChild(element('td', c > 1 ? 'text-end' : '', c > 1 ? round(v) : String(v ?? '')));
    });
    return tr;
  }));
  fillNotes(root.querySelector('#importProblems'), problems);
  fillNotes(root.querySelector('#importWarnings'), warnings);
  const dupes = root.querySelector('#importDuplicates');
  dupes.hidden = duplicates.length === 0;
  dupes.querySelector('legend').textContent = tCount('import.duplicates', duplicates.length, {}, {
    one: '{count} food has the name and brand of a food already in the catalog',
    other: '{count} foods have the name and brand of a food already in the catalog',
  });
  root.querySelector('#importModeSkip').checked = true;
  root.querySelector('#importProgressWrap').hidden = true;
  root.querySelector('#btnImportRun').disabled = rows.length === 0;
}

// Import…: the open dialog, then the preview. Answers the preview (null when
// cancelled or failed).
export async function startImport() {
  const answer = await previewFoodImport();
  if (!answer.ok || answer.value.cancelled) return null;
  preview = answer.value;
  renderPreview(preview);
  showDialog(MODAL_ID);
  return preview;
}

function showProgress(done, total) {
  const root = modal();
  const percent = total > 0 ? Math.min(100, Math.round((done / total) * 100)) : 0;
  const bar = root.querySelector('#importProgress');
  bar.setAttribute('aria-valuenow', String(percent));
  bar.querySelector('.progress-bar').style.width = `${percent}%`;
  root.querySelector('#importProgressText').textContent =
    tFormat('import.progress', { done, total }, 'Importing {done} of {total}');
}

// The closing toast: how many rows were added, updated, skipped and failed,
// each number in the form of its own count.
export function importedText(counts) {
  const part = (key) => tCount(`toast.imported.${key}`, counts?.[key] ?? 0, {}, { other: `{count} ${key}` });
  return tFormat('toast.imported.list',
    { added: part('added'), updated: part('updated'), skipped: part('skipped'), failed: part('failed') },
    '{added}, {updated}, {skipped}, {failed}');
}

// Writes the previewed file's foods; the bar follows the native count until
// the commit answers.
async function commit() {
  if (!preview) return null;
  const root = modal();
  const mode = root.querySelector('#importModeUpdate').checked ? 'update' : 'skip';
  const run = root.querySelector('#btnImportRun');
  run.disabled = true;
  root.querySelector('#importProgressWrap').hidden = false;
  showProgress(0, Array.isArray(preview.rows) ? preview.rows.length : 0);
  let finished = false;
  const poll = (async () => {
    while (!finished) {
      await new Promise((resolve) => setTimeout(resolve, PROGRESS_POLL_MS));
      if (finished) break;
      const p = await foodImportProgress();
      if (!finished && isRecord(p) && p.running) showProgress(Number(p.done) || 0, Number(p.total) || 0);
    }
  })();
  const answer = await commitFoodImport(preview.path, mode);
  finished = true;
  await poll;
  run.disabled = false;
  if (!answer.ok) return null;
  const counts = answer.value;
  showProgress(Number(counts.added) + Number(counts.updated) + Number(counts.skipped) + Number(counts.failed),
    Array.isArray(preview.rows) ? preview.rows.length : 0);
  toastSuccess(importedText(counts));
  hideDialog(MODAL_ID);
  preview = null;
  await refreshData();
  return counts;
}
