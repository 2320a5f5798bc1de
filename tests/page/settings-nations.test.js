// The working-nation picker of the Settings dialog: selection, drag and
// drop (several items at once), double click, the four buttons, the search,
// the refusal of an empty selection and the keyboard.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { inPageModule } = require('./lib/browser');
const {
  withApp, openSettings, listCodes, activeCodes, item, readSettingsFile, toasts, recordCalls,
} = require('./lib/settings-dialog');

const AV = 'settingsNationsAvailable';
const SEL = 'settingsNationsSelected';

const suite = pageSuite();

// Drags with the mouse in steps, reporting the marks seen while the pointer
// is over the target list, then drops.
async function drag(page, fromSelector, toSelector) {
  await page.locator(fromSelector).scrollIntoViewIfNeeded();
  const from = await page.locator(fromSelector).boundingBox();
  const to = await page.locator(toSelector).boundingBox();
  await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
  await page.mouse.down();
  await page.mouse.move(to.x + to.width / 2, to.y + 10, { steps: 8 });
  await page.mouse.move(to.x + to.width / 2, to.y + 14, { steps: 2 });
  const marks = await page.evaluate((target) => ({
    dragging: Array.from(document.querySelectorAll('.settings-nation-item.dragging')).map((i) => i.dataset.code),
    over: Array.from(document.querySelectorAll('.nation-list.drag-over')).map((l) => l.id),
    targetOver: document.querySelector(target).classList.contains('drag-over'),
  }), toSelector);
  await page.mouse.up();
  return marks;
}

async function leftoverMarks(page) {
  return page.$$eval('.dragging, .drag-over', (els) => els.length);
}

test('selection by click and Ctrl-click; a drag moves the selection, or the dragged item alone', async () => {
  await withApp(suite, {}, async (page) => {
    await openSettings(page);
    assert.deepEqual(await listCodes(page, SEL), ['380']);
    assert.ok((await listCodes(page, AV)).length > 200);

    // A plain click selects one item and clears the others of its list; a
    // second plain click deselects it. Ctrl toggles without clearing.
    await page.click(item(AV, '276'));
    await page.click(item(AV, '250'), { modifiers: ['Control'] });
    assert.deepEqual((await activeCodes(page, AV)).sort(), ['250', '276']);
    await page.click(item(AV, '724'));
    assert.deepEqual(await activeCodes(page, AV), ['724']);
    await page.click(item(AV, '724'));
    assert.deepEqual(await activeCodes(page, AV), []);
    await page.click(item(AV, '276'), { modifiers: ['Control'] });
    await page.click(item(AV, '250'), { modifiers: ['Control'] });
    await page.click(item(AV, '250'), { modifiers: ['Control'] });
    await page.click(item(AV, '250'), { modifiers: ['Control'] });
    assert.deepEqual((await activeCodes(page, AV)).sort(), ['250', '276']);
    assert.equal(await page.getAttribute(item(AV, '250'), 'aria-selected'), 'true');

    // Dragging one of two selected items moves both; the selected list is
    // ordered by name (France, Germany, Italy).
    const marks = await drag(page, item(AV, '276'), `#${SEL}`);
    assert.deepEqual(marks.dragging.sort(), ['250', '276']);
    assert.ok(marks.targetOver, 'target list is not marked drag-over');
    assert.deepEqual(marks.over, [SEL]);
    assert.deepEqual(await listCodes(page, SEL), ['250', '276', '380']);
    const available = await listCodes(page, AV);
    assert.ok(!available.includes('250') && !available.includes('276'));
    assert.equal(await leftoverMarks(page), 0);

    // Dragging an item that is not selected moves that item alone.
    await page.click(item(SEL, '250'));
    const single = await drag(page, item(SEL, '276'), `#${AV}`);
    assert.deepEqual(single.dragging, ['276']);
    assert.deepEqual(await listCodes(page, SEL), ['250', '380']);
    assert.ok((await listCodes(page, AV)).includes('276'));

    // A drop on the list the items came from changes nothing.
    await page.click(item(SEL, '250'));
    await drag(page, item(SEL, '250'), `#${SEL}`);
    assert.deepEqual(await listCodes(page, SEL), ['250', '380']);
    assert.equal(await leftoverMarks(page), 0);
    assert.deepEqual(page.errors, []);
  });
});

