// Injected into the installed program's page by the package test
// (VMP_TEST_SCRIPT), followed by a call `vmpInstalledSession(settings)`:
// answers the first-run language prompt through its own select and Continue
// button, then saves one food through the page's native api, and reports
// each step to the test's loopback server as a GET of
// <report>/report?n=<sequence>&step=<name>&text=<text>. It ends with "done"
// (its text the saved food's id) or "fail" (its text the reason).

function vmpInstalledSession(session) {
  'use strict';

  let sequence = 0;
  function report(step, text = '') {
    sequence += 1;
    const url = `${session.report}/report?n=${sequence}&step=${encodeURIComponent(step)}`
      + `&text=${encodeURIComponent(text)}`;
    return fetch(url, { mode: 'no-cors', cache: 'no-store' }).catch(() => undefined);
  }

  function waitFor(what, check) {
    const until = Date.now() + session.stepTimeoutMs;
    return new Promise((resolve, reject) => {
      const poll = () => {
        let value;
        try { value = check(); } catch (e) { value = undefined; }
        if (value) { resolve(value); return; }
        if (Date.now() > until) { reject(new Error(`timed out waiting for ${what}`)); return; }
        setTimeout(poll, 100);
      };
      poll();
    });
  }

  const visible = (el) => el && el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';

  async function run() {
    const prompt = await waitFor('the language prompt', () => {
      const modal = document.getElementById('languagePromptModal');
      // Fully faded in: the dialog ignores a close asked for while it is
      // still opening.
      return visible(modal) && modal.classList.contains('show') && getComputedStyle(modal).opacity === '1'
        ? modal : null;
    });
    const lines = Array.from(prompt.querySelectorAll('.language-prompt-line')).map((li) => li.dataset.lang);
    report('prompt', lines.join(' '));

    const select = await waitFor('the language options', () => {
      const s = document.getElementById('languagePromptSelect');
      return s && Array.from(s.options).some((o) => o.value === session.language) ? s : null;
    });
    select.value = session.language;
    select.dispatchEvent(new Event('change', { bubbles: true }));
    await waitFor('the previewed prompt', () => document.getElementById('btnLanguagePromptContinue').textContent.trim()
      === session.continueLabel);
    document.getElementById('btnLanguagePromptContinue').click();
    await waitFor('the prompt to close', () => !visible(document.getElementById('languagePromptModal')));
    report('prompt-answered', document.documentElement.lang || '');

    const id = await window.pywebview.api.save_food(session.food, '');
    if (typeof id !== 'string' || id === '' || id.startsWith('ERROR:')) throw new Error(`save_food answered ${id}`);
    report('done', id);
  }

  window.addEventListener('pywebviewready', () => {
    run().catch((e) => report('fail', String((e && e.message) || e)));
  });
}
