// The native API client: the only module that touches the functions the host
// publishes as `pywebview.api`.
//
// Every call takes positional arguments and answers a promise of the native
// result decoded from JSON. The wrappers below coerce arguments to the types
// the native side decodes (texts, a record, a flag), so a call never fails
// because of a stray undefined. A promise rejects only when the call is
// missing or the native side refuses the call itself; operations report
// their own failures as "ERROR:..." texts (see `isErrorResult`); calls.js
// turns every kind of failure into what the user sees.

export function api() {
  // eslint-disable-next-line no-undef
  const host = (typeof pywebview !== 'undefined' && pywebview) || window.pywebview || null;
  return host && host.api ? host.api : null;
}

export function hasCall(name) {
  const a = api();
  return !!a && typeof a[name] === 'function';
}

export function callNative(name, ...args) {
  const a = api();
  if (!a || typeof a[name] !== 'function') {
    return Promise.reject(new Error(`native call ${name} is not available`));
  }
  try {
    return Promise.resolve(a[name](...args));
  } catch (err) {
    return Promise.reject(err);
  }
}

export function isErrorResult(result) {
  return typeof result === 'string' && result.startsWith('ERROR:');
}

const text = (v) => (v == null ? '' : String(v));
const record = (v) => (v && typeof v === 'object' && !Array.isArray(v) ? v : {});
const list = (v) => (Array.isArray(v) ? v.slice() : []);

// The calls the page makes, by their native names.
export const native = {
  getSharedUiPaths: () => callNative('get_shared_ui_paths'),
  getNations: () => callNative('get_nations'),
  getDisplayLanguageOptions: (language, hint) =>
    callNative('get_display_language_options', text(language) || 'auto', text(hint)),
  getAppSettings: () => callNative('get_app_settings'),
  saveAppSettings: (settings) => callNative('save_app_settings', record(settings)),
  getUiStrings: (language, hint) => callNative('get_ui_strings', text(language) || 'auto', text(hint)),
  getUiPreferences: () => callNative('get_ui_preferences'),
  setLookAndFeel: (look) => callNative('set_look_and_feel', text(look)),
  getMealTypes: () => callNative('get_meal_types'),
  getFoods: () => callNative('get_foods'),
  getMenus: () => callNative('get_menus'),
  getMenu: (name) => callNative('get_menu', text(name)),
  saveFood: (food, editedId) => callNative('save_food', record(food), text(editedId)),
  deleteFood: (id) => callNative('delete_food', text(id)),
  saveMenu: (menu, editedName, isNew) => callNative('save_menu', record(menu), text(editedName), !!isNew),
  deleteMenu: (name) => callNative('delete_menu', text(name)),
  exportMenu: (name) => callNative('export_menu', text(name)),
  completeLanguagePrompt: (language) => callNative('complete_language_prompt', text(language)),
  getLanguagePromptLines: () => callNative('get_language_prompt_lines'),
  saveRecentLists: (foodIds, menuNames) => callNative('save_recent_lists', list(foodIds), list(menuNames)),
  appReady: () => callNative('app_ready'),
  getDailyTargets: () => callNative('get_daily_targets'),
  saveDailyTargets: (targets) => callNative('save_daily_targets', record(targets)),
  setMenuDate: (name, date) => callNative('set_menu_date', text(name), text(date)),
  copyMenu: (name, newName, date) => callNative('copy_menu', text(name), text(newName), text(date)),
  getWeekFirstDay: () => callNative('get_week_first_day'),
  saveWeekFirstDay: (day) => callNative('save_week_first_day', Number(day) || 0),
  getTableSorts: () => callNative('get_table_sorts'),
  saveTableSort: (table, column, direction) => callNative('save_table_sort', text(table), text(column), text(direction)),
  getRecipes: () => callNative('get_recipes'),
  saveRecipe: (recipe, originalId) => callNative('save_recipe', record(recipe), text(originalId)),
  deleteRecipe: (id) => callNative('delete_recipe', text(id)),
  getPortions: (foodId) => callNative('get_portions', text(foodId)),
  savePortions: (foodId, portions) => callNative('save_portions', text(foodId), list(portions)),
  getShoppingList: (from, to) => callNative('get_shopping_list', text(from), text(to)),
  exportMenuAs: (name, format) => callNative('export_menu_as', text(name), text(format)),
  exportShoppingList: (from, to, format) => callNative('export_shopping_list', text(from), text(to), text(format)),
  exportFoods: (format) => callNative('export_foods', text(format)),
  previewFoodImport: () => callNative('preview_food_import'),
  commitFoodImport: (path, mode) => callNative('commit_food_import', text(path), text(mode)),
  getFoodImportProgress: () => callNative('get_food_import_progress'),
  getFoodUsage: (foodId) => callNative('get_food_usage', text(foodId)),
  getDiet: () => callNative('get_diet'),
  saveDiet: (diet) => callNative('save_diet', text(diet)),
  getLayoutDirection: () => callNative('get_layout_direction'),
  saveLayoutDirection: (direction) => callNative('save_layout_direction', text(direction)),
  planMenus: (request) => callNative('plan_menus', record(request)),
  acceptPlan: (proposal) => callNative('accept_plan', record(proposal)),
  suggestFoods: (date, request) => callNative('suggest_foods', text(date), record(request)),
  getSavedMeals: () => callNative('get_saved_meals'),
  saveSavedMeal: (meal, originalName) => callNative('save_saved_meal', record(meal), text(originalName)),
  deleteSavedMeal: (name) => callNative('delete_saved_meal', text(name)),
  getNutrientTable: () => callNative('get_nutrient_table'),
  getFoodExtras: () => callNative('get_food_extras'),
  saveFoodExtras: (foodId, extras) => callNative('save_food_extras', text(foodId), record(extras)),
  getCurrency: () => callNative('get_currency'),
  getNutrientTargets: () => callNative('get_nutrient_targets'),
  saveNutrientTargets: (targets) => callNative('save_nutrient_targets', record(targets)),
  saveCurrency: (code) => callNative('save_currency', text(code)),
  getCurrencies: () => callNative('get_currencies'),
};
