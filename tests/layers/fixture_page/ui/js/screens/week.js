import { native } from '../api.js';
import {
  runCall,
} from '../calls.js';

export const render = () => runCall('get_menus', native.getMenus);