test('drops read the codes array, fall back to plain text, and ignore blanks and repeats', async () => {
  await withApp(suite, {}, async (page) => {
    await openSettings(page);
    // Drops built in the page, as another source (or a broken one) would send them.
    const dropOn = (listId, data) => page.evaluate(({ id, entries }) => {
      const transfer = new DataTransfer();
      for (const [type, value] of entries) transfer.setData(type, value);
      const list = document.getElementById(id);
      list.dispatchEvent(new DragEvent('dragover', { bubbles: true, cancelable: true, dataTransfer: transfer }));
      const marked = list.classList.contains('drag-over');
      list.dispatchEvent(new DragEvent('drop', { bubbles: true, cancelable: true, dataTransfer: transfer }));
      return { marked, after: list.classList.contains('drag-over') };
    }, { id: listId, entries: Object.entries(data) });
    const cases = [
      // [target, drag data, selected codes afterwards]
      [SEL, { 'application/x-nation-codes': '["250"," 8 ","it","","250"]', 'application/x-nation-source': AV }, ['008', '250', '380']],
      [SEL, { 'application/x-nation-codes': 'not json', 'text/plain': 'de' }, ['008', '250', '276', '380']],
      [SEL, { 'application/x-nation-codes': '[]', 'text/plain': '724' }, ['008', '250', '276', '380', '724']],
      [SEL, { 'application/x-nation-codes': '["300"]', 'application/x-nation-source': SEL }, ['008', '250', '276', '380', '724']],
      [AV, { 'text/plain': '276' }, ['008', '250', '380', '724']],
      [AV, { 'application/x-nation-codes': '["008","724"]', 'application/x-nation-source': SEL }, ['250', '380']],
    ];
    for (const [target, data, expected] of cases) {
      const marks = await dropOn(target, data);
      assert.deepEqual(marks, { marked: true, after: false }, JSON.stringify(data));
      assert.deepEqual((await listCodes(page, SEL)).sort(), expected, JSON.stringify(data));
    }
  });
});

test('double click and the four buttons move nations; buttons without items do nothing', async () => {
  await withApp(suite, {}, async (page) => {
    await openSettings(page);
    const total = (await listCodes(page, AV)).length + 1;
    await page.dblclick(item(AV, '300'));
    assert.deepEqual(await listCodes(page, SEL), ['300', '380']);
    await page.dblclick(item(SEL, '380'));
    assert.deepEqual(await listCodes(page, SEL), ['300']);

    const calls = recordCalls(page);
    const before = await listCodes(page, AV);
    await page.click('#btnNationAdd');
    await page.click('#btnNationRemove');
    assert.deepEqual(await listCodes(page, AV), before);
    assert.deepEqual(await listCodes(page, SEL), ['300']);

    await page.click(item(AV, '380'));
    await page.click(item(AV, '276'), { modifiers: ['Control'] });
    await page.click('#btnNationAdd');
    assert.deepEqual(await listCodes(page, SEL), ['276', '300', '380']);
    await page.click(item(SEL, '300'));
    await page.click('#btnNationRemove');
    assert.deepEqual(await listCodes(page, SEL), ['276', '380']);
    await page.click('#btnNationAddAll');
    assert.equal((await listCodes(page, SEL)).length, total);
    assert.deepEqual(await listCodes(page, AV), []);
    await page.click('#btnNationRemoveAll');
    assert.deepEqual(await listCodes(page, SEL), []);
    assert.equal((await listCodes(page, AV)).length, total);
    assert.deepEqual(calls, [], 'moving nations called the native side');
  });
});

