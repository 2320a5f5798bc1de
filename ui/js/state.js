// The page's single state record and the values kept beside it.
//
// Screens read `state` and `page` directly but change them only through the
// named writers below, so every change of the page state can be found by
// its name. Nothing here talks to the native side or to the DOM. Drafts in
// `state` are private copies: a refresh of the lists never touches them.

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

// ---- Writers -------------------------------------------------------------

// The workspace selections; an empty text means none.
export function selectFood(id) {
  state.selectedFoodId = String(id ?? '');
}

export function selectMenu(name) {
  state.selectedMenuName = String(name ?? '');
}

// The lists of one refreshData, replaced whole.
export function setCatalog(foods, menus) {
  state.foods = foods;
  state.menus = menus;
}

export function setMealTypeCodes(codes) {
  state.mealTypeCodes = codes;
}

export function setAllNations(nations) {
  state.allNations = nations;
}

export function setWorkingNationCodes(codes) {
  state.workingNationCodes = codes;
}

export function setWorkingNations(nations) {
  state.nations = nations;
}

export function setDisplayLanguage(language) {
  state.displayLanguage = language;
}

export function setDisplayLanguageOptions(options) {
  state.displayLanguageOptions = options;
}

export function setLookAndFeel(look) {
  state.lookAndFeel = look;
}

export function setProductPageUrl(url) {
  state.productPageUrl = url;
}

export function setView(view, focus) {
  state.currentView = view;
  state.workspaceFocus = focus;
}

// The menu editor. A new opening replaces the draft and forgets the
// snapshot and the food filter.
export function beginMenuDraft(draft, { isNew, originalName }) {
  state.menuDraft = draft;
  state.menuIsNew = !!isNew;
  state.menuOriginalName = String(originalName ?? '');
  state.menuDraftSnapshot = null;
  state.menuFoodFilter = '';
}

// After a save: the saved name is the draft's and the edited name, and the
// menu is no longer new.
export function markMenuDraftSaved(name) {
  state.menuOriginalName = name;
  if (state.menuDraft) state.menuDraft.name = name;
  state.menuIsNew = false;
}

export function setMenuDraftSnapshot(record) {
  state.menuDraftSnapshot = record;
}

export function setActiveMealTab(code) {
  state.activeMealTab = code;
}

export function setMenuFoodFilter(text) {
  state.menuFoodFilter = text;
}

// The food editor: a new opening sets what is edited; a save makes the
// saved id the edited one.
export function beginFoodEdit({ isNew, originalId, localeNames }) {
  state.foodIsNew = !!isNew;
  state.foodOriginalId = String(originalId ?? '');
  state.foodLocaleNames = localeNames;
}

export function markFoodSaved(id) {
  state.foodOriginalId = id;
  state.foodIsNew = false;
}

export function setFoodLocaleName(slot, name) {
  state.foodLocaleNames[slot] = name;
}

export function setFoodDraftSnapshot(snapshot) {
  state.foodDraftSnapshot = snapshot;
}

// Values beside the record.
export function setPreferences(prefs) {
  page.preferences = prefs;
}

export function setSharedUiPaths(paths) {
  page.sharedUiPaths = paths;
}

export function setRecentLists(foodIds, menuNames) {
  page.recentFoodIds = foodIds;
  page.recentMenuNames = menuNames;
}

export function setSettingsDraftNationCodes(codes) {
  page.settingsDraftNationCodes = codes;
}

export function setSettingsDraftLanguage(language) {
  page.settingsDraftLanguage = language;
}

export function setLanguagePromptDraft(language) {
  page.languagePromptDraft = language;
}

export function setLanguagePromptPending(pending) {
  page.languagePromptPending = !!pending;
}

export function markInitialized() {
  page.initialized = true;
}

export function markBooted() {
  page.booted = true;
}
