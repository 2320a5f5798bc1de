// The width of the menu editor's food column: the stored width applied at
// opening, dragging the split bar, the arrow keys, and storage that refuses.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { openMenusPanel, editorShown, editorClosed, menuData } = require('./lib/menus');

const KEY = 'VantrelMealPlanner.menuEditorFoodsWidthPx';
// The layout is pinned to 1200 px so that 0.62 of it is 744 px.
const PIN_LAYOUT = '#menuModal .menu-editor-layout { width: 1200px !important; }';

const suite = pageSuite();
let host;
let page;
suite.before(async () => {
  host = await suite.host(menuData({ menus: [] }));
  page = await openMenusPanel(suite.browser, host, { viewport: { width: 1400, height: 800 } });
  await page.addStyleTag({ content: PIN_LAYOUT });
});
async function openNew() {
  await page.click('#btnNewMenu');
  await editorShown(page);
}

async function close() {
  await page.click('#btnCancelMenu');
  await editorClosed(page);
}

const widthState = () => page.evaluate((key) => {
  const layout = document.querySelector('#menuModal .menu-editor-layout');
  return {
    variable: layout.style.getPropertyValue('--menu-editor-foods-width'),
    rendered: Math.round(layout.querySelector('.menu-editor-foods').getBoundingClientRect().width),
    stored: localStorage.getItem(key),
    resizing: layout.classList.contains('is-resizing'),
  };
}, KEY);

test('the stored width is clamped to the layout when the editor opens', async () => {
  const layoutWidth = await page.evaluate(() => {
    const layout = document.querySelector('#menuModal .menu-editor-layout');
    return parseFloat(getComputedStyle(layout).width);
  });
  assert.equal(layoutWidth, 1200);
  const cases = [
    // [stored, variable after opening, rendered picker width]
    ['1000', '744px', 744],
    ['150', '200px', 200],
    ['333.4', '333px', 333],
    [null, '', 408], // the style sheet's default: 34% of the layout
    ['abc', '', 408],
    ['-40', '', 408],
    ['0', '', 408],
  ];
  for (const [stored, variable, rendered] of cases) {
    await page.evaluate(([key, value]) => {
      if (value === null) localStorage.removeItem(key);
      else localStorage.setItem(key, value);
    }, [KEY, stored]);
    await openNew();
    const got = await widthState();
    assert.deepEqual([got.variable, got.rendered], [variable, rendered], `stored ${stored}`);
    assert.equal(got.stored, stored, 'opening never writes the storage');
    await close();
  }
});

test('dragging the split bar sets, clamps and stores the width', async () => {
  await page.evaluate((key) => localStorage.removeItem(key), KEY);
  await openNew();
  const bar = await page.locator('#menuEditorSplitbar').boundingBox();
  const left = await page.evaluate(() => document.querySelector('#menuModal .menu-editor-layout').getBoundingClientRect().left);
  assert.ok(bar.height > 100 && bar.y + bar.height < 800, 'the bar stands inside the window');
  const y = bar.y + bar.height / 2;

  // Only the primary button starts a drag.
  await page.mouse.move(bar.x + 3, y);
  await page.mouse.down({ button: 'right' });
  await page.mouse.move(left + 500, y);
  await page.mouse.up({ button: 'right' });
  assert.deepEqual(await widthState(), { variable: '', rendered: 408, stored: null, resizing: false });

  await page.mouse.move(bar.x + 3, y);
  await page.mouse.down();
  assert.equal((await widthState()).resizing, true);
  for (const [x, expected] of [[500.4, '500px'], [90, '200px'], [1100, '744px'], [640, '640px']]) {
    await page.mouse.move(left + x, y);
    const got = await widthState();
    assert.deepEqual([got.variable, got.resizing, got.stored], [expected, true, null], `pointer at ${x}`);
  }
  await page.mouse.move(left + 600, y);
  await page.mouse.up();
  assert.deepEqual(await widthState(), { variable: '600px', rendered: 600, stored: '600', resizing: false });
  await close();
});

test('arrow keys move the split bar by 24 px; the width comes back at the next opening', async () => {
  await page.evaluate((key) => localStorage.removeItem(key), KEY);
  await openNew();
  await page.focus('#menuEditorSplitbar');
  const steps = [
    // [key, variable, stored]: from the default 408 px
    ['ArrowRight', '432px', '432'],
    ['ArrowLeft', '408px', '408'],
    ['ArrowLeft', '384px', '384'],
    ['ArrowUp', '384px', '384'],
    ['Enter', '384px', '384'],
  ];
  for (const [key, variable, stored] of steps) {
    await page.keyboard.press(key);
    const got = await widthState();
    assert.deepEqual([got.variable, got.stored], [variable, stored], key);
  }
  await page.evaluate(() => document.querySelector('#menuModal .menu-editor-layout').style.setProperty('--menu-editor-foods-width', '730px'));
  await page.keyboard.press('ArrowRight');
  assert.equal((await widthState()).variable, '744px', 'clamped to the maximum');
  await page.evaluate(() => document.querySelector('#menuModal .menu-editor-layout').style.setProperty('--menu-editor-foods-width', '210px'));
  await page.keyboard.press('ArrowLeft');
  assert.equal((await widthState()).variable, '200px', 'clamped to the minimum');
  await close();

  await openNew();
  assert.deepEqual(await widthState().then((w) => [w.variable, w.rendered]), ['200px', 200]);
  await close();
});

test('storage that refuses is neither read nor written, silently', async () => {
  await page.evaluate((key) => {
    localStorage.setItem(key, '500');
    const refuse = () => { throw new DOMException('refused', 'SecurityError'); };
    Storage.prototype.getItem = refuse;
    Storage.prototype.setItem = refuse;
  }, KEY);
  await openNew();
  assert.equal(await page.evaluate(() => document.querySelector('#menuModal .menu-editor-layout').style.getPropertyValue('--menu-editor-foods-width')), '');
  await page.focus('#menuEditorSplitbar');
  await page.keyboard.press('ArrowRight');
  assert.equal(await page.evaluate(() => document.querySelector('#menuModal .menu-editor-layout').style.getPropertyValue('--menu-editor-foods-width')), '432px');
  assert.equal(await page.evaluate(() => window.toastLog.length), 0);
  assert.deepEqual(page.errors, []);
  await close();
});
