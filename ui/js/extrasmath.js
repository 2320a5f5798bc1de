// Arithmetic over the extra nutrients and prices of foods, with no DOM and
// no calls: the nutrients panels, the targets and the costs take their
// figures from here.
//
// The records are those the native side answers:
//   table   get_nutrient_table: [{ key, unit, nrv }] in the table's order;
//   extras  one food's entry of get_food_extras: { nutrients: { key: value
//           per 100 g }, price: { amount, grams } }; a key left out is
//           unknown (never zero), no price is no price;
//   target  one entry of get_nutrient_targets: { min, max }, each a number
//           or null (no bound).
// A portion is { extras, grams, salt }: an entry (or null), the grams eaten
// and the food's salt per 100 g (which stands in for an unknown sodium).

// Sodium in milligrams per gram of salt (sodium chloride: salt = sodium x
// 2.5), the factor food labels use.
export const SODIUM_MG_PER_SALT_G = 400;

// Where the editors and the panels file each key, in the table's order.
export const EXTRA_GROUPS = Object.freeze([
  ['vitamins', ['vitamin_a', 'vitamin_d', 'vitamin_e', 'vitamin_k', 'vitamin_c', 'thiamin', 'riboflavin', 'niacin',
    'vitamin_b6', 'folate', 'vitamin_b12', 'biotin', 'pantothenic_acid']],
  ['minerals', ['potassium', 'chloride', 'calcium', 'phosphorus', 'magnesium', 'iron', 'zinc', 'copper', 'manganese',
    'fluoride', 'selenium', 'chromium', 'molybdenum', 'iodine', 'sodium']],
  ['fats', ['cholesterol', 'mono_fat', 'poly_fat', 'trans_fat', 'omega3', 'omega6']],
  ['other', ['caffeine', 'alcohol', 'organic_acids', 'polyols', 'water']],
].map(([id, keys]) => Object.freeze({ id, keys: Object.freeze(keys) })));

const finite = (v) => typeof v === 'number' && Number.isFinite(v);

// The group id of a key, or 'other' for a key no group names.
export function groupOf(key) {
  return EXTRA_GROUPS.find((g) => g.keys.includes(key))?.id ?? 'other';
}

// The value per 100 g of `key` in `extras`: { value, derived } or null when
// unknown. Sodium left unknown is taken from a known salt, and says so.
export function valuePer100g(extras, key, salt) {
  const v = extras?.nutrients?.[key];
  if (finite(v)) return { value: v, derived: false };
  const saltValue = typeof salt === 'string' && salt.trim() !== '' ? Number(salt) : salt;
  if (key === 'sodium' && finite(saltValue)) return { value: saltValue * SODIUM_MG_PER_SALT_G, derived: true };
  return null;
}

// The totals of every key over `portions`: key -> { value, known, lacking,
// derived, partial, count }. `value` sums the known values only; `lacking`
// counts the portions without a value (unknown is not zero, so a total with
// lacking portions is a lower bound); `derived` counts sodium taken from
// salt; `partial` counts values an entry marks partial (a recipe's value
// computed from the ingredients that know it, see get_food_extras).
export function extrasTotals(table, portions) {
  const totals = {};
  const list = Array.isArray(portions) ? portions : [];
  for (const { key } of Array.isArray(table) ? table : []) {
    const total = { value: 0, known: 0, lacking: 0, derived: 0, partial: 0, count: list.length };
    for (const p of list) {
      const v = valuePer100g(p?.extras, key, p?.salt);
      const grams = Number(p?.grams);
      if (!v || !Number.isFinite(grams)) {
        total.lacking += 1;
        continue;
      }
      total.value += (v.value * grams) / 100;
      total.known += 1;
      if (v.derived) total.derived += 1;
      else if (Array.isArray(p.extras?.partial) && p.extras.partial.includes(key)) total.partial += 1;
    }
    totals[key] = total;
  }
  return totals;
}

// How a total stands against its target: 'none' (no bound), 'unknown' (no
// portion has a value), 'below' (under min), 'above' (over max) or 'met'.
export function targetStatus(total, target) {
  const min = finite(target?.min) ? target.min : null;
  const max = finite(target?.max) ? target.max : null;
  if (min === null && max === null) return 'none';
  if (!total || total.known === 0) return 'unknown';
  if (min !== null && total.value < min) return 'below';
  if (max !== null && total.value > max) return 'above';
  return 'met';
}

// The per cent of the reference value, rounded; null without an NRV.
export function percentOfNrv(value, nrv) {
  if (!finite(nrv) || nrv <= 0 || !finite(value)) return null;
  return Math.round((value / nrv) * 100);
}

// The cost of `grams` of a food priced `price` ({ amount, grams }), or null
// without a usable price.
export function costOf(price, grams) {
  const amount = Number(price?.amount);
  const per = Number(price?.grams);
  const g = Number(grams);
  if (!Number.isFinite(amount) || !Number.isFinite(per) || per <= 0 || !Number.isFinite(g)) return null;
  return (amount * g) / per;
}

// The cost of `portions`: { value, priced, lacking, count }; `value` sums
// the priced portions only.
export function costTotals(portions) {
  const list = Array.isArray(portions) ? portions : [];
  const total = { value: 0, priced: 0, lacking: 0, count: list.length };
  for (const p of list) {
    const c = costOf(p?.extras?.price, p?.grams);
    if (c === null) {
      total.lacking += 1;
    } else {
      total.value += c;
      total.priced += 1;
    }
  }
  return total;
}

// A target as the Settings fields read: each bound a number >= 0 or null
// (empty text), min not above max. Answers { ok, target }.
export function parseTarget(minText, maxText) {
  const read = (text) => {
    const s = String(text ?? '').trim().replace(',', '.');
    if (s === '') return { ok: true, value: null };
    const v = Number(s);
    return Number.isFinite(v) && v >= 0 ? { ok: true, value: v } : { ok: false };
  };
  const min = read(minText);
  const max = read(maxText);
  if (!min.ok || !max.ok) return { ok: false, target: null };
  if (min.value !== null && max.value !== null && min.value > max.value) return { ok: false, target: null };
  return { ok: true, target: { min: min.value, max: max.value } };
}
