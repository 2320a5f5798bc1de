// The extra nutrients and prices as the page holds them: the nutrient table
// (key, unit, NRV and group of each, in table order), every food's extras and
// the currency. Read once when first needed and again after a save; every
// screen reads them through here.
//
// A nutrient a food's extras do not list is unknown, which is not zero:
// `extraValue` answers null for it, never 0.

import { t } from './text.js';
import { displayLocale } from './format.js';
import { loadCurrency, loadFoodExtras, loadNutrientTable } from './actions/extras.js';

export const EXTRA_GROUPS = [
  { key: 'vitamins', label: ['extra.group.vitamins', 'Vitamins'] },
  { key: 'minerals', label: ['extra.group.minerals', 'Minerals'] },
  { key: 'fats', label: ['extra.group.fats', 'Fats'] },
  { key: 'other', label: ['extra.group.misc', 'Other'] },
];

const held = { table: [], extras: {}, currency: 'EUR' };
let loading = null;
let loaded = false;

function readTable(list) {
  return list
    .filter((row) => row && typeof row.key === 'string' && row.key !== '')
    .map((row) => ({
      key: row.key,
      unit: String(row.unit ?? ''),
      nrv: typeof row.nrv === 'number' ? row.nrv : null,
      group: EXTRA_GROUPS.some((g) => g.key === row.group) ? row.group : 'other',
    }));
}

async function loadAll() {
  const [table, extras, currency] = await Promise.all([loadNutrientTable(), loadFoodExtras(), loadCurrency()]);
  if (table.ok) held.table = readTable(table.value);
  if (extras.ok) held.extras = extras.value;
  if (currency.ok) held.currency = String(currency.value).trim().toUpperCase();
  loaded = true;
}

// Whether the first reads have answered (or failed).
export function extrasReady() {
  return loaded;
}

// Resolves once the table, the extras and the currency have been read (or
// their reads have failed, which leaves the previous values).
export function ensureExtras() {
  loading ??= loadAll();
  return loading;
}

// Reads every food's extras again (after a save).
export async function reloadFoodExtras() {
  await ensureExtras();
  const answer = await loadFoodExtras();
  if (answer.ok) held.extras = answer.value;
}

// Reads every food's extras and the currency again, or for the first time
// (a panel opening: an editor or an import may have changed them).
export async function reloadExtrasAndCurrency() {
  if (!loading) return ensureExtras();
  await loading;
  const [extras, currency] = await Promise.all([loadFoodExtras(), loadCurrency()]);
  if (extras.ok) held.extras = extras.value;
  if (currency.ok) held.currency = String(currency.value).trim().toUpperCase();
}

// Takes a currency saved in Settings in at once.
export function setCurrency(code) {
  if (code) held.currency = String(code).trim().toUpperCase();
}

export function nutrientTable() {
  return held.table;
}

export function currencyCode() {
  return held.currency;
}

// The stored extras of food `id`: { nutrients, price, partial } (empty when
// none; `partial` names the keys, and "price", a recipe computed from part
// of its ingredients).
export function extrasOf(id) {
  const record = held.extras[String(id ?? '')];
  const nutrients = record && typeof record.nutrients === 'object' && record.nutrients ? record.nutrients : {};
  const price = record && record.price && typeof record.price === 'object' ? record.price : null;
  const partial = record && Array.isArray(record.partial) ? record.partial : [];
  return { nutrients, price, partial };
}

// The value of nutrient `key` per 100 g of food `id`, or null when unknown.
export function extraValue(id, key) {
  const n = extrasOf(id).nutrients[key];
  return typeof n === 'number' && Number.isFinite(n) ? n : null;
}

// The price of food `id` per 100 g, or null without a price.
export function pricePer100g(id) {
  const price = extrasOf(id).price;
  if (!price || !(Number(price.grams) > 0) || !Number.isFinite(Number(price.amount))) return null;
  return (Number(price.amount) * 100) / Number(price.grams);
}

// A nutrient's name in the display language.
export function extraName(key) {
  return t(`extra.${key}`, String(key).replace(/_/g, ' '));
}

// The nutrient's name with its unit: "Iron (mg)".
export function extraLabel(entry) {
  return entry.unit ? `${extraName(entry.key)} (${entry.unit})` : extraName(entry.key);
}

// An amount of money in the currency, written the display locale's way.
export function formatMoney(amount, currency = held.currency) {
  const locale = displayLocale();
  try {
    return new Intl.NumberFormat(locale, { style: 'currency', currency }).format(amount);
  } catch (_) {
    return `${Number(amount).toFixed(2)} ${currency}`;
  }
}
