// The eight nutrition values, each named once with everything the page
// needs to know about it. A food record carries them per 100 g under
// `field`; the editor's totals (totals.js) under `key`; the totals of a
// `get_menus` record under `nativeKey`. `zeroWhenNaN` marks the three values
// that count as 0 in the editor's figures when they are not numbers (the
// others carry what the conversion gives, so a missing figure shows "0"
// rather than "0.0").
//
// The rows stand in the catalog's order: the food editor's fields, the foods
// table and the menus table show them so. The menu editor's meal tables and
// totals (`editorRank`) and the picker's nutrition hint (`hintRank`) have
// orders of their own.

// Columns of a row: key, field, nativeKey, zeroWhenNaN, the food editor's
// control, its label [id, English], the unit the hint writes, the meal
// table's column header [id, English], editorRank, hintRank.
const ROWS = [
  ['kcal', 'kcal', 'kcal', false, 'foodKcal', 'food.field.kcal', 'Kcal', '', 'menu.meal.col.kcal', 'Kcal', 0, 0],
  ['fats', 'total_fat', 'fats', false, 'foodTotalFat', 'food.field.totalFat', 'Total Fat', ' g', 'menu.meal.col.fat', 'Fat', 3, 4],
  ['satFat', 'saturated_fat', 'sat_fat', false, 'foodSaturatedFat', 'food.field.saturatedFat', 'Saturated Fat', ' g', 'menu.meal.col.satFat', 'Sat.Fat', 4, 5],
  ['proteins', 'proteins', 'proteins', false, 'foodProteins', 'food.field.proteins', 'Proteins', ' g', 'menu.meal.col.proteins', 'Prot', 1, 1],
  ['carbs', 'total_carbs', 'carbs', false, 'foodTotalCarbs', 'food.field.totalCarbs', 'Total Carbs', ' g', 'menu.meal.col.carbs', 'Carbs', 2, 2],
  ['sugars', 'sugars', 'sugars', true, 'foodSugars', 'food.field.sugars', 'Sugars', ' g', 'menu.meal.col.sugars', 'Sugars', 5, 3],
  ['fibers', 'fibers', 'fibers', true, 'foodFibers', 'food.field.fibers', 'Fibers', ' g', 'menu.meal.col.fibers', 'Fiber', 6, 6],
  ['salt', 'salt', 'salt', true, 'foodSalt', 'food.field.salt', 'Salt', ' g', 'menu.meal.col.salt', 'Salt', 7, 7],
];

export const NUTRIENTS = ROWS.map(([key, field, nativeKey, zeroWhenNaN, control, labelId, label, unit, columnId, column,
  editorRank, hintRank]) => ({
  key,
  field,
  nativeKey,
  zeroWhenNaN,
  control,
  label: [labelId, label],
  unit,
  mealColumn: [columnId, column],
  editorRank,
  hintRank,
}));

const byRank = (rank) => NUTRIENTS.slice().sort((a, b) => a[rank] - b[rank]);

// The menu editor's order: meal table columns, totals rows, daily totals.
export const EDITOR_NUTRIENTS = byRank('editorRank');

// The nutrition hint's order.
export const HINT_NUTRIENTS = byRank('hintRank');

// Food record fields in the catalog's order.
export const NUTRIENT_FIELDS = NUTRIENTS.map((n) => n.field);
