// Page steps the food screen's tests share: opening the foods panel, the
// editor, accepting it, and reading the table.

'use strict';

const { newPage, openApp } = require('./browser');

const EDITOR = '#foodModal';

// Opens the app and shows the foods panel. `routes` maps a bridge call name
// to a function (result -> result) that rewrites the host's answer;
// `answers` maps a call name to the result given instead of calling the
// host at all.
async function openFoods(browser, host, { routes = {}, answers = {}, locale } = {}) {
  const page = await newPage(browser, { locale });
  for (const [name, result] of Object.entries(answers)) {
    await page.route(`**/__bridge/${name}`, (route) => route.fulfill({ json: { status: 0, result } }));
  }
  for (const [name, rewrite] of Object.entries(routes)) {
    await page.route(`**/__bridge/${name}`, async (route) => {
      const response = await route.fetch();
      const answer = await response.json();
      if (answer.status === 0) answer.result = rewrite(answer.result);
      await route.fulfill({ response, json: answer });
    });
  }
  await openApp(page, host);
  await page.click('#homeTileFoods');
  await page.locator('#foodsPanel').waitFor({ state: 'visible' });
  return page;
}

// Native calls the page makes, by name, in order.
function recordCalls(page) {
  const calls = [];
  page.on('request', (req) => {
    const match = /\/__bridge\/([a-z_]+)$/.exec(req.url());
    if (match) calls.push({ name: match[1], args: JSON.parse(req.postData() || '[]') });
  });
  return calls;
}

function row(page, id) {
  return page.locator(`#foodsTable tbody tr[data-id="${id}"]`);
}

// Waits until the editor has finished showing.
async function editorShown(page) {
  await page.locator(`${EDITOR}.show`).waitFor({ state: 'visible' });
  await page.waitForFunction(() => document.activeElement && document.activeElement.id === 'foodName');
}

async function openEditorFor(page, id) {
  await row(page, id).dblclick();
  await editorShown(page);
}

async function openNewEditor(page) {
  await page.click('#btnAddFood');
  await editorShown(page);
}

async function editorClosed(page) {
  await page.locator(EDITOR).waitFor({ state: 'hidden' });
}

// Presses OK on a changed form and resolves once the lists have been
// reloaded; answers the save_food request's arguments and its result.
async function acceptSaving(page) {
  const saved = page.waitForResponse((r) => r.url().endsWith('/__bridge/save_food'));
  const reloaded = page.waitForResponse((r) => r.url().endsWith('/__bridge/get_menus'));
  await page.click('#btnOkFood');
  const response = await saved;
  await reloaded;
  await editorClosed(page);
  return { args: JSON.parse(response.request().postData()), result: (await response.json()).result };
}

// The body rows as [id, selected, cell texts...] plus the flag dots' state.
async function tableRows(page) {
  return page.$$eval('#foodsTable tbody tr', (rows) => rows.map((tr) => ({
    id: tr.getAttribute('data-id'),
    active: tr.classList.contains('table-active'),
    cells: Array.from(tr.cells, (td) => td.textContent),
    dots: Array.from(tr.querySelectorAll('td.bool-dot-cell > .bool-dot'), (d) => [
      d.classList.contains('bool-dot-yes') ? 'yes' : d.classList.contains('bool-dot-no') ? 'no' : '?',
      d.getAttribute('title'),
      d.getAttribute('aria-label'),
    ]),
  })));
}

async function toastTexts(page, kind) {
  return page.locator(`#toastHost .toast-msg${kind ? `.toast-${kind}` : ''}`).allTextContents();
}

module.exports = {
  openFoods, recordCalls, row, editorShown, openEditorFor, openNewEditor, editorClosed,
  acceptSaving, tableRows, toastTexts,
};
