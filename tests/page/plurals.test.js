// Counts read right in every language: texts that name a count take the
// form the display language uses for that number (one, two, few, many...),
// as the catalogs spell them. The home dashboard's Setup status in every
// language; a table of several counted texts at counts that fall into
// different categories; and every counted text the page asks for exists in
// all six forms in every catalog the native side serves.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const fs = require('node:fs');
const path = require('node:path');
const { SETTINGS_FILE } = require('./lib/host');
const { openHome, readHome } = require('./lib/home-fixture');

// [display language, number of working nations, the words that must end
// the Setup status line]
const CASES = [
  ['en', 1, '1 nation'], ['en', 2, '2 nations'],
  ['de', 1, '1 Land'], ['de', 3, '3 Länder'],
  ['fr', 1, '1 pays'], ['it', 1, '1 paese'], ['it', 4, '4 paesi'],
  ['es', 1, '1 país'], ['pt', 2, '2 países'],
  ['ru', 1, '1 страна'], ['ru', 3, '3 страны'], ['ru', 5, '5 стран'], ['ru', 21, '21 страна'],
  ['ar', 1, '1 دولة'], ['ar', 2, '2 دولتان'], ['ar', 3, '3 دول'], ['ar', 11, '11 دولةً'],
  ['hi', 1, '1 देश'], ['zh', 2, '2 个国家'],
];

const suite = pageSuite();
let host;
let codes;
suite.before(async () => {
  host = await suite.host();
  codes = (await host.call('get_nations')).map((n) => n.code);
});

test('the Setup status names the working nations in the form of their count', async () => {
  const wrong = [];
  for (const [language, count, words] of CASES) {
    fs.writeFileSync(path.join(host.dir, SETTINGS_FILE), JSON.stringify({
      language_prompt_done: true, display_language: language, working_nation_codes: codes.slice(0, count),
    }));
    const page = await openHome(suite.browser, host);
    const { setupMeta } = await readHome(page);
    if (!setupMeta.endsWith(` · ${words}`)) wrong.push(`${language} ${count}: "${setupMeta}", expected "… · ${words}"`);
    await page.context().close();
  }
  assert.deepEqual(wrong, []);
});

// The counts of the table below: 0 and 1 (one in fr, pt, hi), 2 (two in
// ar), 3 and 5 (few in ar and ru / many in ru), 11 (many in ar), 21 and 101
// (one in ru), 22 (few in ru), 25 and 101 (many in ru / other in ar).
const COUNTS = [0, 1, 2, 3, 5, 11, 21, 22, 25, 101];

