// The format choice beside an Export button: a small list of the formats an
// export can be written in. Its first entry is what the button always wrote
// (the plain-text table for menus), so the button keeps its meaning until
// another format is chosen.

import { t } from './text.js';

// Formats by their native names, with the catalog ids of their labels.
export const FORMAT_LABELS = {
  text: ['export.format.text', 'Text table'],
  csv: ['export.format.csv', 'CSV (spreadsheet)'],
  markdown: ['export.format.markdown', 'Markdown (document)'],
};

export const MENU_FORMATS = ['text', 'csv', 'markdown'];
export const FOOD_FORMATS = ['csv', 'markdown'];

// A select of `formats`; clicks and keys inside it stay inside (it may sit
// in a card that opens on click).
export function formatSelect(formats, id = '') {
  const select = document.createElement('select');
  select.className = 'form-select form-select-sm export-format-select';
  if (id) select.id = id;
  select.dataset.i18nTitle = 'export.format.title';
  select.title = t('export.format.title', 'Export as');
  select.setAttribute('aria-label', select.title);
  for (const format of formats) {
    const [labelId, fallback] = FORMAT_LABELS[format];
    const option = document.createElement('option');
    option.value = format;
    option.dataset.i18n = labelId;
    option.textContent = t(labelId, fallback);
    select.appendChild(option);
  }
  for (const type of ['click', 'keydown', 'dblclick']) select.addEventListener(type, (event) => event.stopPropagation());
  return select;
}

// The chosen format of a select (its first format when there is none).
export function chosenFormat(select, fallback = 'text') {
  return select && select.value ? select.value : fallback;
}

// Puts a format select right before the page's button `button`, disabled
// whenever the button is; answers the select.
export function attachFormatSelect(button, formats) {
  if (!button) return null;
  const existing = document.getElementById(`${button.id}Format`);
  if (existing) return existing;
  const select = formatSelect(formats, `${button.id}Format`);
  button.before(select);
  const mirror = () => { select.disabled = button.disabled; };
  mirror();
  new MutationObserver(mirror).observe(button, { attributes: true, attributeFilter: ['disabled'] });
  return select;
}
