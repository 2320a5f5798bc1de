// Navigation between the home view and the workspace, and the document-wide
// Escape key.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { newPage, openApp } = require('./lib/browser');

const suite = pageSuite();
let host;
let page;
suite.before(async () => {
  host = await suite.host();
  page = await newPage(suite.browser);
  await openApp(page, host);
});

function view() {
  return page.evaluate(async () => {
    const { state } = await import('./js/state.js');
    const ws = document.getElementById('workspaceView');
    return {
      current: state.currentView,
      focus: state.workspaceFocus,
      home: !document.getElementById('homeView').hidden,
      workspace: !ws.hidden,
      classes: ['focus-foods', 'focus-menus'].filter((c) => ws.classList.contains(c)),
      foodsPanel: !document.getElementById('foodsPanel').hidden,
      menusPanel: !document.getElementById('menusPanel').hidden,
      title: document.getElementById('workspaceTitle').textContent,
    };
  });
}

const HOME = { current: 'home', focus: 'foods', home: true, workspace: false, classes: [], foodsPanel: true, menusPanel: true };

test('the home tiles open the workspace on foods or menus; Back returns home', async () => {
  const strings = await host.call('get_ui_strings', 'auto', 'en');
  await page.click('#homeTileMenus');
  assert.deepEqual(await view(), {
    current: 'workspace', focus: 'menus', home: false, workspace: true, classes: ['focus-menus'],
    foodsPanel: false, menusPanel: true, title: strings['menus.title'],
  });
  await page.click('#btnBackHome');
  assert.deepEqual({ ...(await view()), title: undefined }, { ...HOME, title: undefined });

  await page.click('#homeTileFoods');
  assert.deepEqual(await view(), {
    current: 'workspace', focus: 'foods', home: false, workspace: true, classes: ['focus-foods'],
    foodsPanel: true, menusPanel: false, title: strings['foods.title'],
  });
});

test('Escape leaves the workspace; on the home view it does nothing', async () => {
  await page.evaluate(async () => (await import('./js/navigation.js')).showWorkspaceView('anything else'));
  assert.equal((await view()).focus, 'foods');
  await page.keyboard.press('Escape');
  assert.deepEqual({ ...(await view()), title: undefined }, { ...HOME, title: undefined });
  await page.keyboard.press('Escape');
  assert.equal((await view()).current, 'home');
});

test('Escape with a dialog open is left to the dialog, the view stays', async () => {
  await page.click('#homeTileMenus');
  await page.click('#btnAbout');
  // Bootstrap hands the dialog the focus (and its own Escape) once it is shown.
  await page.waitForFunction(() => document.getElementById('vantrelAboutModal')?.contains(document.activeElement));
  await page.keyboard.press('Escape');
  await page.waitForSelector('#vantrelAboutModal', { state: 'hidden' });
  assert.equal((await view()).current, 'workspace');

  // The language prompt cannot be dismissed: Escape neither closes it nor leaves the workspace.
  await page.evaluate(async () => (await import('./js/dialogs.js')).showDialog('languagePromptModal'));
  await page.waitForSelector('#languagePromptModal.show');
  await page.keyboard.press('Escape');
  await page.waitForTimeout(400);
  assert.equal(await page.isVisible('#languagePromptModal'), true);
  assert.equal((await view()).current, 'workspace');
  await page.evaluate(async () => (await import('./js/dialogs.js')).forceHideDialog('languagePromptModal'));

  await page.keyboard.press('Escape');
  assert.equal((await view()).current, 'home');
});

function dialogState(id) {
  return page.evaluate((dialogId) => {
    const m = document.getElementById(dialogId);
    return {
      show: m.classList.contains('show'),
      display: m.style.display,
      ariaHidden: m.getAttribute('aria-hidden'),
      ariaModal: m.getAttribute('aria-modal'),
      role: m.getAttribute('role'),
      backdrops: document.querySelectorAll('.modal-backdrop').length,
      modalOpen: document.body.classList.contains('modal-open'),
      overflow: document.body.style.overflow,
    };
  }, id);
}
const DOWN = { show: false, display: 'none', ariaHidden: 'true', ariaModal: null, role: null, backdrops: 0, modalOpen: false, overflow: '' };
const dialogs = (call, id) => page.evaluate(async ([c, d]) => (await import('./js/dialogs.js'))[c](d), [call, id]);

