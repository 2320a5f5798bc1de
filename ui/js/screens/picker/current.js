// A picker's current food: the row that Enter (or the menu editor's "Add to
// meal") adds. It is the first listed food after every rendering unless the
// food it was is still listed; a newly typed filter makes it the best match
// (foodmatch.js); Up and Down in the filter move it, a click on a row makes
// that row current. The row is marked by `aria-selected` alone (its classes
// belong to dragging), and is scrolled into view when it moves. A long list
// writes only a window of its rows, so the current food is known by id among
// all listed foods, not by its row.
//
// One current food per picker: createCurrent(tbody) answers its own.

export function createCurrent(tbody) {
  let currentId = '';
  // Every listed food's id in list order, and how to get row `index`
  // written (a long list's window); the list sets both at each rendering.
  let listed = { ids: [], reveal: null };

  const rowOf = (id) => (tbody && id ? tbody.querySelector(`tr[data-food-id="${CSS.escape(id)}"]`) : null);
  const isListed = (id) => !!id && listed.ids.includes(id);

  function mark(id) {
    tbody?.querySelectorAll('tr[aria-selected="true"]').forEach((r) => r.removeAttribute('aria-selected'));
    currentId = id;
    rowOf(id)?.setAttribute('aria-selected', 'true');
  }

  tbody?.addEventListener('click', (event) => {
    const row = event.target.closest?.('tr[data-food-id]');
    if (row) mark(row.dataset.foodId);
  });

  return {
    setListed(ids, reveal = null) {
      listed = { ids, reveal };
    },

    // Whether `id` is the current food (rows written later carry the mark).
    isCurrentFood: (id) => !!id && id === currentId,

    // After a rendering of the rows: `preferred` (a listed id) becomes the
    // current food; without one, the current food stays when it is listed.
    markCurrent(preferred = '') {
      if (isListed(preferred)) mark(preferred);
      else mark(isListed(currentId) ? currentId : (listed.ids[0] || ''));
    },

    // Brings the current food's row into view (written first in a long list).
    revealCurrent() {
      const at = listed.ids.indexOf(currentId);
      if (at < 0) return;
      if (listed.reveal) listed.reveal(at);
      rowOf(currentId)?.setAttribute('aria-selected', 'true');
      rowOf(currentId)?.scrollIntoView({ block: 'nearest' });
    },

    currentFoodId: () => (isListed(currentId) ? currentId : ''),

    // Moves the current food by `step` rows (clamped to the list).
    moveCurrent(step) {
      const { ids } = listed;
      if (ids.length === 0) return;
      const at = ids.indexOf(currentId);
      const next = Math.max(0, Math.min(ids.length - 1, (at < 0 ? 0 : at + step)));
      if (listed.reveal) listed.reveal(next);
      mark(ids[next]);
      rowOf(ids[next])?.scrollIntoView({ block: 'nearest' });
    },
  };
}