test('a search narrows the available list by name, code and two-letter code; ">>" adds only those', async () => {
  await withApp(suite, {}, async (page) => {
    await openSettings(page);
    // The expected rows, from the catalog and the engine's English names.
    const expectedFor = (search) => page.evaluate(async (text) => {
      const { state } = await import('./js/state.js');
      const names = new Intl.DisplayNames(['en'], { type: 'region' });
      const needle = text.trim().toLowerCase();
      return state.allNations.filter((n) => {
        const label = `${names.of(n.alpha2)} (${n.code})`.toLowerCase();
        return n.code !== '380' && (label.includes(needle) || n.code.includes(needle) || n.alpha2.toLowerCase().includes(needle));
      }).map((n) => n.code);
    }, search);

    const cases = [
      // [search, codes that must be in, codes that must be out]
      [' De ', ['276', '050', '752'], ['250', '380']],
      ['04', ['004', '040', '304'], ['276']],
      ['it', ['332'], ['380', '250']],
    ];
    for (const [search, present, absent] of cases) {
      await page.fill('#settingsNationSearch', search);
      const shown = await listCodes(page, AV);
      assert.deepEqual(shown, await expectedFor(search), `search ${JSON.stringify(search)}`);
      for (const code of present) assert.ok(shown.includes(code), `${code} missing for ${search}`);
      for (const code of absent) assert.ok(!shown.includes(code), `${code} shown for ${search}`);
      // The search does not touch the selected list.
      assert.deepEqual(await listCodes(page, SEL), ['380']);
    }

    await page.fill('#settingsNationSearch', 'de');
    const narrowed = await listCodes(page, AV);
    assert.ok(narrowed.length > 2 && narrowed.length < 40, `"de" shows ${narrowed.length} nations`);
    await page.click('#btnNationAddAll');
    assert.deepEqual((await listCodes(page, SEL)).sort(), [...narrowed, '380'].sort());
    assert.deepEqual(await listCodes(page, AV), []);
    await page.fill('#settingsNationSearch', '');
    assert.ok(!(await listCodes(page, AV)).some((c) => narrowed.includes(c)));
  });
});

test('OK with no nation is refused in the page and the dialog stays open', async () => {
  await withApp(suite, {}, async (page, host) => {
    const fileBefore = readSettingsFile(host);
    await openSettings(page);
    const calls = recordCalls(page);
    await page.click('#btnNationRemoveAll');
    await page.click('#btnSaveSettings');
    await page.waitForSelector('#toastHost .toast-error');
    assert.deepEqual(await toasts(page, 'error'), ['Select at least one nation']);
    await page.waitForTimeout(400);
    assert.ok(await page.$eval('#settingsModal', (m) => m.classList.contains('show')));
    assert.deepEqual(calls.map((c) => c.name), []);
    assert.deepEqual(readSettingsFile(host), fileBefore);
    // The drafts are still there: adding one nation makes OK work.
    await page.dblclick(item(AV, '300'));
    await page.click('#btnSaveSettings');
    await page.waitForSelector('#toastHost .toast-success');
    assert.deepEqual(readSettingsFile(host).working_nation_codes, ['300']);
  });
});

test('the warning that a nation is needed shows exactly while none is selected', async () => {
  await withApp(suite, {}, async (page) => {
    const warning = page.locator('#settingsModal .settings-required');
    await openSettings(page);
    // Italy is selected when the dialog opens: no warning.
    assert.deepEqual(await listCodes(page, SEL), ['380']);
    assert.equal(await warning.isVisible(), false);
    // Each way of emptying or filling the list updates it at once.
    for (const [step, empty] of [
      [() => page.dblclick(item(SEL, '380')), true],
      [() => page.dblclick(item(AV, '300')), false],
      [() => page.click('#btnNationRemoveAll'), true],
      [() => page.click('#btnNationAddAll'), false],
      [() => page.click('#btnNationRemoveAll'), true],
    ]) {
      await step();
      assert.equal(await warning.isVisible(), empty, `after ${step}`);
    }
    // Reopened after a cancel, the dialog starts from the saved selection again.
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.getElementById('settingsModal').classList.contains('show'));
    await page.waitForTimeout(400);
    await openSettings(page);
    assert.equal(await warning.isVisible(), false);
  });
});

