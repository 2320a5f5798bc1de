// The food filter the food screen's table and the food picker (the menu
// and recipe editors') share: a food matches when its id, its display name
// or any of its eleven names holds the typed text, compared lower-cased.

const NAME_KEYS = ['name_it', 'name_en', 'name_fr', 'name_de', 'name_sp', 'name_zh', 'name_ja', 'name_ar', 'name_pt', 'name_hi', 'name_ru'];

const haystacks = new WeakMap(); // food -> its searchable text, lower-cased

function searchable(food) {
  let text = haystacks.get(food);
  if (text === undefined) {
    text = [food.id, food.display_name, ...NAME_KEYS.map((k) => food[k])]
      .map((v) => String(v ?? '').toLowerCase())
      .join('\u0000');
    haystacks.set(food, text);
  }
  return text;
}

// The filter trimmed and lower-cased; empty matches every food.
export function matchesFilter(food, needle) {
  return !needle || searchable(food).includes(needle);
}
