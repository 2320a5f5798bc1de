// Steps shared by the tests of the Settings dialog and the first-run
// language prompt: hosts with a page, dialogs opened and closed to the end
// of their transitions, the nation lists and the settings file as written.

'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { SETTINGS_FILE } = require('./host');

// Runs fn(page, host) on a page of `suite` (locale as for newPage) booted on
// a fresh host with `settings`; both are closed when fn ends.
async function withApp(suite, { settings = {}, locale } = {}, fn) {
  return suite.scoped(async () => {
    const host = await suite.host({ settings });
    const page = await suite.open(host, { locale });
    return fn(page, host);
  });
}

// Runs `action` and resolves once dialog `id` has fired `event`
// ("shown.bs.modal" or "hidden.bs.modal"), i.e. its transition is over.
async function untilDialog(page, id, event, action) {
  await page.evaluate(({ id: dialogId, name }) => {
    window.__dialogEvents = window.__dialogEvents || {};
    const key = `${dialogId}:${name}`;
    window.__dialogEvents[key] = new Promise((resolve) => {
      document.getElementById(dialogId).addEventListener(name, () => resolve(true), { once: true });
    });
  }, { id, name: event });
  await action();
  await page.evaluate((key) => window.__dialogEvents[key], `${id}:${event}`);
}

async function openSettings(page) {
  await untilDialog(page, 'settingsModal', 'shown.bs.modal', () => page.click('#btnSettings'));
}

// Codes of the items of a nation list, in the order shown.
async function listCodes(page, listId) {
  return page.$$eval(`#${listId} .settings-nation-item`, (items) => items.map((i) => i.dataset.code));
}

async function activeCodes(page, listId) {
  return page.$$eval(`#${listId} .settings-nation-item.active`, (items) => items.map((i) => i.dataset.code));
}

function item(listId, code) {
  return `#${listId} .settings-nation-item[data-code="${code}"]`;
}

function readSettingsFile(host) {
  return JSON.parse(fs.readFileSync(path.join(host.dir, SETTINGS_FILE), 'utf8'));
}

// The texts of toasts currently shown with the class `toast-error` or
// `toast-success`.
async function toasts(page, kind) {
  return page.$$eval(`#toastHost .toast-msg.toast-${kind}`, (els) => els.map((e) => e.textContent));
}

// Elements under `root` (a selector, or the whole document) whose
// translated text or attribute differs from `strings`.
async function untranslated(page, strings, root) {
  return page.evaluate(({ map, rootSel }) => {
    const scope = rootSel ? document.querySelector(rootSel) : document;
    const bad = [];
    const binds = [['data-i18n', null], ['data-i18n-placeholder', 'placeholder'], ['data-i18n-title', 'title'],
      ['data-i18n-aria-label', 'aria-label'], ['data-i18n-label', 'label']];
    for (const [attr, target] of binds) {
      scope.querySelectorAll(`[${attr}]`).forEach((el) => {
        const id = el.getAttribute(attr);
        if (!(id in map)) return;
        const shown = target === null ? el.textContent : el.getAttribute(target);
        if (shown !== map[id]) bad.push(`${attr}=${id}: ${JSON.stringify(shown)}`);
      });
    }
    return bad;
  }, { map: strings, rootSel: root || null });
}

// Records the names of the native calls the page makes from now on.
function recordCalls(page) {
  const calls = [];
  page.on('request', (req) => {
    const m = /\/__bridge\/([a-z_]+)$/.exec(req.url());
    if (m) calls.push({ name: m[1], args: JSON.parse(req.postData() || '[]') });
  });
  return calls;
}

module.exports = {
  withApp, untilDialog, openSettings, listCodes, activeCodes, item, readSettingsFile, toasts, untranslated, recordCalls,
};