test('a nation code the catalog lacks stays in the draft but is not listed', async () => {
  await withApp(suite, {}, async (page) => {
    await inPageModule(page, './js/state.js', (mod) => { mod.state.workingNationCodes = ['380', '999']; });
    await openSettings(page);
    assert.deepEqual(await listCodes(page, SEL), ['380']);
    await page.dblclick(item(AV, '300'));
    await page.dblclick(item(SEL, '380'));
    const draft = await inPageModule(page, './js/state.js', (mod) => mod.page.settingsDraftNationCodes.slice().sort());
    assert.deepEqual(draft, ['300', '999']);
    assert.deepEqual(await listCodes(page, SEL), ['300']);
  });
});

test('the lists, their items and the buttons work from the keyboard alone', async () => {
  await withApp(suite, {}, async (page) => {
    await openSettings(page);
    const focused = () => page.evaluate(() => document.activeElement.id);
    const currentOf = (id) => page.$eval(`#${id}`, (l) => l.getAttribute('aria-activedescendant'));

    // Accessible names and roles.
    for (const [id, name] of [[AV, 'Available nations'], [SEL, 'Selected nations']]) {
      const facts = await page.$eval(`#${id}`, (l) => ({
        role: l.getAttribute('role'), multi: l.getAttribute('aria-multiselectable'), label: l.getAttribute('aria-label'),
        tab: l.tabIndex, itemRoles: [...new Set(Array.from(l.children).map((c) => c.getAttribute('role')))],
      }));
      assert.deepEqual(facts, { role: 'listbox', multi: 'true', label: name, tab: 0, itemRoles: ['option'] });
    }
    for (const [id, name] of [['btnNationAdd', 'Add'], ['btnNationAddAll', 'Add all'], ['btnNationRemove', 'Remove'], ['btnNationRemoveAll', 'Remove all']]) {
      assert.equal(await page.getAttribute(`#${id}`, 'aria-label'), name);
    }

    // Tab order: search, available list, the four buttons, selected list (the spacer is skipped).
    await page.focus('#settingsNationSearch');
    const order = [];
    for (let i = 0; i < 6; i += 1) {
      await page.keyboard.press('Tab');
      order.push(await focused());
    }
    assert.deepEqual(order, [AV, 'btnNationAdd', 'btnNationAddAll', 'btnNationRemove', 'btnNationRemoveAll', SEL]);

    // Down from the search enters the list; arrows move, Space and Enter select, Right adds.
    await page.focus('#settingsNationSearch');
    await page.keyboard.press('ArrowDown');
    assert.equal(await focused(), AV);
    const codes = await listCodes(page, AV);
    assert.equal(await currentOf(AV), `${AV}-${codes[0]}`);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Space');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    assert.deepEqual((await activeCodes(page, AV)).sort(), [codes[1], codes[3]].sort());
    await page.keyboard.press('ArrowRight');
    assert.deepEqual((await listCodes(page, SEL)).sort(), [codes[1], codes[3], '380'].sort());
    assert.equal(await focused(), AV);

    // With nothing selected, Right adds the current item; End and Home jump.
    await page.keyboard.press('End');
    const last = (await listCodes(page, AV)).at(-1);
    assert.equal(await currentOf(AV), `${AV}-${last}`);
    await page.keyboard.press('ArrowRight');
    assert.ok((await listCodes(page, SEL)).includes(last));

    // In the selected list, Delete (or Left) removes the current or selected nations.
    await page.focus(`#${SEL}`);
    await page.keyboard.press('Home');
    const first = (await listCodes(page, SEL))[0];
    await page.keyboard.press('Delete');
    assert.ok(!(await listCodes(page, SEL)).includes(first));
    await page.keyboard.press('Control+A');
    const all = await listCodes(page, SEL);
    assert.deepEqual((await activeCodes(page, SEL)).sort(), all.slice().sort());
    await page.keyboard.press('ArrowLeft');
    assert.deepEqual(await listCodes(page, SEL), []);

    // The buttons answer Enter like a click.
    await page.focus('#btnNationAddAll');
    await page.keyboard.press('Enter');
    assert.deepEqual(await listCodes(page, AV), []);
    assert.deepEqual(page.errors, []);
  });
});
