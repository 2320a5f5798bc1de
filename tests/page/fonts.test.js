// The first-run language prompt is readable on this machine: every flag
// beside a language comes out as one coloured picture (a colour emoji font
// with the flag sequences), not as two letters or two boxes. A screenshot
// of the prompt is saved for a person to look at (VMP_SCREENSHOT_DIR, else
// ./page-screenshots). The catalog texts themselves are checked against the
// installed fonts by the native font coverage test.

'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { pageSuite } = require('./lib/fixture');
const fs = require('node:fs');
const path = require('node:path');
const { newPage } = require('./lib/browser');

const PROMPT = '#languagePromptModal';
const OUT = process.env.VMP_SCREENSHOT_DIR || path.join(process.cwd(), 'page-screenshots');

const suite = pageSuite();
let host;
suite.before(async () => {
  host = await suite.host({ settings: { language_prompt_done: undefined } });
});

// Draws `text` in the font of `selector`'s first element at 64 px on a
// canvas and measures it: its advance width, and the share of its inked
// pixels that are clearly coloured (channels apart by more than 60).
function measureGlyphs(page, selector, texts) {
  return page.$eval(selector, (el, list) => {
    const cs = getComputedStyle(el);
    const canvas = document.createElement('canvas');
    canvas.width = 400;
    canvas.height = 120;
    const ctx = canvas.getContext('2d', { willReadFrequently: true });
    const font = `64px ${cs.fontFamily}`;
    return list.map((text) => {
      ctx.clearRect(0, 0, canvas.width, canvas.height);
      ctx.font = font;
      ctx.textBaseline = 'middle';
      ctx.fillStyle = '#000';
      ctx.fillText(text, 10, 60);
      const { data } = ctx.getImageData(0, 0, canvas.width, canvas.height);
      let inked = 0;
      let coloured = 0;
      for (let i = 0; i < data.length; i += 4) {
        if (data[i + 3] < 128) continue;
        inked += 1;
        const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
        if (Math.max(r, g, b) - Math.min(r, g, b) > 60) coloured += 1;
      }
      return { text, width: ctx.measureText(text).width, inked, colouredShare: inked ? coloured / inked : 0 };
    });
  }, texts);
}

test('every flag of the language prompt is drawn as one coloured glyph', async () => {
  const page = await newPage(suite.browser);
  const shown = page.waitForFunction((sel) => {
    const m = document.querySelector(sel);
    return m && m.classList.contains('show') && getComputedStyle(m).opacity === '1';
  }, PROMPT);
  await page.goto(host.url);
  await shown;

  const flags = await page.$$eval(`${PROMPT} .language-prompt-flag`, (els) => els.map((e) => e.textContent));
  assert.equal(flags.length, 10, 'one flag per language');
  // A lone regional indicator is what an unjoined flag falls apart into:
  // a joined flag is about as wide as one of them, an unjoined one twice.
  const singles = flags.map((f) => Array.from(f)[0]);
  const measured = await measureGlyphs(page, `${PROMPT} .language-prompt-flag`, [...flags, ...singles]);
  const problems = [];
  flags.forEach((flag, i) => {
    const whole = measured[i];
    const single = measured[flags.length + i];
    if (!(whole.width > 0 && whole.width < 1.5 * single.width)) {
      problems.push(`${flag}: ${whole.width.toFixed(1)} px wide, one indicator ${single.width.toFixed(1)} px`);
    }
    if (!(whole.colouredShare > 0.2)) {
      problems.push(`${flag}: ${(whole.colouredShare * 100).toFixed(0)}% of its pixels coloured`);
    }
  });
  assert.deepEqual(problems, [], 'flags that are not single coloured glyphs');

  // The check can fail: letters in the same font are neither coloured nor
  // joined.
  const [letters] = await measureGlyphs(page, `${PROMPT} .language-prompt-flag`, ['GB']);
  assert.ok(letters.colouredShare < 0.05, 'plain letters read as uncoloured');

  fs.mkdirSync(OUT, { recursive: true });
  await page.locator(`${PROMPT} .modal-dialog`).screenshot({ path: path.join(OUT, 'language-prompt.png') });
});
