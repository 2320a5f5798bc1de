// The page's single state record and the values kept beside it.
//
// Screens read and write `state` directly; nothing here talks to the native
// side or to the DOM. Drafts in `state` are private copies: a refresh of the
// lists never touches them.

export const DEFAULT_PRODUCT_PAGE_URL = 'https://www.vantrel.example/meal-planner';

export const NAME_SLOTS = ['it', 'en', 'fr', 'de', 'sp', 'zh', 'ja', 'ar', 'pt', 'hi', 'ru'];

export function emptyLocaleNames() {
  const names = {};
  for (const slot of NAME_SLOTS) names[slot] = '';
  return names;
}

export const state = {
  foods: [],
  menus: [],
  mealTypeCodes: [],
  allNations: [],
  workingNationCodes: [],
  nations: [],
  displayLanguage: 'auto',
  displayLanguageOptions: [],
  selectedFoodId: '',
  selectedMenuName: '',
  menuDraft: null,
  menuOriginalName: '',
  menuIsNew: false,
  menuDraftSnapshot: null,
  activeMealTab: 'mtBreakfast',
  menuFoodFilter: '',
  foodOriginalId: '',
  foodIsNew: false,
  foodDraftSnapshot: null,
  foodLocaleNames: emptyLocaleNames(),
  lookAndFeel: 'bootstrap5',
  productPageUrl: DEFAULT_PRODUCT_PAGE_URL,
  currentView: 'home',
  workspaceFocus: 'foods',
};

// Values beside the record: the last preferences, the shared asset paths,
// the recent lists, the dialog drafts and the boot flags.
export const page = {
  preferences: null,
  sharedUiPaths: null, // filled by the shell glue's defaults at boot
  recentFoodIds: [],
  recentMenuNames: [],
  settingsDraftNationCodes: [],
  settingsDraftLanguage: 'auto',
  languagePromptDraft: 'auto',
  languagePromptPending: false,
  initialized: false,
  booted: false,
};

// The six meal types in their fixed order, with the catalog id and English
// label of each.
export const DEFAULT_MEAL_TYPES = [
  { code: 'mtBreakfast', id: 'meal.breakfast', label: 'Breakfast' },
  { code: 'mtMorningSnack', id: 'meal.morningSnack', label: 'Morning Snack' },
  { code: 'mtLunch', id: 'meal.lunch', label: 'Lunch' },
  { code: 'mtAfternoonSnack', id: 'meal.afternoonSnack', label: 'Afternoon Snack' },
  { code: 'mtDinner', id: 'meal.dinner', label: 'Dinner' },
  { code: 'mtEveningSnack', id: 'meal.eveningSnack', label: 'Evening Snack' },
];

// The page's meal list: the native list when it has one, else the defaults.
export function mealTypes() {
  return state.mealTypeCodes.length > 0
    ? state.mealTypeCodes.slice()
    : DEFAULT_MEAL_TYPES.map((m) => m.code);
}

// Codes from a `get_meal_types` answer: rows that are texts or records with
// a `code`. Anything else gives an empty list (the defaults then apply).
export function mealCodesFromRows(rows) {
  if (!Array.isArray(rows)) return [];
  const codes = [];
  for (const row of rows) {
    let code = '';
    if (typeof row === 'string') code = row;
    else if (row && typeof row === 'object' && row.code != null) code = String(row.code);
    code = code.trim();
    if (code) codes.push(code);
  }
  return codes;
}
