import { columns } from './foods/api.js';

export const header = () => columns.join(', ');
