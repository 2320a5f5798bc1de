// Shared steps of the menu planner tests: a small fixture catalog written
// through the real bridge, a stand-in save dialog, opening the menus panel
// and the editor, and HTML drag and drop driven with a DataTransfer made in
// the page.

'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const assert = require('node:assert/strict');
const { newPage, openApp } = require('./browser');

function food(id, nameEn, values, extra = {}) {
  const [kcal, proteins, carbs, fat, satFat, sugars, fibers, salt] = values;
  return {
    id, name_en: nameEn, brand: '', kcal, proteins, total_carbs: carbs, total_fat: fat, saturated_fat: satFat,
    sugars, fibers, salt, validated: false, vegan: false, vegetarian: false, vegetarian_fish: false,
    default_quantity: 150, notes: '', nation_codes: null, ...extra,
  };
}

// Values per 100 g: kcal, proteins, carbs, fat, saturated fat, sugars, fibers, salt.
const FOODS = {
  porridge: food('T-200', 'Test Porridge', [200, 10, 30, 5, 1, 4, 3, 0.2], { brand: 'Oat Mill', notes: '  Soak overnight.  ' }),
  yoghurt: food('T-80', 'Test Yoghurt', [80, 4, 8, 2, 1, 4, 0, 0.4]),
};

const FIXTURE_MENU = {
  name: 'Fixture day',
  date: '2026-03-09',
  meals: {
    mtBreakfast: [{ food_id: 'T-200', quantity: 150 }, { food_id: 'T-80', quantity: 150 }],
    mtDinner: [{ food_id: 'T-80', quantity: 200 }],
  },
  foods: [],
};

// The data description (see fixture.js) of the menu planner tests: `foods`
// (default: the two fixture foods) and `menus` (default: the fixture menu)
// saved through the bridge, and `settings`.
function menuData({ settings, foods = Object.values(FOODS), menus = [FIXTURE_MENU] } = {}) {
  return { settings, foods, menus };
}

// A stand-in for zenity, first on the PATH of hosts started afterwards.
// `answer(kind, p)` sets what the next dialog does: "save" prints p and
// exits 0, "cancel" exits 1, "fail" exits 3. Each run appends its
// arguments (one per line, then a blank line) to `log`.
function installZenity() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vmp-zenity-'));
  const control = path.join(dir, 'answer');
  const log = path.join(dir, 'calls.log');
  fs.writeFileSync(path.join(dir, 'zenity'), [
    '#!/bin/sh',
    `for a in "$@"; do printf '%s\\n' "$a" >> '${log}'; done; echo >> '${log}'`,
    `read -r kind target < '${control}'`,
    'case "$kind" in',
    '  save) printf \'%s\\n\' "$target"; exit 0 ;;',
    '  cancel) exit 1 ;;',
    '  *) exit 3 ;;',
    'esac',
    '',
  ].join('\n'), { mode: 0o755 });
  fs.writeFileSync(control, 'cancel\n');
  const previousPath = process.env.PATH;
  process.env.PATH = `${dir}:${previousPath}`;
  return {
    dir,
    answer(kind, target = '') { fs.writeFileSync(control, `${kind} ${target}\n`); },
    calls() {
      if (!fs.existsSync(log)) return [];
      return fs.readFileSync(log, 'utf8').split('\n\n').filter(Boolean).map((c) => c.split('\n'));
    },
    remove() {
      process.env.PATH = previousPath;
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

// The item whose food exists nowhere. The store drops such items when it
// reads a menu file, so the page can only meet one in a native answer:
// get_menu answers of the fixture menu gain it in their lunch.
const GHOST_ITEM = { food_id: 'ghost-1', quantity: 50 };

async function addGhostItem(page) {
  await page.route('**/__bridge/get_menu', async (route) => {
    const response = await route.fetch();
    const answer = await response.json();
    if (answer.result && answer.result.name === FIXTURE_MENU.name) answer.result.meals.mtLunch.push(GHOST_ITEM);
    await route.fulfill({ response, json: answer });
  });
}

// Every toast the page shows, in order, recorded as it is added: toasts
// leave after a few seconds, sooner than a slow machine gets to look.
function logToasts() {
  window.toastLog = [];
  const entries = new Map();
  new MutationObserver((records) => {
    for (const record of records) {
      for (const node of record.addedNodes) {
        if (node.nodeType === 1 && node.classList.contains('toast-msg')) {
          const entry = { text: node.textContent, classes: node.className, added: performance.now(), removed: null };
          entries.set(node, entry);
          window.toastLog.push(entry);
        }
      }
      for (const node of record.removedNodes) {
        if (entries.has(node)) entries.get(node).removed = performance.now();
      }
    }
  }).observe(document, { childList: true, subtree: true });
}

function toasts(page) {
  return page.evaluate(() => window.toastLog.map(({ text, classes }) => ({ text, classes })));
}

// How long toast `index` stood, in ms, once it is gone.
async function toastLifetime(page, index) {
  await page.waitForFunction((i) => window.toastLog[i]?.removed !== null, index, { timeout: 15000 });
  return page.evaluate((i) => window.toastLog[i].removed - window.toastLog[i].added, index);
}

function waitForToasts(page, count) {
  return page.waitForFunction((n) => window.toastLog.length >= n, count);
}

// A booted page showing the menus panel. `beforeOpen(page)` runs before
// the page loads (a clock, routes); the other options go to newPage.
async function openMenusPanel(browser, host, { beforeOpen, ...options } = {}) {
  const page = await newPage(browser, options);
  await page.addInitScript(logToasts);
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(host.url).origin });
  if (beforeOpen) await beforeOpen(page);
  await openApp(page, host);
  await page.click('#homeTileMenus');
  return page;
}

