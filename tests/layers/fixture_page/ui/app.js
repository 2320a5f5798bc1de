import { runCall } from './js/calls.js';
import * as home from './js/screens/home.js';

export const start = () => runCall('app_ready', () => home.render());
