// Accessibility of the page: axe-core (npm) is injected into the page and
// run on every screen and every dialog, in every look of the themes
// catalog. A violation of impact "serious" or "critical" fails; all of them
// are printed per look and view (rule, impact, elements), so a failure says
// what to fix where.
//
// One browser and one test host (the fixture catalog, a menu dated today
// and a recipe) serve every look; each look gets its own page, booted in
// that look. Fades and transitions are switched off in the page, so every
// check sees the finished state instead of one caught halfway.

'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { newPage, openApp } = require('./lib/browser');
const { FOODS, FIXTURE_MENU, menuData } = require('./lib/menus');

const CATALOG = path.join(__dirname, '..', '..', 'src', 'themes', 'themes.json');
const LOOKS = JSON.parse(fs.readFileSync(CATALOG, 'utf8')).looks.map((l) => l.value);
const AXE = require.resolve('axe-core/axe.min.js');
const FAILING = new Set(['serious', 'critical']);
// Elements printed per rule; the rest are counted.
const SHOWN_TARGETS = 6;

// Also the colour transitions of buttons: a button just enabled would be
// measured halfway from its disabled colour.
const NO_FADES = '*, *::before, *::after { transition: none !important; animation: none !important; }';

function isoToday() {
  const d = new Date();
  const pad = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
}

const MENU = { ...FIXTURE_MENU, name: 'Planned today', date: isoToday() };
const RECIPE = { name_en: 'Porridge pot', servings: 4, cooked_weight: 0, ingredients: [{ food_id: FOODS.porridge.id, grams: 300 }] };

// What the import preview shows: a read row, a duplicate, a problem and a note.
const IMPORT_PREVIEW = {
  path: 'foods.csv',
  rows: [
    { name_en: FOODS.porridge.name_en, brand: 'Oat Mill', kcal: 200, proteins: 10, total_carbs: 30, total_fat: 5, saturated_fat: 1, sugars: 4, fibers: 3, salt: 0.2, default_quantity: 150 },
    { name_en: 'Rye bread', brand: '', kcal: 250, proteins: 8, total_carbs: 48, total_fat: 1.5, saturated_fat: 0.3, sugars: 3, fibers: 6, salt: 1.1, default_quantity: 60 },
  ],
  problems: [{ line: 4, code: 'no_name', message: 'No name', params: {} }],
  warnings: [{ line: 3, code: 'kcal_estimated', message: 'Energy worked out from the nutrients', params: {} }],
  duplicates: [{ row: 0 }],
};

const suite = pageSuite();
let host;
suite.before(async () => {
  // Recent lists fill the dashboard's panels (the menu as today's card).
  host = await suite.host(menuData({
    menus: [MENU],
    settings: { recent_menu_names: [MENU.name], recent_food_ids: [FOODS.porridge.id, FOODS.yoghurt.id] },
  }));
  await host.call('save_recipe', RECIPE, '');
  // A diet the fixture foods do not fit: the menu editor shows its badges
  // and its warning.
  await host.call('save_diet', 'vegan');
});

async function openInLook(look) {
  await host.call('set_look_and_feel', look);
  const page = await newPage(suite.browser);
  await page.route('**/__bridge/preview_food_import', (route) => route.fulfill({ json: { status: 0, result: IMPORT_PREVIEW } }));
  await openApp(page, host);
  await page.addStyleTag({ content: NO_FADES });
  await page.addScriptTag({ path: AXE });
  const body = await page.getAttribute('body', 'data-look');
  assert.equal(body, look, 'the page boots in the look');
  return page;
}

