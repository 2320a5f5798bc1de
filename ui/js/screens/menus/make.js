// The one element builder of the menu editor's own small forms (saved
// meals, "Copy to…"): a tag with its classes and, when given, a catalog
// text it keeps through a change of language (data-i18n). Buttons are
// plain buttons, never a form's submit.

import { t } from '../../text.js';

export function make(tag, className, textId, fallback) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (textId) {
    node.dataset.i18n = textId;
    node.textContent = t(textId, fallback);
  }
  if (tag === 'button') node.type = 'button';
  return node;
}