// Runs `fn(page, host)` on the menus panel of a fresh host of `suite` with
// the fixture catalog, then checks that the page raised no error.
async function withMenusPanel(suite, fn) {
  return suite.scoped(async () => {
    const host = await suite.host(menuData());
    const page = await openMenusPanel(suite.browser, host);
    await fn(page, host);
    assert.deepEqual(page.errors, []);
  });
}

// Resolves once the editor has finished opening (its filter has the focus).
async function editorShown(page) {
  await page.waitForSelector('#menuModal.show');
  await page.waitForFunction(() => document.activeElement?.id === 'menuFoodFilter');
}

async function openEditor(page, name) {
  await page.locator(`#menusTable tbody tr[data-name="${name}"]`).dblclick();
  await editorShown(page);
}

// Closed, and Bootstrap done with the hide it was asked for: a dialog shown
// again before its last hide has run out is not shown at all.
async function editorClosed(page) {
  await page.waitForFunction(() => {
    const modal = document.getElementById('menuModal');
    const controller = window.bootstrap.Modal.getInstance(modal);
    return !modal.classList.contains('show') && document.querySelectorAll('.modal-backdrop').length === 0
      && !(controller && controller._isTransitioning);
  });
}

// Waits until the confirm dialog has finished closing, its backdrop gone
// (Bootstrap answers "hidden" only then): a question asked earlier would be
// answered by that late event.
function confirmGone(page) {
  return page.waitForFunction(() => {
    const modal = document.getElementById('confirmModal');
    return !modal.classList.contains('show') && getComputedStyle(modal).display === 'none'
      && document.querySelectorAll('.modal-backdrop').length === document.querySelectorAll('.modal.show').length;
  });
}

// Drags the picker row of `foodId` onto the drop zone of meal `code`.
async function dropFood(page, foodId, code) {
  return page.evaluate(({ id, meal }) => {
    const row = document.querySelector(`#menuFoodList tr[data-food-id="${CSS.escape(id)}"]`);
    const zone = document.querySelector(`.meal-drop-zone[data-meal="${meal}"]`);
    if (!row || !zone) throw new Error(`no row for ${id} or no zone for ${meal}`);
    const dt = new DataTransfer();
    const fire = (target, type) => target.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: dt }));
    fire(row, 'dragstart');
    const payload = { types: [...dt.types], text: dt.getData('text/plain'), dragging: row.classList.contains('dragging') };
    fire(zone, 'dragenter');
    fire(zone, 'dragover');
    payload.dragOver = zone.classList.contains('drag-over');
    fire(zone, 'drop');
    fire(row, 'dragend');
    payload.after = { dragging: row.classList.contains('dragging'), dragOver: zone.classList.contains('drag-over') };
    return payload;
  }, { id: foodId, meal: code });
}

// The page's state fields of the editor.
function editorState(page) {
  return page.evaluate(async () => {
    const { state } = await import('./js/state.js');
    return JSON.parse(JSON.stringify({
      draft: state.menuDraft,
      originalName: state.menuOriginalName,
      isNew: state.menuIsNew,
      snapshot: state.menuDraftSnapshot,
      activeMealTab: state.activeMealTab,
      selected: state.selectedMenuName,
      filter: state.menuFoodFilter,
    }));
  });
}

// Cell texts of the item rows (and the totals row) of meal `code`.
function mealRows(page, code) {
  return page.evaluate((meal) => [...document.querySelectorAll(`#meal-pane-${meal} tbody tr`)].map((tr) => ({
    classes: tr.className,
    cells: [...tr.cells].map((td) => {
      const input = td.querySelector('input');
      return input ? input.value : td.textContent.trim();
    }),
  })), code);
}

// Calls made by the page to native function `name`, with their arguments.
function recordCalls(page, name) {
  const calls = [];
  page.on('request', (req) => {
    if (req.url().endsWith(`/__bridge/${name}`)) calls.push(JSON.parse(req.postData()));
  });
  return calls;
}

module.exports = {
  FOODS, FIXTURE_MENU, GHOST_ITEM, addGhostItem, menuData, installZenity, openMenusPanel, withMenusPanel, editorShown, openEditor, editorClosed,
  dropFood, editorState, mealRows, logToasts, toasts, waitForToasts, toastLifetime, recordCalls, confirmGone,
};
