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

export const NUTRIENTS = [
  {
    key: 'kcal', field: 'kcal', nativeKey: 'kcal', zeroWhenNaN: false, control: 'foodKcal',
    label: ['food.field.kcal', 'Kcal'], unit: '', mealColumn: ['menu.meal.col.kcal', 'Kcal'], editorRank: 0, hintRank: 0,
  },
  {
    key: 'fats', field: 'total_fat', nativeKey: 'fats', zeroWhenNaN: false, control: 'foodTotalFat',
    label: ['food.field.totalFat', 'Total Fat'], unit: ' g', mealColumn: ['menu.meal.col.fat', 'Fat'], editorRank: 3, hintRank: 4,
  },
  {
    key: 'satFat', field: 'saturated_fat', nativeKey: 'sat_fat', zeroWhenNaN: false, control: 'foodSaturatedFat',
    label: ['food.field.saturatedFat', 'Saturated Fat'], unit: ' g', mealColumn: ['menu.meal.col.satFat', 'Sat.Fat'], editorRank: 4, hintRank: 5,
  },
  {
    key: 'proteins', field: 'proteins', nativeKey: 'proteins', zeroWhenNaN: false, control: 'foodProteins',
    label: ['food.field.proteins', 'Proteins'], unit: ' g', mealColumn: ['menu.meal.col.proteins', 'Prot'], editorRank: 1, hintRank: 1,
  },
  {
    key: 'carbs', field: 'total_carbs', nativeKey: 'carbs', zeroWhenNaN: false, control: 'foodTotalCarbs',
    label: ['food.field.totalCarbs', 'Total Carbs'], unit: ' g', mealColumn: ['menu.meal.col.carbs', 'Carbs'], editorRank: 2, hintRank: 2,
  },
  {
    key: 'sugars', field: 'sugars', nativeKey: 'sugars', zeroWhenNaN: true, control: 'foodSugars',
    label: ['food.field.sugars', 'Sugars'], unit: ' g', mealColumn: ['menu.meal.col.sugars', 'Sugars'], editorRank: 5, hintRank: 3,
  },
  {
    key: 'fibers', field: 'fibers', nativeKey: 'fibers', zeroWhenNaN: true, control: 'foodFibers',
    label: ['food.field.fibers', 'Fibers'], unit: ' g', mealColumn: ['menu.meal.col.fibers', 'Fiber'], editorRank: 6, hintRank: 6,
  },
  {
    key: 'salt', field: 'salt', nativeKey: 'salt', zeroWhenNaN: true, control: 'foodSalt',
    label: ['food.field.salt', 'Salt'], unit: ' g', mealColumn: ['menu.meal.col.salt', 'Salt'], editorRank: 7, hintRank: 7,
  },
];

const byRank = (rank) => NUTRIENTS.slice().sort((a, b) => a[rank] - b[rank]);

// The menu editor's order: meal table columns, totals rows, daily totals.
export const EDITOR_NUTRIENTS = byRank('editorRank');

// The nutrition hint's order.
export const HINT_NUTRIENTS = byRank('hintRank');

// Food record fields in the catalog's order.
export const NUTRIENT_FIELDS = NUTRIENTS.map((n) => n.field);
