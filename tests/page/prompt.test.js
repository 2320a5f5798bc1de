// The first-run language prompt: shown on a first start only, not
// dismissible, boot waiting for it; the multilingual lines; the preview;
// Continue with its failures and its success.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const { newPage } = require('./lib/browser');
const { readSettingsFile, toasts, untranslated, recordCalls } = require('./lib/settings-dialog');

const PROMPT = '#languagePromptModal';
const ORDER = ['en', 'it', 'fr', 'de', 'es', 'pt', 'ru', 'hi', 'ar', 'zh'];
const ENGLISH_LINE = 'Select the language for the application interface. You can change this language later in Settings.';

const suite = pageSuite();

// A first start: a settings file without any key (an undefined value is
// not written), so the native side reports the prompt as not answered.
async function withFirstStart(fn) {
  return suite.scoped(async () => {
    const host = await suite.host({ settings: { language_prompt_done: undefined } });
    return await fn(host);
  });
}

// Loads the page and resolves once the prompt has finished showing.
async function openUntilPrompt(page, url) {
  const shown = page.waitForFunction((sel) => {
    const m = document.querySelector(sel);
    return m && m.classList.contains('show') && getComputedStyle(m).opacity === '1';
  }, PROMPT);
  await page.goto(url);
  await shown;
}

const lines = (page) => page.$$eval(`${PROMPT} .language-prompt-line`, (items) => items.map((li) => ({
  lang: li.dataset.lang,
  flag: li.querySelector('.language-prompt-flag').textContent,
  text: li.querySelector('.language-prompt-text').textContent,
})));

const promptShown = (page) => page.$eval(PROMPT, (m) => m.classList.contains('show'));

test('a first start asks for the language before app_ready; Continue in Italian switches the page and is stored', async () => {
  await withFirstStart(async (host) => {
    const en = await host.call('get_ui_strings', 'en', 'en');
    const it = await host.call('get_ui_strings', 'it', 'en');
    const page = await newPage(suite.browser);
    const calls = recordCalls(page);
    await openUntilPrompt(page, host.url);

    const native = await host.call('get_language_prompt_lines');
    const shown = await lines(page);
    assert.equal(shown.length, 10);
    assert.deepEqual(shown.map((l) => l.lang), ORDER);
    assert.deepEqual(shown[0], { lang: 'en', flag: '\u{1F1EC}\u{1F1E7}', text: ENGLISH_LINE });
    assert.deepEqual(shown.map((l) => [l.flag, l.text]), native.map((r) => [r.flag, r.text]));
    const layout = await page.evaluate((sel) => {
      const nodes = [document.querySelector('#languagePromptMultilingual'), document.querySelector(`${sel} .language-prompt-list`),
        ...document.querySelectorAll(`${sel} .language-prompt-line`)];
      return {
        directions: [...new Set(nodes.map((n) => getComputedStyle(n).direction))],
        flagsHidden: [...new Set(Array.from(document.querySelectorAll(`${sel} .language-prompt-flag`)).map((f) => f.getAttribute('aria-hidden')))],
        closeButtons: document.querySelectorAll(`${sel} .btn-close, ${sel} [data-bs-dismiss]`).length,
      };
    }, PROMPT);
    assert.deepEqual(layout, { directions: ['ltr'], flagsHidden: ['true'], closeButtons: 0 });
    const options = await page.$$eval('#languagePromptSelect option', (os) => os.map((o) => o.value));
    assert.deepEqual(options, ['auto', 'ar', 'de', 'en', 'es', 'fr', 'hi', 'it', 'pt', 'ru', 'zh']);
    assert.equal(await page.inputValue('#languagePromptSelect'), 'auto');

    // Neither Escape nor a click beside the dialog dismisses it.
    await page.keyboard.press('Escape');
    await page.mouse.click(8, 400);
    await page.waitForTimeout(600);
    assert.ok(await promptShown(page));
    assert.ok(!calls.some((c) => c.name === 'app_ready'), 'app_ready came while the prompt was open');

    // The choice previews the prompt alone.
    await page.selectOption('#languagePromptSelect', 'it');
    await page.waitForFunction((title) => document.getElementById('languagePromptTitle').textContent === title, it['languagePrompt.title']);
    assert.deepEqual(await untranslated(page, it, PROMPT), []);
    assert.equal(await page.textContent('#languagePromptSelect option[value="auto"]'), it['language.auto']);
    assert.equal(await page.textContent('#homeView h1'), en['home.title']);
    assert.equal(await page.getAttribute('html', 'lang'), 'en');

    const ready = page.waitForRequest((req) => req.url().endsWith('/__bridge/app_ready'));
    await page.click('#btnLanguagePromptContinue');
    await ready;
    assert.ok(!(await promptShown(page)));
    assert.equal(await page.getAttribute('html', 'lang'), 'it');
    assert.deepEqual(await untranslated(page, it), []);
    assert.deepEqual(calls.find((c) => c.name === 'complete_language_prompt').args, ['it']);
    const file = readSettingsFile(host);
    assert.equal(file.display_language, 'it');
    assert.equal(file.language_prompt_done, true);

    // A second start on the same data: no prompt, Italian from the start.
    calls.length = 0;
    const again = page.waitForRequest((req) => req.url().endsWith('/__bridge/app_ready'));
    await page.reload();
    await again;
    assert.ok(!(await promptShown(page)));
    assert.ok(!calls.some((c) => c.name === 'get_language_prompt_lines'));
    assert.equal(await page.getAttribute('html', 'lang'), 'it');
    assert.deepEqual(page.errors, []);
  });
});