// The serious and critical violations inside `selector` (the whole
// document when none), with the elements they were found on.
function axeViolations(page, selector) {
  return page.evaluate(async ({ context, failing, shown }) => {
    const result = await window.axe.run(context ? { include: [context] } : document, { resultTypes: ['violations'] });
    return result.violations
      .filter((v) => failing.includes(v.impact))
      .map((v) => {
        // A contrast failure also tells its colours and ratio.
        const targets = v.nodes.map((n) => {
          const d = (n.any[0] && n.any[0].data) || {};
          const colours = d.fgColor ? ` (${d.fgColor} on ${d.bgColor}: ${d.contrastRatio}, needs ${d.expectedContrastRatio})` : '';
          return `${n.target.join(' ')}${colours}`;
        });
        const extra = targets.length > shown ? [`... ${targets.length - shown} more`] : [];
        return { rule: v.id, impact: v.impact, targets: [...targets.slice(0, shown), ...extra] };
      });
  }, { context: selector || null, failing: [...FAILING], shown: SHOWN_TARGETS });
}

async function dialogShown(page, id) {
  await page.waitForFunction((d) => {
    const m = document.getElementById(d);
    return m && m.classList.contains('show') && getComputedStyle(m).display === 'block' && getComputedStyle(m).opacity === '1';
  }, id);
}

async function allDialogsClosed(page) {
  await page.waitForFunction(() => !document.querySelector('.modal.show') && !document.querySelector('.modal-backdrop'));
}

async function forceHide(page, id) {
  await page.evaluate(async (d) => (await import('./js/dialogs.js')).forceHideDialog(d), id);
}

// Screens: how to reach each from the home dashboard, and the dialogs
// opened from it (`open` shows one, `close` clicks its way out, or forces
// it down when there is no button for that).
const SCREENS = [
  {
    name: 'home',
    show: async () => {},
    dialogs: [
      { id: 'vantrelAboutModal', name: 'about', open: (p) => p.click('#btnAbout'), close: '#vantrelAboutClose' },
      { id: 'settingsModal', name: 'settings', open: (p) => p.click('#btnSettings'), close: '#settingsModal .modal-footer [data-bs-dismiss="modal"]' },
      {
        id: 'languagePromptModal',
        name: 'language prompt',
        open: (p) => p.evaluate(async () => {
          const { setLanguagePromptPending } = await import('./js/state.js');
          const { runLanguagePrompt } = await import('./js/screens/settings/prompt.js');
          setLanguagePromptPending(true);
          runLanguagePrompt(); // settles only on Continue; the check closes it by force
        }),
        close: async (p) => {
          await forceHide(p, 'languagePromptModal');
          await p.evaluate(async () => (await import('./js/state.js')).setLanguagePromptPending(false));
        },
      },
    ],
  },
  {
    name: 'foods',
    show: async (p) => {
      await p.click('#homeTileFoods');
      await p.locator('#foodsTable tbody tr').first().waitFor();
    },
    dialogs: [
      { id: 'foodModal', name: 'food editor', open: (p) => p.click('#btnAddFood'), close: '#btnCancelFood' },
      {
        id: 'foodModal',
        name: 'food editor with refused values',
        open: async (p) => {
          await p.click('#btnAddFood');
          await p.fill('#foodKcal', '-1');
          await p.fill('#foodTotalFat', '80');
          await p.fill('#foodProteins', '30');
        },
        close: (p) => forceHide(p, 'foodModal'),
      },
      {
        id: 'foodModal',
        name: 'food editor with more nutrients open and refused values there',
        open: async (p) => {
          await p.click('#btnAddFood');
          await p.click('#foodExtras > summary');
          await p.fill('#foodExtra_iron', '-1');
          await p.fill('#foodPriceGrams', '0');
        },
        close: (p) => forceHide(p, 'foodModal'),
      },
      { id: 'catalogCheckModal', name: 'catalog check', open: (p) => p.click('#btnCheckCatalog'), close: '#catalogCheckModal .btn-close' },
      {
        id: 'confirmModal',
        name: 'confirm',
        open: async (p) => {
          await p.click(`#foodsTable tbody tr[data-id="${FOODS.yoghurt.id}"]`);
          await p.click('#btnDeleteFood');
        },
        close: '#btnConfirmCancel',
      },
      { id: 'importModal', name: 'import preview', open: (p) => p.click('#btnImportFoods'), close: '#btnImportCancel' },
    ],
    leave: '#btnBackHome',
  },
  {
    name: 'menus',
    show: async (p) => {
      await p.click('#homeTileMenus');
      await p.click(`#menusTable tbody tr[data-name="${MENU.name}"]`);
    },
    dialogs: [
      {
        id: 'menuModal',
        name: 'menu editor with a meal’s "Copy to…" form',
        open: async (p) => {
          await p.dblclick(`#menusTable tbody tr[data-name="${MENU.name}"]`);
          await p.click('#meal-pane-mtBreakfast .meal-copy-to');
          await p.locator('#copyMealForm').waitFor({ state: 'visible' });
        },
        close: '#btnCancelMenu',
      },
      { id: 'copyToModal', name: 'copy to', open: (p) => p.click('#btnCopyMenuTo'), close: '#copyToModal .modal-footer [data-bs-dismiss="modal"]' },
      {
        id: 'shoppingModal',
        name: 'shopping list',
        open: async (p) => {
          await p.click('#btnShoppingList');
          await p.locator('#shoppingTable tbody tr').first().waitFor();
        },
        close: '#shoppingModal .btn-close',
      },
    ],
    leave: '#btnBackHome',
  },
  {
    name: 'recipes',
    show: async (p) => {
      await p.click('#homeTileRecipes');
      await p.locator('#recipesTable tbody tr[data-id]').first().waitFor();
    },
    dialogs: [
      { id: 'recipeModal', name: 'recipe editor', open: (p) => p.locator('#recipesTable tbody tr[data-id]').first().dblclick(), close: '#btnCancelRecipe' },
    ],
    leave: '#btnBackHome',
  },
  {
    name: 'week',
    show: async (p) => {
      await p.click('#homeTileWeek');
      await p.locator('#weekView').waitFor({ state: 'visible' });
    },
    dialogs: [
      {
        id: 'planModal',
        name: 'planner with a proposal',
        open: async (p) => {
          await p.click('#btnWeekPlan');
          await p.click('#btnPlanRun');
          await p.locator('#planResult .plan-day').first().waitFor({ timeout: 20000 });
        },
        close: '#planModal .btn-close',
      },
    ],
    leave: '#btnWeekBack',
  },
];

