// Sorting the workspace tables by one column. Pure: no DOM, no native calls.
//
// A column is { key, kind, value(row) } with kind "text" (compared by the
// display language's collation), "number" (numerically; values that are no
// number sort after every number) or "flag" (true first). A sort is
// { column: key, direction: "asc" | "desc" }, or null for the catalog
// order. Descending reverses the comparison, not the list, so rows that
// compare equal keep their catalog order in both directions.

export const DIRECTIONS = ['asc', 'desc'];

// A header click: ascending, then descending, then the catalog order.
export function nextSort(sort, key) {
  if (!sort || sort.column !== key) return { column: key, direction: 'asc' };
  if (sort.direction === 'asc') return { column: key, direction: 'desc' };
  return null;
}

// The sort as stored, or null when it names no column of `columns`.
export function validSort(sort, columns) {
  if (!sort || typeof sort !== 'object') return null;
  const column = String(sort.column ?? '');
  const direction = String(sort.direction ?? '');
  if (!DIRECTIONS.includes(direction) || !columns.some((c) => c.key === column)) return null;
  return { column, direction };
}

// The value `aria-sort` takes for the header of `key`.
export function ariaSortOf(sort, key) {
  if (!sort || sort.column !== key) return 'none';
  return sort.direction === 'asc' ? 'ascending' : 'descending';
}

function numberKey(value) {
  if (value == null || value === '' || typeof value === 'boolean') return NaN;
  return Number(value);
}

// `rows` in the order of `sort` (a new list; `rows` is not changed). With
// no sort, or a sort of a column not in `columns`, the rows come back in
// their own order. `collator` compares texts (Intl.Collator).
//
// The sort keys of every row are read once, before sorting: a comparison
// then reads two prepared values instead of rebuilding a display name.
// Numbers that are missing stay last in both directions.
export function sortRows(rows, columns, sort, collator) {
  const valid = validSort(sort, columns);
  if (!valid) return rows.slice();
  const column = columns.find((c) => c.key === valid.column);
  const sign = valid.direction === 'desc' ? -1 : 1;
  const count = rows.length;
  const order = new Array(count);
  for (let i = 0; i < count; i += 1) order[i] = i;
  if (column.kind === 'text') {
    const keys = new Array(count);
    for (let i = 0; i < count; i += 1) keys[i] = String(column.value(rows[i]) ?? '');
    order.sort((a, b) => sign * collator.compare(keys[a], keys[b]) || a - b);
  } else {
    const keys = new Float64Array(count);
    const missing = sign > 0 ? Infinity : -Infinity;
    for (let i = 0; i < count; i += 1) {
      const raw = column.value(rows[i]);
      const n = column.kind === 'flag' ? (raw ? 0 : 1) : numberKey(raw);
      keys[i] = Number.isNaN(n) ? missing : n;
    }
    order.sort((a, b) => {
      const ka = keys[a];
      const kb = keys[b];
      return ka === kb ? a - b : sign * (ka < kb ? -1 : 1);
    });
  }
  const sorted = new Array(count);
  for (let i = 0; i < count; i += 1) sorted[i] = rows[order[i]];
  return sorted;
}
