// Drag and drop in the meals column. A food row of the picker carries
// "text/plain" (the food id) and lands on a meal's drop zone. An item row
// carries its meal and position as "application/x-meal-item" (effect
// "move"); dropped on another row of the same meal it takes that row's place
// (above the row's middle: before it, below: after it); dropped elsewhere in
// its meal's zone it goes to the end. Tab headers are no drop targets, so an
// item never changes meals.

export const ITEM_TYPE = 'application/x-meal-item';
const FOOD_TYPE = 'text/plain';

let draggedItem = null; // { code, index } while an item row is dragged
let pressedOnControl = false;

// The meal and position a row, field or button of an item carries.
export function position(node) {
  return { code: node.dataset.meal, index: Number(node.dataset.index) };
}

function clearDropMarks(zone) {
  zone.classList.remove('drag-over');
  zone.querySelectorAll('.drop-before, .drop-after').forEach((row) => row.classList.remove('drop-before', 'drop-after'));
}

// Where a dragged item of meal `code` would land, given the event over the
// zone: { row, after } over another item row, null elsewhere.
function itemTarget(event) {
  const row = event.target.closest('tr.meal-item-row');
  if (!row) return null;
  const box = row.getBoundingClientRect();
  return { row, after: event.clientY > box.top + box.height / 2 };
}

// The index in the list after the move, for a drop before or after `over`.
function finalIndex(from, over, after) {
  if (over === from) return from;
  const slot = after ? over + 1 : over;
  return from < slot ? slot - 1 : slot;
}

function acceptsDrag(event, zone) {
  const types = Array.from(event.dataTransfer?.types || []);
  if (types.includes(ITEM_TYPE)) return !!draggedItem && draggedItem.code === zone.dataset.meal ? 'move' : '';
  return types.includes(FOOD_TYPE) ? 'copy' : '';
}

function attachDropZones(panes, handlers) {
  const over = (event) => {
    const zone = event.target.closest('.meal-drop-zone');
    if (!zone) return;
    const effect = acceptsDrag(event, zone);
    if (!effect) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = effect;
    clearDropMarks(zone);
    zone.classList.add('drag-over');
    if (effect === 'move') {
      const target = itemTarget(event);
      if (target) target.row.classList.add(target.after ? 'drop-after' : 'drop-before');
    }
  };
  panes.addEventListener('dragenter', over);
  panes.addEventListener('dragover', over);
  panes.addEventListener('dragleave', (event) => {
    const zone = event.target.closest('.meal-drop-zone');
    if (zone && !zone.contains(event.relatedTarget)) clearDropMarks(zone);
  });
  panes.addEventListener('drop', (event) => {
    const zone = event.target.closest('.meal-drop-zone');
    if (!zone) return;
    const effect = acceptsDrag(event, zone);
    clearDropMarks(zone);
    if (!effect) return;
    event.preventDefault();
    const code = zone.dataset.meal;
    if (effect === 'move') {
      const from = draggedItem.index;
      const target = itemTarget(event);
      const count = zone.querySelectorAll('tr.meal-item-row').length;
      const to = target ? finalIndex(from, Number(target.row.dataset.index), target.after) : count - 1;
      draggedItem = null;
      handlers.onMove(code, from, to);
      return;
    }
    const foodId = event.dataTransfer.getData(FOOD_TYPE);
    if (foodId) handlers.onAddFood(code, foodId);
  });
}

function attachItemDrags(panes) {
  // A drag that starts on the quantity field or the Remove button belongs
  // to that control (text selection), not to the row.
  panes.addEventListener('pointerdown', (event) => {
    pressedOnControl = !!event.target.closest('input, button');
  });
  panes.addEventListener('dragstart', (event) => {
    const row = event.target.closest?.('tr.meal-item-row');
    if (!row) return;
    if (pressedOnControl) {
      event.preventDefault();
      return;
    }
    draggedItem = position(row);
    row.classList.add('dragging');
    event.dataTransfer.setData(ITEM_TYPE, JSON.stringify({ meal: draggedItem.code, index: draggedItem.index }));
    event.dataTransfer.effectAllowed = 'move';
  });
  panes.addEventListener('dragend', (event) => {
    const row = event.target.closest?.('tr.meal-item-row');
    if (row) row.classList.remove('dragging');
    draggedItem = null;
  });
}

// Wires the drop zones and the item rows' drags. handlers: onAddFood(code,
// foodId), onMove(code, from, to).
export function attachDrags(panes, handlers) {
  attachDropZones(panes, handlers);
  attachItemDrags(panes);
}