test('a refused or failed Continue keeps the prompt open for another try', async () => {
  await withFirstStart(async (host) => {
    const page = await newPage(suite.browser);
    const calls = recordCalls(page);
    await openUntilPrompt(page, host.url);
    const answers = [
      // [bridge answer, error toast expected]
      [{ status: 0, result: 'ERROR:generic:{"detail":"settings file is read-only"}' }, 'settings file is read-only'],
      [{ status: -1, error: 'the call was refused' }, 'Failed to load foods and menus'],
    ];
    for (const [answer, message] of answers) {
      await page.route('**/__bridge/complete_language_prompt', (route) => route.fulfill({ json: answer }));
      const before = (await toasts(page, 'error')).length;
      await page.click('#btnLanguagePromptContinue');
      await page.waitForFunction((n) => document.querySelectorAll('#toastHost .toast-error').length > n, before);
      assert.equal((await toasts(page, 'error')).at(-1), message);
      await page.unroute('**/__bridge/complete_language_prompt');
      await page.waitForTimeout(300);
      assert.ok(await promptShown(page));
      assert.ok(!calls.some((c) => c.name === 'app_ready'));
    }
    assert.deepEqual(readSettingsFile(host), {});

    const ready = page.waitForRequest((req) => req.url().endsWith('/__bridge/app_ready'));
    await page.click('#btnLanguagePromptContinue');
    await ready;
    assert.deepEqual(readSettingsFile(host), { display_language: 'auto', language_prompt_done: true });
    assert.deepEqual(page.errors, []);
  });
});

test('the lines as the native side sends them, or the built-in English line; "auto" previews the system language', async () => {
  await withFirstStart(async (host) => {
    const builtIn = [{ lang: 'en', flag: '\u{1F1EC}\u{1F1E7}', text: ENGLISH_LINE }];
    const cases = [
      // [bridge answer, lines shown]
      [{ status: 0, result: ['A plain row', { code: 'xx', text: 'No flag' }, { code: 'yy', flag: '\u{1F1EE}\u{1F1F9}', text: '' }, { code: 'it', flag: '\u{1F1EE}\u{1F1F9}', text: 'Riga' }, 7] },
        [{ lang: '', flag: '\u{1F3F3}\uFE0F', text: 'A plain row' }, { lang: 'xx', flag: '\u{1F3F3}\uFE0F', text: 'No flag' }, { lang: 'it', flag: '\u{1F1EE}\u{1F1F9}', text: 'Riga' }]],
      [{ status: 0, result: [] }, builtIn],
      [{ status: 0, result: 'ERROR:generic' }, builtIn],
      [{ status: -1, error: 'refused' }, builtIn],
    ];
    for (const [answer, expected] of cases) {
      const page = await newPage(suite.browser);
      await page.route('**/__bridge/get_language_prompt_lines', (route) => route.fulfill({ json: answer }));
      await openUntilPrompt(page, host.url);
      assert.deepEqual(await lines(page), expected, JSON.stringify(answer));
      await page.context().close();
    }

    // "auto" is the draft at first; with a German browser the prompt reads German.
    const de = await host.call('get_ui_strings', 'de', 'en');
    const page = await newPage(suite.browser, { locale: 'de-DE' });
    const calls = recordCalls(page);
    await openUntilPrompt(page, host.url);
    assert.equal(await page.inputValue('#languagePromptSelect'), 'auto');
    assert.equal(await page.textContent('#languagePromptTitle'), de['languagePrompt.title']);
    assert.equal(await page.textContent('#btnLanguagePromptContinue'), de['languagePrompt.continue']);
    assert.equal(await page.textContent('#languagePromptSelect option[value="auto"]'), de['language.auto']);
    assert.ok(calls.some((c) => c.name === 'get_display_language_options' && c.args[0] === 'auto' && c.args[1] === 'de'));
  });
});
