// A view that reads through its action module; a comment naming
// from '../api.js' is no import.
import { loadMenus } from '../actions/menus.js';

export const render = () => loadMenus();
