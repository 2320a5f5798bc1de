// The text of a menu: the daily totals line and the menu text that Copy all
// (menu editor) and Copy (home dashboard) put on the clipboard. The figures
// come from totals.js.
//
// A menu here is any record with `name`, `date`, `meals` and `foods`, as in
// totals.js.

import { mealTypes } from './state.js';
import { mealLabel, t, tFormat } from './text.js';
import { fmtNum } from './format.js';
import { foodDisplayName } from './foodname.js';
import { TOTAL_KEYS, dailyTotals, itemValues, mealItems, resolveFood } from './totals.js';

function formatted(values) {
  const out = {};
  for (const key of TOTAL_KEYS) out[key] = fmtNum(values ? values[key] : undefined, 1);
  return out;
}

export function dailyTotalsLine(totals) {
  return tFormat('totals.daily', formatted(totals),
    'Daily Totals - Kcal: {kcal}, Proteins: {proteins}g, Carbs: {carbs}g, Fats: {fats}g, '
      + 'Sat.Fat: {satFat}g, Sugars: {sugars}g, Fiber: {fibers}g, Salt: {salt}g');
}

function itemLine(menu, item) {
  const foodId = String(item?.food_id ?? '');
  const qty = item?.quantity;
  const food = resolveFood(menu, foodId);
  if (!food) return tFormat('export.mealItemNoFood', { name: foodId, qty }, '{name} - {qty}g');
  const v = formatted(itemValues(food, qty));
  return tFormat('export.mealItem', { ...v, fat: v.fats, name: foodDisplayName(food) || foodId, qty }, '{name} - {qty}g - Kcal: {kcal}, Prot: {proteins}g, Carbs: {carbs}g, Fat: {fat}g, '
    + 'Sat.Fat: {satFat}g, Sugars: {sugars}g, Fiber: {fibers}g, Salt: {salt}g');
}

// The menu as text: name (or "Menus" for a nameless one), the date line
// when dated, an empty line, each meal with items (label, item lines, empty
// line), and the daily totals line. Lines joined by "\n", none after the last.
export function menuText(menu) {
  const name = String(menu?.name ?? '');
  const lines = [name.trim() ? name : t('menus.title', 'Menus')];
  const date = String(menu?.date ?? '');
  if (date) lines.push(tFormat('menu.exportDate', { date }, 'Date: {date}'));
  lines.push('');
  for (const code of mealTypes()) {
    const items = mealItems(menu, code);
    if (items.length === 0) continue;
    lines.push(mealLabel(code));
    for (const item of items) lines.push(itemLine(menu, item));
    lines.push('');
  }
  lines.push(dailyTotalsLine(dailyTotals(menu)));
  return lines.join('\n');
}
