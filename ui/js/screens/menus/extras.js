// The menu editor's nutrients panel and cost line: the extra nutrients of
// the draft against their targets (see screens/nutrients/panel.js) and the
// draft's cost, redrawn with the draft and when the extras data arrives.

import { state } from '../../state.js';
import { loadExtrasData, menuPortions, nutrientTable, nutrientTargets, onExtrasChanged } from '../../extrasdata.js';
import { attachPanelFocus, missedSummary, renderNutrientsPanel } from '../nutrients/panel.js';
import { setContent } from '../../isolate.js';
import { costLine } from '../../costs.js';

const el = (id) => document.getElementById(id);

export function renderMenuExtras(draft) {
  const panel = el('menuNutrientsPanel');
  if (!panel || !draft) return;
  const table = nutrientTable();
  const portions = menuPortions(draft);
  renderNutrientsPanel(el('menuNutrientsBody'), table, nutrientTargets(), portions);
  const summary = el('menuNutrientsSummary');
  setContent(summary, table.length ? missedSummary(table, nutrientTargets(), portions) : '');
  const cost = el('menuCostBar');
  if (cost) {
    cost.textContent = costLine(portions, 'costs.menu', 'Cost: {cost}');
    cost.hidden = cost.textContent === '';
  }
}

// Rereads the extras for an opening editor; the panel follows when they come.
export function refreshMenuExtras() {
  return loadExtrasData();
}

// Redraws the panel of the draft when the data arrives; the opening editor
// may still be fading in then, so the draft, not the dialog's state, decides.
export function attachMenuExtras() {
  attachPanelFocus(el('menuNutrientsPanel'), [el('menuNutrientsBody')]);
  onExtrasChanged(() => {
    if (state.menuDraft) renderMenuExtras(state.menuDraft);
  });
}