// language -> text -> [template, words]: the text shown at COUNTS[i] is the
// template with {n} the count and {w} the i-th entry of words (a list for
// several words, {w} {v} {u} in turn; a plain string: the same at every
// count; null: that count shows another text, not checked here).
//   setup: the end of the Setup status (after " · "), working nations;
//   foods: the Foods status, with as many validated foods as foods;
//   averages: the week view's averages title, menus in the week;
//   copied: the toast after copying a menu to days;
//   note: an import row with the wrong number of fields (18 expected);
//   imported: the toast after an import, every outcome with the count.
const EN = (one, other) => COUNTS.map((n) => (n === 1 ? one : other));
const ONE01 = (one, other) => COUNTS.map((n) => (n <= 1 ? one : other));
const noZero = (words) => [null, ...words.slice(1)];
const TABLE = {
  en: {
    setup: ['{n} {w}', noZero(EN('nation', 'nations'))],
    foods: ['{n} {w} · {n} validated', EN('food', 'foods')],
    averages: ['Averages of the week ({n} {w})', noZero(EN('menu', 'menus'))],
    copied: ['Menu copied to {n} {w}', EN('day', 'days')],
    note: ['Line 7: {n} {w} instead of 18', EN('field', 'fields')],
    imported: ['{n} added, {n} updated, {n} skipped, {n} failed', ''],
  },
  fr: {
    setup: ['{n} {w}', noZero(ONE01('pays', 'pays'))],
    foods: ['{n} {w} · {n} {v}', ONE01(['aliment', 'validé'], ['aliments', 'validés'])],
    averages: ['Moyennes de la semaine ({n} {w})', noZero(ONE01('menu', 'menus'))],
    copied: ['Menu copié sur {n} {w}', ONE01('jour', 'jours')],
    note: ['Ligne 7 : {n} {w} au lieu de 18', ONE01('champ', 'champs')],
    imported: ['{n} {w}, {n} mis à jour, {n} {v}, {n} en échec', ONE01(['ajouté', 'ignoré'], ['ajoutés', 'ignorés'])],
  },
  ru: {
    setup: ['{n} {w}', [null, 'страна', 'страны', 'страны', 'стран', 'стран', 'страна', 'страны', 'стран', 'страна']],
    foods: ['{n} {w} · проверено: {n}',
      ['продуктов', 'продукт', 'продукта', 'продукта', 'продуктов', 'продуктов', 'продукт', 'продукта', 'продуктов', 'продукт']],
    averages: ['Средние за неделю ({n} меню)', noZero(COUNTS.map(() => ''))],
    copied: ['Меню скопировано на {n} {w}', ['дней', 'день', 'дня', 'дня', 'дней', 'дней', 'день', 'дня', 'дней', 'день']],
    note: ['Строка 7: {n} {w} вместо 18', ['полей', 'поле', 'поля', 'поля', 'полей', 'полей', 'поле', 'поля', 'полей', 'поле']],
    imported: ['добавлено: {n}, обновлено: {n}, пропущено: {n}, с ошибкой: {n}', ''],
  },
  ar: {
    setup: ['{n} {w}', [null, 'دولة', 'دولتان', 'دول', 'دول', 'دولةً', 'دولةً', 'دولةً', 'دولةً', 'دولة']],
    foods: ['{n} {w} · الموثَّقة: {n}', ['طعام', 'طعام', 'طعامان', 'أطعمة', 'أطعمة', 'طعامًا', 'طعامًا', 'طعامًا', 'طعامًا', 'طعام']],
    averages: ['متوسطات الأسبوع ({n} {w})', [null, 'قائمة', 'قائمتان', 'قوائم', 'قوائم', 'قائمةً', 'قائمةً', 'قائمةً', 'قائمةً', 'قائمة']],
    copied: ['نُسخت القائمة إلى {n} {w}', ['يوم', 'يوم', 'يومين', 'أيام', 'أيام', 'يومًا', 'يومًا', 'يومًا', 'يومًا', 'يوم']],
    note: ['السطر 7: {n} {w} بدلًا من 18', ['حقل', 'حقل', 'حقلان', 'حقول', 'حقول', 'حقلًا', 'حقلًا', 'حقلًا', 'حقلًا', 'حقل']],
    imported: ['أضيف {n}، حُدّث {n}، تُخطي {n}، فشل {n}', ''],
  },
  pt: {
    foods: ['{n} {w} · {n} {v}', ONE01(['alimento', 'validado'], ['alimentos', 'validados'])],
    copied: ['Cardápio copiado para {n} {w}', ONE01('dia', 'dias')],
  },
  hi: {
    copied: ['मेनू {n} {w} में कॉपी किया गया', ONE01('दिन', 'दिनों')],
    imported: ['{n} {w}, {n} अपडेट {v}, {n} {u}, {n} विफल',
      ONE01(['जोड़ा गया', 'किया गया', 'छोड़ा गया'], ['जोड़े गए', 'किए गए', 'छोड़े गए'])],
  },
  de: {
    foods: ['{n} Lebensmittel · {n} geprüft', ''],
    copied: ['Menü auf {n} {w} kopiert', EN('Tag', 'Tage')],
  },
  zh: {
    copied: ['菜单已复制到 {n} 天', ''],
  },
};

