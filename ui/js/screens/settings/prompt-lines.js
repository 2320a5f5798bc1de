// The multilingual lines of the first-run prompt: one line per interface
// language, each with its flag, asking the same question in that language.
// The native side supplies flags and texts; the page only lays them out,
// always left to right, whatever the script of a line.

import { loadPromptLines } from '../../actions/settings.js';

const WHITE_FLAG = '\u{1F3F3}\uFE0F';

// Used when the native side has no lines to give.
export const BUILT_IN_LINES = [{
  code: 'en',
  flag: '\u{1F1EC}\u{1F1E7}',
  text: 'Select the language for the application interface. You can change this language later in Settings.',
}];

// Rows as the native side sends them: a text, or a record with `code`,
// `flag` and `text`. Rows without text are skipped.
export function cleanPromptLines(rows) {
  if (!Array.isArray(rows)) return [];
  const lines = [];
  for (const row of rows) {
    let line = null;
    if (typeof row === 'string') line = { code: '', flag: '', text: row };
    else if (row && typeof row === 'object' && !Array.isArray(row)) {
      line = { code: String(row.code ?? ''), flag: String(row.flag ?? ''), text: String(row.text ?? '') };
    }
    if (line && line.text.trim() !== '') lines.push(line);
  }
  return lines;
}

// Quiet: the built-in line stands in for lines that do not come.
async function loadLines() {
  const answer = await loadPromptLines();
  const lines = answer.ok ? cleanPromptLines(answer.value) : [];
  return lines.length > 0 ? lines : BUILT_IN_LINES;
}

function buildLine(line) {
  const item = document.createElement('li');
  item.className = 'language-prompt-line';
  item.dir = 'ltr';
  item.dataset.lang = line.code;
  const flag = document.createElement('span');
  flag.className = 'language-prompt-flag';
  flag.setAttribute('aria-hidden', 'true');
  flag.textContent = line.flag || WHITE_FLAG;
  const text = document.createElement('span');
  text.className = 'language-prompt-text';
  // The language tag lets fonts and screen readers treat the text as what
  // it is; the direction stays left to right on purpose.
  if (line.code) text.lang = line.code;
  text.textContent = line.text;
  item.append(flag, text);
  return item;
}

// Fills `host` with the lines (the built-in English line when the native
// side answers nothing usable).
export async function renderPromptLines(host) {
  if (!host) return;
  const lines = await loadLines();
  const list = document.createElement('ul');
  list.className = 'language-prompt-list';
  list.dir = 'ltr';
  list.append(...lines.map(buildLine));
  host.dir = 'ltr';
  host.replaceChildren(list);
}
