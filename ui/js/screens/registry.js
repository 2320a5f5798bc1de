// The seam between the shell and the screens.
//
// The shell (boot, strings, refresh, navigation, keyboard) never imports a
// screen; it calls the hooks a screen module exports, by name, through
// `runHook`. A hook a screen does not export is skipped, so the shell keeps
// working while a screen is still being written. The composition root
// (app.js) registers the screen modules once, before boot.
//
// Hooks the shell calls:
//   every screen  attach()                 boot: wire the screen's handlers
//   foods         renderTable()            after every refreshData
//                 cancelEditor()           Escape in the food editor
//                 focusFilter()            Ctrl+F / Cmd+F on the foods screen
//                 undoEditor(), redoEditor()  Ctrl+Z, Ctrl+Shift+Z / Ctrl+Y in the food editor
//   menus         renderTable()            after every refreshData
//                 renderEditor()           strings applied while a draft exists
//                 escapeEditor()           Escape in the menu editor
//                 undoEditor(), redoEditor()  Ctrl+Z, Ctrl+Shift+Z / Ctrl+Y in the menu editor
//   recipes       escapeEditor()           Escape in the recipe editor
//                 focusFilter()            Ctrl+F / Cmd+F in the recipe editor
//   picker        focusFilter()            Ctrl+F / Cmd+F in the menu editor
//   home          render()                 after refreshData, strings, going home
//   week          render()                 after every refreshData
//                 copyMenuTo(name, date)   "Copy to…" in the menus panel
//                 firstDayChanged()        Settings saved another first day
//   settings      openSettings()           navbar gear button
//                 runLanguagePrompt()      boot, when the first-run prompt is pending;
//                                          resolves once the prompt has completed

const screens = {};

export function registerScreens(map) {
  Object.assign(screens, map);
}

// Calls hook `name` of screen `screen` when it exists; answers its result.
export function runHook(screen, name, ...args) {
  const fn = screens[screen] && screens[screen][name];
  return typeof fn === 'function' ? fn(...args) : undefined;
}

export function hasHook(screen, name) {
  return !!screens[screen] && typeof screens[screen][name] === 'function';
}

// Runs `attach` of every registered screen; one failing screen does not
// keep the others from being wired.
export function attachScreens() {
  for (const [name, mod] of Object.entries(screens)) {
    if (typeof mod.attach !== 'function') continue;
    try {
      mod.attach();
    } catch (err) {
      console.error(`attaching screen ${name} failed:`, err);
    }
  }
}
