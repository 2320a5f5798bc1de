// Display rules of the page, run inside the booted page (so nation rules use
// the nations catalog the native side serves): numbers, escaping, dates,
// nation codes and names, food visibility, catalog lookups.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { newPage, openApp } = require('./lib/browser');

const suite = pageSuite();
let host;
let page;
suite.before(async () => {
  host = await suite.host({ settings: { working_nation_codes: ['380', '250'] } });
  page = await newPage(suite.browser);
  await openApp(page, host);
});

// Runs fn(modules) in the page with the page's display-rule modules loaded.
function inPage(fn, arg) {
  return page.evaluate(async ({ source, arg: a }) => {
    const mods = {
      format: await import('./js/format.js'),
      nations: await import('./js/nations.js'),
      text: await import('./js/text.js'),
      state: await import('./js/state.js'),
    };
    // eslint-disable-next-line no-new-func
    return new Function('m', 'arg', `return (${source})(m, arg);`)(mods, a);
  }, { source: fn.toString(), arg });
}

test('fmtNum: fixed decimals, and "0" for what is not a number', async () => {
  const cases = [
    // [value, decimals or null for the default, expected]
    [undefined, null, '0'],
    [null, null, '0.0'],
    [0, null, '0.0'],
    [12.345, 0, '12'],
    [12.345, 2, '12.35'],
    [2.25, null, '2.3'],
    ['7', null, '7.0'],
    ['abc', null, '0'],
    [NaN, 2, '0'],
    [Infinity, null, '0'],
    [-3.14159, 3, '-3.142'],
    [1500, null, '1500.0'],
  ];
  const got = await inPage((m, list) => list.map(([v, d]) => (d === null ? m.format.fmtNum(v) : m.format.fmtNum(v, d))), cases);
  assert.deepEqual(got, cases.map((c) => c[2]));
});

test('markup escaping covers & < > and double quotes', async () => {
  const got = await inPage((m) => [
    m.format.escapeHtml('<b class="x">Tom & Jerry\'s</b>'),
    m.format.escapeHtml(null),
    m.format.escapeHtml(42),
  ]);
  assert.deepEqual(got, ['&lt;b class=&quot;x&quot;&gt;Tom &amp; Jerry\'s&lt;/b&gt;', '', '42']);
});

test('nation codes normalize to three-digit numeric texts', async () => {
  const nations = await host.call('get_nations');
  const italy = nations.find((n) => n.alpha2 === 'IT');
  assert.ok(italy, 'the nations catalog lists Italy');
  const cases = [
    ['8', '008'],
    [8, '008'],
    [' 380 ', '380'],
    ['0380', '0380'],
    ['IT', italy.code],
    ['it', italy.code],
    [' It ', italy.code],
    ['ZZ', 'ZZ'],
    ['', ''],
    ['   ', ''],
    [null, ''],
  ];
  const got = await inPage((m, list) => list.map(([c]) => m.nations.normalizeNationCode(c)), cases);
  assert.deepEqual(got, cases.map((c) => c[1]));
  assert.deepEqual(await inPage((m) => m.nations.normalizeNationCodes(['it', '380', '', 8, 'zz'])), [italy.code, '008', 'zz']);
});

test('nation names, labels and lists', async () => {
  const got = await inPage((m) => {
    const { state } = m.state;
    const saved = state.allNations;
    state.allNations = [
      { code: '380', alpha2: 'IT', name: 'Italia (catalog)' },
      { code: '999', alpha2: 'QZ', name: 'Nowhere Land' },
      { code: '998', alpha2: '', name: '' },
    ];
    m.nations.resetNationNameFormatter();
    const out = {
      italy: m.nations.nationDisplayName(state.allNations[0]),
      unnamed: m.nations.nationDisplayName(state.allNations[1]),
      bare: m.nations.nationDisplayName(state.allNations[2]),
      label: m.nations.nationLabel(state.allNations[0]),
      list: m.nations.formatNationList(['380', '999', '42']),
      none: m.nations.formatNationList([]),
      notList: m.nations.formatNationList(null),
    };
    m.nations.setNationNameLocale('de');
    out.italyDe = m.nations.nationDisplayName(state.allNations[0]);
    m.nations.setNationNameLocale('');
    m.nations.resetNationNameFormatter();
    state.allNations = saved;
    return out;
  });
  assert.deepEqual(got, {
    italy: 'Italy',
    unnamed: 'Nowhere Land',
    bare: '998',
    label: 'Italy (380)',
    list: 'Italy, Nowhere Land, 042',
    none: '—',
    notList: '—',
    italyDe: 'Italien',
  });
});

test('a food is visible when universal or sold in a working nation', async () => {
  const cases = [
    // [food nation codes, working nations, visible, outside]
    [[], ['380'], true, false],
    [undefined, ['380'], true, false],
    [['250'], [], true, false],
    [['380'], ['380', '250'], true, false],
    [['it'], ['380'], true, false],
    [[' 840 ', '250'], ['250'], true, false],
    [['840'], ['380', '250'], false, true],
    [['', null], ['380'], true, false],
  ];
  const got = await inPage((m, list) => {
    const { state } = m.state;
    const saved = state.workingNationCodes;
    const out = list.map(([codes, working]) => {
      state.workingNationCodes = working;
      const food = codes === undefined ? {} : { nation_codes: codes };
      return [m.nations.isFoodVisible(food), m.nations.isFoodOutsideWorkingNations(food)];
    });
    state.workingNationCodes = saved;
    return out;
  }, cases);
  assert.deepEqual(got, cases.map((c) => [c[2], c[3]]));
});

test('working nations from the settings become catalog records', async () => {
  const got = await inPage((m) => m.state.state.nations.map((n) => n.code));
  assert.deepEqual(got.sort(), ['250', '380']);
});

test('today is the local calendar date; long dates follow the locale', async () => {
  const got = await inPage((m) => ({
    today: m.format.todayIso(),
    local: [new Date().getFullYear(), new Date().getMonth() + 1, new Date().getDate()]
      .map((n, i) => String(n).padStart(i === 0 ? 4 : 2, '0')).join('-'),
    en: m.format.longDate('2026-03-02', 'en'),
    de: m.format.longDate('2026-03-02', 'de'),
    bad: m.format.longDate('2026-13-45', 'en'),
    notDate: m.format.longDate('soon', 'en'),
    unknownLocale: m.format.longDate('2026-03-02', 'not a locale!'),
  }));
  assert.equal(got.today, got.local);
  assert.equal(got.en, 'Monday, March 2, 2026');
  assert.equal(got.de, 'Montag, 2. März 2026');
  assert.equal(got.bad, '2026-13-45');
  assert.equal(got.notDate, 'soon');
  assert.equal(got.unknownLocale, 'Monday, March 2, 2026');
});

test('catalog lookups: text, fallback, id; placeholders filled or kept', async () => {
  const got = await inPage((m) => {
    // Runs last: it replaces the page's catalog.
    window.VantrelI18n.configure({ 'x.empty': '', 'x.fmt': '{a} and {a}, {b}, {c}' }, 'en');
    const out = [
      m.text.t('x.empty', 'fallback'),
      m.text.t('x.missing', 'fallback'),
      m.text.t('x.missing'),
      m.text.t('', 'fb'),
      m.text.tFormat('x.fmt', { a: 1, b: null }),
      m.text.tFormat('x.missing', { a: 1 }),
      m.text.tFormat('x.missing', { a: 1 }, 'got {a}'),
    ];
    return out;
  });
  assert.deepEqual(got, ['', 'fallback', 'x.missing', 'fb', '1 and 1, , {c}', 'x.missing', 'got 1']);
});
