// The picker's current food: the row that Enter (or "Add to meal") adds to
// the shown meal. It is the first row after every rendering unless the food
// it was is still listed; Up and Down in the filter move it, a click on a
// row makes that row current. The row is marked by `aria-selected` alone
// (its classes belong to dragging), and is scrolled into view when it
// moves.

const el = (id) => document.getElementById(id);

let currentId = '';

function rows() {
  const tbody = el('menuFoodList');
  return tbody ? [...tbody.querySelectorAll('tr[data-food-id]')] : [];
}

function mark(row) {
  const tbody = el('menuFoodList');
  tbody?.querySelectorAll('tr[aria-selected="true"]').forEach((r) => r.removeAttribute('aria-selected'));
  currentId = row ? row.dataset.foodId : '';
  if (row) row.setAttribute('aria-selected', 'true');
}

function currentRow() {
  const tbody = el('menuFoodList');
  if (!tbody || !currentId) return null;
  return tbody.querySelector(`tr[data-food-id="${CSS.escape(currentId)}"]`);
}

// After a rendering of the rows: keep the current food when it is listed.
export function markCurrent() {
  const tbody = el('menuFoodList');
  mark(currentRow() || tbody?.querySelector('tr[data-food-id]') || null);
}

export function currentFoodId() {
  return currentRow() ? currentId : '';
}

// Moves the current row by `step` rows (clamped to the list).
export function moveCurrent(step) {
  const list = rows();
  if (list.length === 0) return;
  const at = list.indexOf(currentRow());
  const next = list[Math.max(0, Math.min(list.length - 1, (at < 0 ? 0 : at + step)))];
  mark(next);
  next.scrollIntoView({ block: 'nearest' });
}

export function attachCurrent() {
  el('menuFoodList')?.addEventListener('click', (event) => {
    const row = event.target.closest?.('tr[data-food-id]');
    if (row) mark(row);
  });
}
