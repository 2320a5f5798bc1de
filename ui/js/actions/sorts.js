// The calls behind the tables' chosen sorts: reading the stored sorts and
// storing one table's. Each answers runCall's { ok, value } (see calls.js).

import { native } from '../api.js';
import { isRecord, runCall } from '../calls.js';

// The value: table -> { column, direction }. Quiet: without it every table
// keeps its catalog order.
export function loadStoredSorts() {
  return runCall('get_table_sorts', native.getTableSorts, { accepts: isRecord, quiet: true });
}

// Stores the sort of `table` (an empty column and direction: catalog order);
// a refusal is shown.
export function storeSort(table, column, direction) {
  return runCall('save_table_sort', () => native.saveTableSort(table, column, direction));
}
