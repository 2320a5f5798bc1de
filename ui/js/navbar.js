// The navbar: product link, look selector, Settings and About buttons.

import { state } from './state.js';
import { saveLook } from './actions/looks.js';
import { applyLook, copyLookToDialogs } from './looks.js';
import { showDialog } from './dialogs.js';
import { hasHook, runHook } from './screens/registry.js';

// Opens an address in a new browsing context, with neither opener nor
// referrer; an empty address does nothing.
export function openExternal(url) {
  const address = String(url ?? '').trim();
  if (!address) return;
  window.open(address, '_blank', 'noopener,noreferrer');
}

function wireProductLink(el) {
  if (!el) return;
  el.addEventListener('click', (event) => {
    event.preventDefault();
    openExternal(state.productPageUrl);
  });
  el.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' || event.key === ' ' || event.key === 'Spacebar') {
      event.preventDefault();
      openExternal(state.productPageUrl);
    }
  });
}

// The look changes at once; a refused save is reported, the look stays.
async function onLookChosen(event) {
  const look = applyLook(event.target.value);
  await saveLook(look);
}

function openSettings() {
  if (hasHook('settings', 'openSettings')) runHook('settings', 'openSettings');
  else showDialog('settingsModal');
}

function openAbout() {
  copyLookToDialogs();
  if (window.VantrelAbout) window.VantrelAbout.show();
}

export function attachNavbar() {
  wireProductLink(document.getElementById('navbarLogoLink'));
  wireProductLink(document.getElementById('navbarTitleLink'));
  const selector = document.getElementById('themeSelector');
  if (selector) selector.addEventListener('change', onLookChosen);
  const buttons = [['btnSettings', openSettings], ['btnAbout', openAbout]];
  for (const [id, action] of buttons) {
    const button = document.getElementById(id);
    if (!button) continue;
    button.addEventListener('click', (event) => {
      event.stopPropagation();
      action();
    });
  }
}
