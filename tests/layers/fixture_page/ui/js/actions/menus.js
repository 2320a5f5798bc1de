import { native } from '../api.js';
import { runCall } from '../calls.js';

export const loadMenus = () => runCall('get_menus', native.getMenus);