function report(look, view, violations, ms) {
  const found = violations.length ? `${violations.length} serious or critical` : 'no serious or critical violation';
  const lines = [`${look} / ${view}: ${found} (${ms} ms)`];
  for (const v of violations) lines.push(`  ${v.rule} (${v.impact}): ${v.targets.join(' | ')}`);
  console.log(lines.join('\n'));
}

// Checks every screen and dialog in `look`; answers the failing views.
async function checkLook(look) {
  const failures = [];
  const page = await openInLook(look);
  const check = async (view, selector) => {
    const started = Date.now();
    const violations = await axeViolations(page, selector);
    report(look, view, violations, Date.now() - started);
    if (violations.length) failures.push(`${look} / ${view}: ${violations.map((v) => v.rule).join(', ')}`);
  };
  for (const screen of SCREENS) {
    await screen.show(page);
    await check(screen.name);
    for (const dialog of screen.dialogs) {
      await dialog.open(page);
      await dialogShown(page, dialog.id);
      await check(`${screen.name} > ${dialog.name}`, `#${dialog.id}`);
      if (typeof dialog.close === 'string') await page.click(dialog.close);
      else await dialog.close(page);
      await allDialogsClosed(page);
    }
    if (screen.leave) await page.click(screen.leave);
    await page.locator('#homeView').waitFor({ state: 'visible' });
  }
  assert.deepEqual(page.errors, [], `${look}: page errors`);
  await page.context().close();
  return failures;
}

for (const look of LOOKS) {
  test(`every screen and dialog in the look "${look}" has no serious or critical axe violation`, async () => {
    assert.deepEqual(await checkLook(look), []);
  });
}