test('the forced hide takes a dialog down at once, whatever its fade is doing', async () => {
  // [when the hide comes, after showing]
  const moments = [
    ['once shown', async () => page.waitForFunction(() => document.getElementById('foodModal').contains(document.activeElement))],
    ['while the dialog fades in', async () => page.waitForSelector('#foodModal.show')],
    ['while the backdrop fades in', async () => {}],
  ];
  for (const [when, wait] of moments) {
    await dialogs('showDialog', 'foodModal');
    await wait();
    await dialogs('forceHideDialog', 'foodModal');
    assert.deepEqual(await dialogState('foodModal'), DOWN, when);
    await page.waitForTimeout(900);
    assert.deepEqual(await dialogState('foodModal'), DOWN, `${when}: the fade does not bring it back`);

    // It opens again normally, even when asked while the closing still runs.
    await dialogs('showDialog', 'foodModal');
    await page.waitForSelector('#foodModal.show');
    await dialogs('forceHideDialog', 'foodModal');
    await dialogs('showDialog', 'foodModal');
    await page.waitForFunction(() => document.getElementById('foodModal').contains(document.activeElement));
    assert.equal((await dialogState('foodModal')).show, true, `${when}: shown again`);
    await dialogs('hideDialog', 'foodModal');
    await page.waitForSelector('#foodModal', { state: 'hidden' });
    await page.waitForFunction(() => !document.querySelector('.modal-backdrop'));
  }
  assert.deepEqual(page.errors, []);
});

test('the confirm dialog answers once: true for OK, false for every other way out', async () => {
  const ask = () => page.evaluate(async () => {
    const { showConfirm } = await import('./js/confirm.js');
    window.__answer = showConfirm('Delete "Pasta"?\nReally?').then((a) => { window.__answers = (window.__answers || 0) + 1; return a; });
  });
  const answer = () => page.evaluate(() => window.__answer);
  const ways = [
    ['OK', () => page.click('#btnConfirmOk'), true],
    ['Cancel', () => page.click('#btnConfirmCancel'), false],
    ['header close', () => page.click('#confirmModal .btn-close'), false],
    ['Escape', () => page.keyboard.press('Escape'), false],
    ['backdrop', () => page.mouse.click(10, 400), false],
  ];
  for (const [name, act, expected] of ways) {
    await ask();
    await page.waitForSelector('#confirmModal.show');
    await page.waitForTimeout(350);
    await act();
    assert.equal(await answer(), expected, name);
    await page.waitForSelector('#confirmModal', { state: 'hidden' });
  }
  assert.equal(await page.evaluate(() => window.__answers), ways.length);
  const texts = await page.evaluate(() => ({
    title: document.getElementById('confirmModalTitle').textContent,
    message: document.getElementById('confirmModalMessage').textContent,
    ok: document.getElementById('btnConfirmOk').textContent,
  }));
  const strings = await host.call('get_ui_strings', 'auto', 'en');
  assert.deepEqual(texts, { title: strings['confirm.title'], message: 'Delete "Pasta"?\nReally?', ok: strings['confirm.delete'] });
});

test('a question asked while the previous one fades out waits for its own answer', async () => {
  // The first question is closed (OK, then Escape); the second is asked at
  // once, during the fade-out. The first keeps the answer it was closed
  // with, the second is shown after the first has closed and stays open.
  for (const [name, close, first] of [['OK', () => page.click('#btnConfirmOk'), true], ['Escape', () => page.keyboard.press('Escape'), false]]) {
    await page.evaluate(async () => {
      const { showConfirm } = await import('./js/confirm.js');
      window.__first = showConfirm('First?');
      window.__second = null;
      window.__secondAnswer = 'open';
    });
    await page.waitForSelector('#confirmModal.show');
    await page.waitForTimeout(350);
    await close();
    await page.evaluate(async () => {
      const { showConfirm } = await import('./js/confirm.js');
      window.__second = showConfirm('Second?').then((a) => { window.__secondAnswer = a; return a; });
    });
    assert.equal(await page.evaluate(() => window.__first), first, `${name}: the first answer`);
    await page.waitForFunction(() => document.getElementById('confirmModal').classList.contains('show')
      && document.getElementById('confirmModalMessage').textContent === 'Second?');
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => window.__secondAnswer), 'open', `${name}: the second question is still open`);
    await page.click('#btnConfirmCancel');
    assert.equal(await page.evaluate(() => window.__second), false);
    await page.waitForSelector('#confirmModal', { state: 'hidden' });
  }
  assert.deepEqual(page.errors, []);
});
