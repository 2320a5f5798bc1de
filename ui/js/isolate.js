// Filling a translated sentence's placeholders so that every value put into
// it (a number, a unit, a name, a code, a date) keeps its own reading order
// whatever the sentence's language: Arabic text around "320" and "0", or an
// Arabic food name inside an English sentence, reads in the right order.
//
// One filler, three sinks: plain text (title and aria-label attributes,
// option texts, toasts, confirm texts) wraps each value in the Unicode
// isolates FSI … PDI, but only when the catalog's language is written right
// to left, so the texts of the other languages stay as they were; DOM text
// wraps each value in a <bdi> element (its textContent is the value's); and
// markup does the same as escaped HTML.

import { escapeHtml } from './format.js';

const FSI = '\u2068';
const PDI = '\u2069';
const RTL_LANGUAGES = new Set(['ar', 'he', 'fa', 'ur']);

function catalogLocale() {
  const client = typeof window !== 'undefined' ? window.VantrelI18n : undefined;
  return client && typeof client.locale === 'function' ? String(client.locale() || '') : 'en';
}

// Whether `language` (a code such as "ar" or "ar-EG") is written right to left.
export function isRightToLeft(language) {
  return RTL_LANGUAGES.has(String(language ?? '').split('-')[0].trim().toLowerCase());
}

// Whether the catalog the page shows is of a right-to-left language.
export function catalogIsRightToLeft() {
  return isRightToLeft(catalogLocale());
}

const isNode = (value) => typeof Node !== 'undefined' && value instanceof Node;

function valueText(value) {
  if (value == null) return '';
  return isNode(value) ? String(value.textContent ?? '') : String(value);
}

// The template cut into its pieces: plain strings, and { value } for each
// `{name}` that `vars` names (an absent value is an empty one). Placeholders
// without a variable stay as text; a value's own text is never searched for
// placeholders.
export function fillParts(template, vars) {
  const text = String(template ?? '');
  const names = vars && typeof vars === 'object' ? vars : {};
  const parts = [];
  let plain = '';
  let at = 0;
  const pattern = /\{([^{}]*)\}/g;
  for (let m = pattern.exec(text); m; m = pattern.exec(text)) {
    if (!Object.prototype.hasOwnProperty.call(names, m[1])) continue;
    plain += text.slice(at, m.index);
    if (plain) parts.push(plain);
    plain = '';
    parts.push({ value: names[m[1]] });
    at = m.index + m[0].length;
  }
  plain += text.slice(at);
  if (plain) parts.push(plain);
  return parts;
}

// The parts as one text; values isolated when the catalog is right to left.
export function partsText(parts) {
  const isolate = catalogIsRightToLeft();
  return parts.map((p) => {
    if (typeof p === 'string') return p;
    const value = valueText(p.value);
    return isolate && value ? `${FSI}${value}${PDI}` : value;
  }).join('');
}

// The parts as DOM nodes: text, and a <bdi> around each value (a value that
// is itself a node, such as a nested sentence, goes inside as a copy, so a
// placeholder used twice shows it twice).
export function partsFragment(parts) {
  const fragment = document.createDocumentFragment();
  for (const p of parts) {
    if (typeof p === 'string') {
      fragment.appendChild(document.createTextNode(p));
      continue;
    }
    const bdi = document.createElement('bdi');
    if (isNode(p.value)) bdi.appendChild(p.value.cloneNode(true));
    else bdi.textContent = valueText(p.value);
    fragment.appendChild(bdi);
  }
  return fragment;
}

// The parts as escaped markup, each value in a <bdi>.
export function partsHtml(parts) {
  return parts.map((p) => (typeof p === 'string' ? escapeHtml(p) : `<bdi>${escapeHtml(valueText(p.value))}</bdi>`)).join('');
}

// Puts `content` (a text or a node) into `el` as its only content.
export function setContent(el, content) {
  if (!el) return;
  if (isNode(content)) el.replaceChildren(content);
  else el.textContent = content == null ? '' : String(content);
}
