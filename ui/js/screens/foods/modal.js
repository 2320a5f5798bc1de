// The food editor dialog's own life cycle, on top of the shared dialog
// helpers.
//
// The dialog controller ignores a show while it is still fading out and a
// hide while it is still fading in. The editor closes by a forced hide,
// which takes the dialog down at once whatever the controller is doing, so
// two cases need care: an editor opened again before the previous closing
// has finished (the show would be dropped), and an editor closed while it
// is fading in (the controller would end up believing it is shown and
// refuse every later show). Opening therefore waits for a closing in
// progress, and a close that lands during the fade-in is repeated once the
// controller has finished showing.

import { forceHideDialog, showDialog } from '../../dialogs.js';

const MODAL_ID = 'foodModal';
// Longest wait for a closing to finish; the dialog's fades take ~0.5 s.
const SETTLE_TIMEOUT_MS = 1500;

let phase = 'hidden'; // 'showing' | 'shown' | 'hiding' | 'hidden'
let hideWhenShown = false;
let waiters = [];

function settle() {
  const ready = waiters;
  waiters = [];
  for (const resolve of ready) resolve();
}

function settled() {
  return new Promise((resolve) => {
    waiters.push(resolve);
    setTimeout(resolve, SETTLE_TIMEOUT_MS);
  });
}

// Follows the controller through its events (boot).
export function trackEditorDialog() {
  const el = document.getElementById(MODAL_ID);
  if (!el) return;
  el.addEventListener('show.bs.modal', () => { phase = 'showing'; });
  el.addEventListener('shown.bs.modal', () => {
    phase = 'shown';
    if (hideWhenShown) {
      hideWhenShown = false;
      forceHideDialog(MODAL_ID);
    } else {
      settle();
    }
  });
  el.addEventListener('hide.bs.modal', () => { phase = 'hiding'; });
  el.addEventListener('hidden.bs.modal', () => {
    phase = 'hidden';
    settle();
  });
}

// Shows the editor once any closing in progress has finished; `beforeShow`
// runs right before, after the previous closing's events.
export async function showEditorDialog(beforeShow) {
  if (phase === 'showing' || phase === 'hiding') await settled();
  if (beforeShow) beforeShow();
  showDialog(MODAL_ID);
}

// Takes the editor down at once (forced hide).
export function hideEditorDialog() {
  if (phase === 'showing') hideWhenShown = true;
  forceHideDialog(MODAL_ID);
}
