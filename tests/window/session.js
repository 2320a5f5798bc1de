// A short user session in the real window, driven through the page's own
// controls: a food made in the food editor, a menu made in the menu editor
// with that food dragged from the picker onto a meal, the totals read where
// the page shows them, the menu exported through the Export button and then
// copied to another day of its week from the week view. The window test injects this file (VMP_TEST_SCRIPT) with a call
// `vmpSession(settings)` after it, performs the drag itself with the X
// pointer when the script reports "drag-points", and closes the window.
//
// Every step reports to the test's loopback server as a GET of
// <report>/report?n=<sequence>&step=<name>&text=<text>; the session ends with
// step "done", or "fail" carrying the reason. Page errors and every toast
// are reported as they happen.

function vmpSession(session) {
  'use strict';

  let sequence = 0;
  function report(step, text = '') {
    sequence += 1;
    const url = `${session.report}/report?n=${sequence}&step=${encodeURIComponent(step)}`
      + `&text=${encodeURIComponent(text)}`;
    return fetch(url, { mode: 'no-cors', cache: 'no-store' }).catch(() => undefined);
  }

  window.addEventListener('error', (event) => {
    report('page-error', `${event.message} (${event.filename}:${event.lineno})`);
  });
  window.addEventListener('unhandledrejection', (event) => {
    const reason = event.reason;
    report('page-error', String((reason && (reason.stack || reason.message)) || reason));
  });

  // Toasts leave after a few seconds; they are recorded as they come.
  const toasts = [];
  new MutationObserver((records) => {
    for (const record of records) {
      for (const node of record.addedNodes) {
        if (node.nodeType === 1 && node.classList.contains('toast-msg')) {
          toasts.push({ text: node.textContent, classes: node.className });
          report('toast', `${node.className}|${node.textContent}`);
        }
      }
    }
  }).observe(document, { childList: true, subtree: true });

  const byId = (id) => document.getElementById(id);
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const cellTexts = (row) => Array.from(row.cells, (td) => {
    const input = td.querySelector('input');
    return input ? input.value : td.textContent.trim();
  });

  function element(target) {
    const node = typeof target === 'string' ? byId(target) : target;
    if (!node) throw new Error(`no element #${target}`);
    return node;
  }

  function describe(node) {
    if (!node) return 'nothing';
    return `${node.tagName.toLowerCase()}${node.id ? `#${node.id}` : ''}${node.className ? `.${String(node.className).split(/\s+/).join('.')}` : ''}`;
  }

  // Polls `test` until it answers something truthy, which is returned.
  async function until(what, test, timeoutMs = session.stepTimeoutMs) {
    const deadline = performance.now() + timeoutMs;
    for (;;) {
      const value = test();
      if (value) return value;
      if (performance.now() > deadline) throw new Error(`timed out waiting for ${what}`);
      await sleep(50);
    }
  }

  // Resolves at the next `type` event on `target`; registered before the
  // action that causes it.
  function nextEvent(target, type, timeoutMs = session.stepTimeoutMs) {
    const node = element(target);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`timed out waiting for ${type} on ${describe(node)}`)), timeoutMs);
      node.addEventListener(type, (event) => {
        clearTimeout(timer);
        resolve(event);
      }, { once: true });
    });
  }

  const isShown = (node) => !!node && node.getClientRects().length > 0 && getComputedStyle(node).visibility !== 'hidden';

  // A user's click: the control must be shown, enabled and on top at its
  // centre (not covered by a backdrop, another dialog or a toast).
  function press(target) {
    const node = element(target);
    node.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    if (!isShown(node)) throw new Error(`${describe(node)} is not shown`);
    if (node.disabled) throw new Error(`${describe(node)} is disabled`);
    const box = node.getBoundingClientRect();
    const x = box.left + box.width / 2;
    const y = box.top + box.height / 2;
    const top = document.elementFromPoint(x, y);
    if (!top || !(top === node || node.contains(top))) {
      throw new Error(`${describe(node)} is covered by ${describe(top)} at ${Math.round(x)},${Math.round(y)}`);
    }
    const init = { bubbles: true, cancelable: true, composed: true, view: window, clientX: x, clientY: y, button: 0 };
    const pointer = { ...init, pointerId: 1, pointerType: 'mouse', isPrimary: true };
    node.dispatchEvent(new PointerEvent('pointerdown', { ...pointer, buttons: 1 }));
    node.dispatchEvent(new MouseEvent('mousedown', { ...init, buttons: 1 }));
    node.dispatchEvent(new PointerEvent('pointerup', pointer));
    node.dispatchEvent(new MouseEvent('mouseup', init));
    node.click();
  }

  // Typing into a field: focus, the new value, an input event, and the
  // change event a user's leaving the field gives.
  function type(target, text) {
    const field = element(target);
    if (!isShown(field)) throw new Error(`${describe(field)} is not shown`);
    field.focus();
    field.value = text;
    if (field.value !== text) throw new Error(`${describe(field)} took "${field.value}" for "${text}"`);
    field.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: text }));
    field.dispatchEvent(new Event('change', { bubbles: true }));
  }

  // A dialog closed for good: no show class, no backdrop, no transition.
  function dialogGone(id) {
    const modal = byId(id);
    const controller = window.bootstrap && window.bootstrap.Modal.getInstance(modal);
    return !modal.classList.contains('show') && getComputedStyle(modal).display === 'none'
      && document.querySelectorAll('.modal-backdrop').length === 0 && !(controller && controller._isTransitioning);
  }

  async function openDialog(button, id, focusId) {
    const shown = nextEvent(id, 'shown.bs.modal');
    press(button);
    await shown;
    await until(`the focus in #${focusId}`, () => document.activeElement === byId(focusId));
  }

  // The centre of `node` when a pointer there would reach it (nothing else
  // on top), else null.
  function reachable(node) {
    const box = node.getBoundingClientRect();
    const x = Math.round(box.left + box.width / 2);
    const y = Math.round(box.top + box.height / 2);
    const top = document.elementFromPoint(x, y);
    return top && (top === node || node.contains(top)) ? [x, y] : null;
  }

  // Watches the engine's drag of `row` onto `zone`, each event after the
  // page has handled it: the payload the page put in, the zone's mark while
  // the drag is over it, whether the page took the drop, the row's mark
  // after the drag.
  function watchDrag(row, zone) {
    const seen = { counts: {}, types: [], payload: '', effectAllowed: '', dragging: false, dragOver: false };
    const after = (kind, fn) => window.addEventListener(kind, (event) => {
      seen.counts[kind] = (seen.counts[kind] || 0) + 1;
      if (fn) fn(event);
    });
    after('dragstart', (event) => {
      seen.types = Array.from(event.dataTransfer.types);
      seen.effectAllowed = event.dataTransfer.effectAllowed;
      seen.dragging = row.classList.contains('dragging');
    });
    after('dragenter');
    after('dragover', (event) => {
      if (zone.contains(event.target) && event.defaultPrevented) seen.dragOver = seen.dragOver || zone.classList.contains('drag-over');
    });
    after('drop', (event) => {
      seen.payload = event.dataTransfer.getData('text/plain');
      seen.dropTaken = event.defaultPrevented;
    });
    after('dragend', () => {
      seen.stillDragging = row.classList.contains('dragging');
    });
    return seen;
  }

  async function waitForReveal() {
    // The host sizes the window once app_ready is answered; the page is laid
    // out for the revealed size before anything is pressed.
    await until('the revealed window size', () => window.innerWidth >= session.minWidth);
    report('viewport', `${window.innerWidth}x${window.innerHeight}`);
    report('motion', matchMedia('(prefers-reduced-motion: reduce)').matches ? 'reduced' : 'full');
    report('software-mark', String(document.documentElement.classList.contains('software-rendering')));
  }

  async function createFood() {
    const food = session.food;
    press('homeTileFoods');
    await until('the foods panel', () => isShown(byId('foodsPanel')) && !isShown(byId('homeView')));
    await openDialog('btnAddFood', 'foodModal', 'foodName');
    type('foodName', food.name);
    type('foodBrand', food.brand);
    for (const [id, value] of Object.entries(food.fields)) type(id, value);
    press('foodVegan');
    if (!byId('foodVegan').checked) throw new Error('the vegan box did not take the click');
    type('foodNotes', food.notes);
    press('btnOkFood');
    const row = await until('the saved food, selected in the foods table', () => Array.from(
      document.querySelectorAll('#foodsTable tbody tr.table-active'),
    ).find((tr) => tr.cells[0] && tr.cells[0].textContent.trim() === food.name));
    await until('the food editor closed', () => dialogGone('foodModal'));
    report('food-row', JSON.stringify({ id: row.dataset.id, cells: cellTexts(row) }));
    return row.dataset.id;
  }

  async function createMenu(foodId) {
    const menu = session.menu;
    press('btnBackHome');
    await until('the home view', () => isShown(byId('homeView')));
    press('homeTileMenus');
    await until('the menus panel', () => isShown(byId('menusPanel')) && !isShown(byId('homeView')));
    await openDialog('btnNewMenu', 'menuModal', 'menuFoodFilter');
    type('menuName', menu.name);
    type('menuFoodFilter', menu.filter);
    const pickerRows = await until('the picker narrowed to the new food', () => {
      const rows = Array.from(document.querySelectorAll('#menuFoodList tr[data-food-id]'));
      return rows.some((tr) => tr.dataset.foodId === foodId) ? rows : null;
    });
    report('picker', JSON.stringify(pickerRows.map((tr) => [tr.dataset.foodId, ...cellTexts(tr)])));
    const row = pickerRows.find((tr) => tr.dataset.foodId === foodId);
    row.scrollIntoView({ block: 'nearest' });

    const tab = `meal-tab-${menu.meal}`;
    const tabShown = nextEvent(tab, 'shown.bs.tab');
    press(tab);
    await tabShown;
    const zone = await until('the meal\'s drop zone', () => document.querySelector(
      `#meal-pane-${menu.meal}.active.show .meal-drop-zone`,
    ));
    // The drag is a real one: the test moves the X pointer from the row to
    // the zone with the button held. The dialog's slide-in may still hold it
    // higher than its resting place, so the points are taken once it is at
    // rest and both ends are reachable there.
    const dialog = document.querySelector('#menuModal .modal-dialog');
    await until('the editor at rest', () => getComputedStyle(dialog).transform === 'none');
    const from = await until('the picker row under the pointer\'s start', () => reachable(row));
    const to = await until('the drop zone under the pointer\'s end', () => reachable(zone));
    const seen = watchDrag(row, zone);
    report('drag-points', JSON.stringify({ from, to }));
    // The drop redraws the meals: the zone is found anew.
    const inMeal = (selector) => document.querySelector(`#meal-pane-${menu.meal} .meal-drop-zone ${selector}`);
    let quantity;
    try {
      quantity = await until('the dropped food in the meal', () => inMeal('input.table-inline-input'));
      await until('the end of the drag', () => seen.counts.dragend);
    } finally {
      report('drag', JSON.stringify(seen));
    }
    report('default-quantity', quantity.value);
    type(quantity, String(menu.quantity));
    const item = await until('the item row', () => inMeal('tr.meal-item-row'));
    const totals = await until('the meal totals row', () => inMeal('tr.meal-totals-row'));
    report('meal', JSON.stringify({ item: cellTexts(item), totals: cellTexts(totals) }));
    report('daily', byId('dailyTotalsBar').textContent);

    press('btnOkMenu');
    const saved = await until('the saved menu, selected in the menus table', () => Array.from(
      document.querySelectorAll('#menusTable tbody tr.table-active'),
    ).find((tr) => tr.dataset.name === menu.name));
    await until('the menu editor closed', () => dialogGone('menuModal'));
    report('menu-row', JSON.stringify(cellTexts(saved)));
  }

  async function exportMenu() {
    const before = toasts.length;
    await until('the Export button enabled', () => !byId('btnExportMenu').disabled);
    press('btnExportMenu');
    const toast = await until('the export\'s toast', () => toasts[before]);
    report('export-toast', `${toast.classes}|${toast.text}`);
  }

  // The menu copied to another day of its week from the week view, through
  // the menu's "Copy to…" dialog.
  async function copyInWeek() {
    const menu = session.menu;
    press('btnWeekView');
    await until('the week view', () => isShown(byId('weekView')));
    const entry = await until('the menu in the week', () => Array.from(
      document.querySelectorAll('#weekGrid [data-name]'),
    ).find((node) => node.dataset.name === menu.name));
    const from = entry.closest('[data-date]').dataset.date;
    const shown = nextEvent('copyToModal', 'shown.bs.modal');
    press(entry.querySelector('.week-menu-copy'));
    await shown;
    const day = await until('a day of the week to copy to', () => Array.from(
      document.querySelectorAll('#copyToDays input[type=checkbox]'),
    ).find((box) => box.value !== from));
    press(day);
    const to = day.value;
    press('btnCopyToOk');
    await until('the copy dialog closed', () => dialogGone('copyToModal'));
    const names = await until('the copy in its day', () => {
      const column = document.querySelector(`#weekGrid [data-date="${to}"]`);
      const list = column ? Array.from(column.querySelectorAll('[data-name]'), (node) => node.dataset.name) : [];
      return list.length ? list : null;
    });
    report('week-copy', JSON.stringify({ from, to, names }));
  }

  async function run() {
    await waitForReveal();
    const foodId = await createFood();
    await createMenu(foodId);
    await exportMenu();
    await copyInWeek();
  }

  // The session starts once the page has booted: its last boot step is the
  // app_ready call, observed here on its way to the host.
  const api = window.pywebview && window.pywebview.api;
  if (!api || typeof api.app_ready !== 'function') {
    report('fail', 'the start script published no app_ready');
    return;
  }
  const appReady = api.app_ready;
  let begun = false;
  api.app_ready = function (...args) {
    const answer = appReady.apply(this, args);
    if (!begun) {
      begun = true;
      report('booted');
      Promise.resolve(answer).catch(() => undefined)
        .then(run)
        .then(() => report('done'), (err) => report('fail', err instanceof Error ? `${err.message}\n${err.stack}` : String(err)));
    }
    return answer;
  };
}
