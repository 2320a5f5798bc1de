// The planner's reason for an unmet target in the display language. The
// native side sends each reason twice: `reason`, an English sentence, and
// `reason_id` with `reason_args`, the sentence's shape and its named
// values. The shapes known here are worded from the string catalogs with
// their numbers in the display locale; any other id, or a shape whose
// values are missing, shows the English sentence as sent.

import { displayLocale } from '../../format.js';
import { mealLabel, nutrientLabel, t, tFormat } from '../../text.js';
import { NUTRIENTS } from '../../nutrients.js';
import { extraName } from '../../extras.js';

// A reason's number as the native side rounds it (below 100 at most one
// decimal, whole from 100 up), grouped the display locale's way.
export function reasonNumber(value) {
  const n = Number(value);
  const digits = Math.abs(n) < 100 ? 1 : 0;
  try {
    return new Intl.NumberFormat(displayLocale(), { maximumFractionDigits: digits }).format(n);
  } catch (_) {
    return new Intl.NumberFormat('en', { maximumFractionDigits: digits }).format(n);
  }
}

function list(parts) {
  try {
    return new Intl.ListFormat(displayLocale(), { type: 'conjunction' }).format(parts);
  } catch (_) {
    return parts.join(', ');
  }
}

const isNumber = (value) => typeof value === 'number' && Number.isFinite(value);

function nutrientName(key) {
  return NUTRIENTS.some((n) => n.field === key) ? nutrientLabel(key) : extraName(key);
}

// "71 g of proteins", "1,450 kcal".
function amountText(args) {
  const amount = reasonNumber(args.amount);
  if (args.key === 'kcal') return tFormat('plan.reason.amountEnergy', { amount }, '{amount} kcal');
  return tFormat('plan.reason.amount', { amount, unit: String(args.unit ?? ''), nutrient: nutrientName(args.key) },
    '{amount} {unit} of {nutrient}');
}

const DIET_FOODS = {
  any: ['plan.reason.foods.any', 'the allowed foods'],
  vegan: ['plan.reason.foods.vegan', 'vegan foods'],
  vegetarian: ['plan.reason.foods.vegetarian', 'vegetarian foods'],
  vegetarian_fish: ['plan.reason.foods.vegetarianFish', 'vegetarian and fish foods'],
};

// "vegan foods that have a price, without the excluded ones".
function foodsText(args) {
  const diet = DIET_FOODS[args.diet];
  if (!diet) return null;
  let foods = t(...diet);
  if (args.priced) foods = tFormat('plan.reason.foods.priced', { foods }, '{foods} that have a price');
  if (args.excluded) foods = tFormat('plan.reason.foods.excluded', { foods }, '{foods}, without the excluded ones');
  return foods;
}

function bandText(id, fallback, args, extra = {}) {
  const foods = foodsText(args);
  if (foods == null || !isNumber(args.amount) || typeof args.key !== 'string') return null;
  return tFormat(id, { amount: amountText(args), foods, ...extra }, fallback);
}

function energyRange(args) {
  if (!isNumber(args.energy_lo) || !isNumber(args.energy_hi)) return null;
  return { lo: reasonNumber(args.energy_lo), hi: reasonNumber(args.energy_hi) };
}

// The rules a meal's further food would have had to meet, as a list.
function itemRules(args) {
  const rules = [];
  if (args.diet !== 'any') rules.push(t('plan.reason.rule.diet', 'fits the diet'));
  if (args.excluded) rules.push(t('plan.reason.rule.notExcluded', 'is not excluded'));
  if (args.priced) rules.push(t('plan.reason.rule.priced', 'has a price'));
  rules.push(
    t('plan.reason.rule.sold', 'is sold in the working nations'),
    t('plan.reason.rule.notInDay', 'is not in the day yet'),
    tFormat('plan.reason.rule.uses', { uses: reasonNumber(args.max_uses) }, 'is used fewer than {uses} times this week'),
  );
  return list(rules);
}

const SHAPES = {
  fixed_over: (a) => (isNumber(a.amount) && typeof a.key === 'string'
    ? tFormat('plan.reason.fixedOver', { amount: amountText(a) }, 'the kept and locked items alone give {amount} a day')
    : null),
  band_low: (a) => bandText('plan.reason.bandLow', 'at most {amount} a day with {foods}', a),
  band_high: (a) => bandText('plan.reason.bandHigh', 'at least {amount} a day with {foods}', a),
  band_low_in_energy: (a) => {
    const range = energyRange(a);
    return range && bandText('plan.reason.bandLowInEnergy', 'at most {amount} a day with {foods} within {lo}–{hi} kcal', a, range);
  },
  band_high_in_energy: (a) => {
    const range = energyRange(a);
    return range && bandText('plan.reason.bandHighInEnergy', 'at least {amount} a day with {foods} within {lo}–{hi} kcal', a, range);
  },
  energy_low: (a) => (isNumber(a.max_grams)
    ? bandText('plan.reason.energyLow', 'at most {amount} a day with {foods}, at most {grams} g an item and the meals’ item limits',
      a, { grams: reasonNumber(a.max_grams) })
    : null),
  items_short: (a) => {
    if (!isNumber(a.count) || !isNumber(a.wanted) || !isNumber(a.max_uses) || !DIET_FOODS[a.diet]) return null;
    return tFormat('plan.reason.itemsShort', {
      count: reasonNumber(a.count), wanted: reasonNumber(a.wanted), meal: mealLabel(String(a.meal ?? '')), rules: itemRules(a),
    }, 'only {count} of the {wanted} items asked for the {meal}: no other food that suits it {rules}');
  },
  no_plan_in_time: () => t('plan.reason.noPlanInTime', 'the solver found no plan for this day within its time limit'),
};

// The reason of unmet entry `entry` as the page shows it.
export function reasonText(entry) {
  const english = String(entry?.reason ?? '');
  const shape = Object.hasOwn(SHAPES, entry?.reason_id) ? SHAPES[entry.reason_id] : null;
  const args = entry?.reason_args;
  if (!shape || !args || typeof args !== 'object' || Array.isArray(args)) return english;
  return shape(args) ?? english;
}
