// The row window of a large table: the foods table and the food picker of
// the menu and recipe editors.
//
// Laying out ten thousand rows of sixteen cells takes the browser seconds,
// far more than a screen may take, so a large table holds only the rows
// around the scrolled-to place, between two spacer rows that keep the
// scroll height of the whole list. For that every row is one line high
// (cells do not wrap: the class `foods-table-windowed`), so one measured row
// height places every row. The column widths are taken from the first
// window, laid out by the browser the way a small table is, and then held
// (class `foods-table-held`: fixed table layout, widths as shares of the
// table's), so columns do not jump while the user scrolls.
//
// Layout is read a few times per window (row height, view size, header
// widths), never per row.

const OVERSCAN_ROWS = 20;
const GUESSED_ROW_PX = 30;
const SPACER_CLASS = 'foods-spacer';

function spacer(heightPx, columns) {
  return `<tr class="${SPACER_CLASS}" aria-hidden="true"><td colspan="${columns}" style="height:${heightPx}px"></td></tr>`;
}

// A window over `count` rows of `table`; `rowsMarkup(from, to)` writes rows.
export function createRowWindow(table, count, rowsMarkup) {
  const tbody = table.tBodies[0];
  const wrap = table.closest('.table-wrap') || table.parentElement;
  const headCells = Array.from(table.tHead ? table.tHead.rows[0].cells : []);
  const columns = Math.max(1, headCells.length);
  let rowPx = 0;
  let shown = null; // [from, to]
  let widthsHeld = false;

  function range() {
    const height = wrap.clientHeight;
    const top = Math.max(0, wrap.scrollTop - (table.tHead ? table.tHead.offsetHeight : 0));
    const px = rowPx || GUESSED_ROW_PX;
    const from = Math.max(0, Math.floor(top / px) - OVERSCAN_ROWS);
    const to = Math.min(count, from + Math.ceil(height / px) + 2 * OVERSCAN_ROWS);
    return [from, Math.max(from, to)];
  }

  // Assistive technology learns the whole table's size and each written
  // row's place in it (the header row is row 1).
  table.setAttribute('aria-rowcount', String(count + 1));

  function write(from, to) {
    const px = rowPx || GUESSED_ROW_PX;
    tbody.innerHTML = (from > 0 ? spacer(from * px, columns) : '')
      + rowsMarkup(from, to)
      + (to < count ? spacer((count - to) * px, columns) : '');
    let index = from + 2;
    for (const row of tbody.rows) {
      if (!row.classList.contains(SPACER_CLASS)) row.setAttribute('aria-rowindex', String(index++));
    }
    shown = [from, to];
  }

  // Holds the widths the browser gave the columns for the rows shown now,
  // laid out as a small table would be (wrapping allowed), then makes every
  // row one line.
  function holdWidths() {
    const total = table.getBoundingClientRect().width;
    if (!total) return false;
    const widths = headCells.map((th) => th.getBoundingClientRect().width);
    headCells.forEach((th, i) => { th.style.width = `${(widths[i] / total) * 100}%`; });
    table.classList.add('foods-table-held', 'foods-table-windowed');
    return true;
  }

  // The height of one row, averaged over the rows written: the spacers
  // stand for hundreds of rows, so a height rounded per row would place
  // the rows of the next window pixels away from where these were.
  function measureRow() {
    const rows = tbody.querySelectorAll(`tr:not(.${SPACER_CLASS})`);
    if (rows.length === 0) return false;
    const top = rows[0].getBoundingClientRect().top;
    const px = (rows[rows.length - 1].getBoundingClientRect().bottom - top) / rows.length;
    if (px > 0) rowPx = px;
    return px > 0;
  }

  // Writes the window for the current scroll place; `force` rewrites it
  // even when the same rows are shown. Until the widths are held and the
  // row height is known (a hidden panel has neither), every call measures.
  function update(force) {
    let [from, to] = range();
    const settled = widthsHeld && rowPx > 0;
    if (!force && settled && shown && shown[0] === from && shown[1] === to) return;
    write(from, to);
    if (settled) return;
    if (!widthsHeld) widthsHeld = holdWidths();
    if (widthsHeld && measureRow()) {
      [from, to] = range();
      write(from, to);
    }
  }

  let queued = false;
  const onScroll = () => {
    if (queued) return;
    queued = true;
    requestAnimationFrame(() => {
      queued = false;
      update(false);
    });
  };
  wrap.addEventListener('scroll', onScroll, { passive: true });
  // A hidden panel has no size; its window is written again once shown.
  const resize = typeof ResizeObserver === 'function' ? new ResizeObserver(() => update(false)) : null;
  if (resize) resize.observe(wrap);

  update(true);

  return {
    update,
    // Writes the window around row `index` when it is not written now,
    // scrolling the list to it; the caller scrolls the row itself into view.
    reveal(index) {
      if (shown && index >= shown[0] && index < shown[1]) return;
      const px = rowPx || GUESSED_ROW_PX;
      wrap.scrollTop = Math.max(0, index * px - wrap.clientHeight / 2);
      update(false);
    },
    dispose() {
      wrap.removeEventListener('scroll', onScroll);
      if (resize) resize.disconnect();
      table.classList.remove('foods-table-windowed', 'foods-table-held');
      table.removeAttribute('aria-rowcount');
      headCells.forEach((th) => { th.style.width = ''; });
    },
  };
}
