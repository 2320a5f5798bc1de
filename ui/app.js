// The application's composition root, loaded last (as a module) after the
// Bootstrap bundle and the shell components (VantrelI18n,
// VantrelThemesCatalog, VantrelAbout, VantrelDonationBanner, VantrelAppUi).
//
// Layout of the page's own code (ui/js/):
//   api.js          the only door to the native side (pywebview.api)
//   calls.js        runCall: every failure of a native call to the user
//   actions/        one module of calls per feature: the only importers of
//                   api.js and calls.js (scripts/check-layers.sh checks it)
//   records.js      the shape tests of answers, for views
//   state.js        the single state record, its writers, the values beside it
//   nutrients.js, totals.js   the eight nutrients; the menu figures
//   text.js, format.js, nations.js   catalog texts and display rules
//   recent.js       recent lists and their delayed save
//   looks.js, dialogs.js, confirm.js, toast.js, navigation.js, keyboard.js
//   navbar.js, preferences.js, strings.js, refresh.js, boot.js
//   screens/        one module per screen, reached through screens/registry.js
//
// Nothing runs before the host fires "pywebviewready"; that event is the
// page's only trigger.

import { registerScreens } from './js/screens/registry.js';
import * as foods from './js/screens/foods.js';
import * as menus from './js/screens/menus.js';
import * as picker from './js/screens/picker.js';
import * as home from './js/screens/home.js';
import * as settings from './js/screens/settings.js';
import * as week from './js/screens/week.js';
import * as recipes from './js/screens/recipes.js';
import { initApp } from './js/boot.js';

registerScreens({ foods, menus, picker, home, settings, week, recipes });

window.addEventListener('pywebviewready', () => {
  initApp();
});
