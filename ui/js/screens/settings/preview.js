// What the Settings dialog and the language prompt share: previewing a
// dialog in the language being chosen, and filling a language select.
//
// A preview translates one dialog with a foreign catalog; the stored catalog
// and the rest of the page stay as they are until the choice is saved.

import { previewStrings } from '../../actions/settings.js';
import { systemLanguageHint } from '../../format.js';

// Latest preview asked for, per dialog: a slow answer for a language the
// user has already left must not overwrite the newer one.
const latest = new Map();

// Translates `root` with the catalog of `language` ("auto" when empty).
// Answers whether a catalog came back and was applied; on failure the
// dialog keeps its texts (quiet: the choice itself is still possible).
export async function previewDialog(root, language) {
  if (!root) return false;
  const ticket = (latest.get(root) || 0) + 1;
  latest.set(root, ticket);
  const answer = await previewStrings(language || 'auto', systemLanguageHint());
  const client = window.VantrelI18n;
  if (!answer.ok || !client || latest.get(root) !== ticket) return false;
  client.applyWithStrings(root, answer.value);
  return true;
}

// Replaces the options of `select` with `options` ({value, label}, in list
// order) and selects `value` when the select offers it. Answers the value
// the select holds afterwards (empty when it has no options).
export function fillLanguageSelect(select, options, value) {
  if (!select) return '';
  select.replaceChildren();
  for (const opt of options) {
    const el = document.createElement('option');
    el.value = opt.value;
    el.textContent = opt.label;
    select.appendChild(el);
  }
  const wanted = String(value ?? '');
  if (Array.from(select.options).some((o) => o.value === wanted)) select.value = wanted;
  return select.value;
}
