// Small element makers shared by the planner dialog's parts. Texts given by
// string id carry `data-i18n`, so a change of language rewrites them.

import { t } from '../../text.js';
import { setContent } from '../../isolate.js';

export function node(tag, className, text) {
  const el = document.createElement(tag);
  if (className) el.className = className;
  if (text != null) setContent(el, text);
  return el;
}

// An element whose text is string `id` (English `fallback`).
export function labelled(tag, id, fallback, className = '') {
  const el = node(tag, className, t(id, fallback));
  el.dataset.i18n = id;
  return el;
}

export function button(id, fallback, className, onClick) {
  const el = labelled('button', id, fallback, `btn btn-sm ${className}`);
  el.type = 'button';
  if (onClick) el.addEventListener('click', onClick);
  return el;
}

// A labelled form field: the label above the control `control`.
export function field(labelId, labelFallback, control) {
  const wrap = node('div', 'plan-field');
  const label = labelled('label', labelId, labelFallback, 'form-label small mb-0');
  label.htmlFor = control.id;
  wrap.append(label, control);
  return wrap;
}
