// Text lookups for scripts: catalog texts, placeholders, native failure
// messages and meal labels. Every text a script writes goes through `t` or
// `tFormat`, so a missing catalog degrades to the given English fallback.

import { DEFAULT_MEAL_TYPES } from './state.js';
import { NUTRIENTS } from './nutrients.js';
import { fillParts, partsFragment, partsHtml, partsText } from './isolate.js';

function client() {
  return typeof window !== 'undefined' ? window.VantrelI18n : undefined;
}

// The catalog's text for `id`; without the catalog client, the fallback,
// else the id.
export function t(id, fallback) {
  const i18n = client();
  if (i18n && typeof i18n.t === 'function') return i18n.t(id, fallback);
  if (fallback != null) return fallback;
  return id == null ? '' : String(id);
}

// `t`, then every `{name}` replaced by the text of vars[name] (an absent
// value gives an empty text). Placeholders without a variable stay. Each
// value is isolated in a right-to-left catalog (see isolate.js); for text
// that goes into the DOM, tFormatNode.
export function tFormat(id, vars, fallback) {
  return partsText(fillParts(t(id, fallback), vars));
}

// tFormat as DOM nodes, each value in a <bdi>; a value may itself be a node.
export function tFormatNode(id, vars, fallback) {
  return partsFragment(fillParts(t(id, fallback), vars));
}

// tFormat as escaped markup, each value in a <bdi>.
export function tFormatHtml(id, vars, fallback) {
  return partsHtml(fillParts(t(id, fallback), vars));
}

const ERROR_PREFIX = 'ERROR:';

function parseParams(raw) {
  try {
    const value = JSON.parse(raw);
    if (value && typeof value === 'object' && !Array.isArray(value)) return value;
  } catch (_) {
    // not JSON: shown raw below
  }
  return { detail: raw };
}

// The label of food record field `field` (a nutrition value's key such as
// `total_fat`) as the food editor shows it; any other text as itself.
export function nutrientLabel(field) {
  const row = NUTRIENTS.find((n) => n.field === field);
  return row ? t(...row.label) : String(field ?? '');
}

// A native result in the user's language. Results that are not failures come
// back unchanged. "ERROR:code" shows `error.code`; "ERROR:code:{json}" fills
// its placeholders from the object; parameters that are not a JSON object
// reach the text raw through `detail`. A code without catalog text shows as
// the code itself. A `field` parameter that names a nutrition value shows
// as its label.
export function translateApiError(result) {
  if (typeof result !== 'string' || !result.startsWith(ERROR_PREFIX)) return result;
  const rest = result.slice(ERROR_PREFIX.length).trim();
  if (!rest) return result;
  const colon = rest.indexOf(':');
  if (colon < 0) return t(`error.${rest}`, rest);
  const code = rest.slice(0, colon).trim();
  const params = parseParams(rest.slice(colon + 1));
  if (!code) return rest;
  if (typeof params.field === 'string') params.field = nutrientLabel(params.field);
  return tFormat(`error.${code}`, params, code);
}

// The label of a meal type code; an unknown code shows as itself.
export function mealLabel(code) {
  const def = DEFAULT_MEAL_TYPES.find((m) => m.code === code);
  return def ? t(def.id, def.label) : String(code ?? '');
}
