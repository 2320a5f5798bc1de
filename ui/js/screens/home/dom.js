// Small DOM builders shared by the two home panels. Texts always go in as
// text nodes (or as the nodes of a filled sentence), never as markup.

import { setContent } from '../../isolate.js';

export function el(tag, className, textContent) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (textContent != null) setContent(node, textContent);
  return node;
}

// A panel's note for "nothing to show".
export function emptyNote(text) {
  return el('p', 'home-empty', text);
}

// Replaces the children of the element `id`; answers the element (or null).
export function fillList(id, nodes) {
  const list = document.getElementById(id);
  if (!list) return null;
  list.replaceChildren(...nodes);
  return list;
}