function expected(template, words, i) {
  const word = typeof words === 'string' ? words : words[i];
  if (word === null) return null;
  const [w, v = '', u = ''] = Array.isArray(word) ? word : [word];
  return template.split('{n}').join(String(COUNTS[i])).split('{w}').join(w).split('{v}').join(v).split('{u}').join(u);
}

test('counted texts take the form of their count: a table of languages, texts and counts', async () => {
  const wrong = [];
  for (const [language, texts] of Object.entries(TABLE)) {
    fs.writeFileSync(path.join(host.dir, SETTINGS_FILE), JSON.stringify({
      language_prompt_done: true, display_language: language, working_nation_codes: codes.slice(0, 1),
    }));
    const page = await openHome(suite.browser, host);
    // Each count is written into the page's state and drawn by the
    // screens' own functions; the texts are read back as shown.
    const shown = await page.evaluate(async ({ counts, nationCodes }) => {
      const { state } = await import('./js/state.js');
      const status = await import('./js/screens/home/status.js');
      const chart = await import('./js/screens/week/chart.js');
      const copyTo = await import('./js/screens/week/copy-to.js');
      const importScreen = await import('./js/screens/foods/import.js');
      const text = (id) => document.getElementById(id).textContent;
      return counts.map((n) => {
        state.workingNationCodes = nationCodes.slice(0, n);
        state.foods = Array.from({ length: n }, (_, i) => ({ id: `plural-${i}`, validated: true }));
        status.renderStatus(null);
        const title = document.createElement('h6');
        chart.renderAverages(title, null, { count: n, totals: null });
        return {
          setup: text('homeSetupMeta').split(' · ').at(-1),
          foods: text('homeFoodsMeta'),
          averages: title.textContent,
          copied: copyTo.copiedToText(n),
          note: importScreen.noteText({ line: 7, code: 'column_count', params: { found: n, expected: 18 }, message: '' }),
          imported: importScreen.importedText({ added: n, updated: n, skipped: n, failed: n }),
        };
      });
    }, { counts: COUNTS, nationCodes: codes });
    assert.deepEqual(page.errors, [], language);
    for (const [name, [template, words]] of Object.entries(texts)) {
      COUNTS.forEach((n, i) => {
        const want = expected(template, words, i);
        // Plain texts (toasts, notes) carry Unicode isolates around their
        // values in a right-to-left language; direction.test.js checks them,
        // here only the words count.
        const got = String(shown[i][name]).replace(/[\u2068\u2069]/g, '');
        if (want !== null && got !== want) wrong.push(`${language} ${name} ${n}: "${got}", expected "${want}"`);
      });
    }
    await page.context().close();
  }
  assert.deepEqual(wrong, []);
});

// The bases the page's code names in tCount('<base>', ...) or
// tCountNode('<base>', ...), read from its
// source; bases built at run time are covered by the table above.
function countedBasesInPage() {
  const bases = new Set();
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const file = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(file);
      else if (entry.name.endsWith('.js')) {
        for (const m of fs.readFileSync(file, 'utf8').matchAll(/tCount(?:Node)?\(\s*'([^']+)'/g)) bases.add(m[1]);
      }
    }
  };
  walk(path.join(__dirname, '..', '..', 'ui', 'js'));
  return [...bases].sort();
}

test('every counted text the page names has all six forms in every served catalog', async () => {
  const bases = countedBasesInPage();
  assert.ok(bases.includes('home.nationsCount') && bases.includes('toast.menuCopiedTo'), bases.join(', '));
  const missing = [];
  for (const language of ['ar', 'de', 'en', 'es', 'fr', 'hi', 'it', 'pt', 'ru', 'zh']) {
    const strings = await host.call('get_ui_strings', language, '');
    for (const base of bases) {
      for (const category of ['zero', 'one', 'two', 'few', 'many', 'other']) {
        if (typeof strings[`${base}.${category}`] !== 'string') missing.push(`${language} ${base}.${category}`);
      }
    }
  }
  assert.deepEqual(missing, []);
});
