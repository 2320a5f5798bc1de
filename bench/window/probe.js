// Timings taken inside the program's own window (WebKitGTK). The window
// benchmark injects this file through VMP_TEST_SCRIPT with a call
// `vmpProbe(settings)` after it; the probe runs at document start, before
// the page's own scripts.
//
// settings.report   origin of the benchmark's loopback server; every figure
//                   is sent as GET <report>/report?n=<seq>&step=<name>&text=<json>
// settings.task     "start": the start profile only; "screens": the starter
//                   catalog's screens; "large": the bridge's big answers and
//                   the foods screen with a large catalog
// settings.repeats  how many times each screen figure is taken
//
// Times are milliseconds of the page's clock; the start profile's marks are
// wall-clock epoch milliseconds, so the benchmark can put them beside the
// native side's marks and the process start.

function vmpProbe(settings) {
  'use strict';

  let sequence = 0;
  function report(step, value) {
    sequence += 1;
    const text = typeof value === 'string' ? value : JSON.stringify(value);
    const url = `${settings.report}/report?n=${sequence}&step=${encodeURIComponent(step)}&text=${encodeURIComponent(text)}`;
    return fetch(url, { mode: 'no-cors', cache: 'no-store' }).catch(() => undefined);
  }
  window.addEventListener('error', (e) => report('page-error', `${e.message} (${e.filename}:${e.lineno})`));

  const epoch = (t) => performance.timeOrigin + t;
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
  const twoFrames = async () => { await frame(); await frame(); };
  const byId = (id) => document.getElementById(id);
  const shown = (node) => !!node && node.getClientRects().length > 0 && getComputedStyle(node).visibility !== 'hidden';

  async function until(what, test, timeoutMs = 120000) {
    const deadline = performance.now() + timeoutMs;
    for (;;) {
      const value = test();
      if (value) return value;
      if (performance.now() > deadline) throw new Error(`timed out waiting for ${what}`);
      await new Promise((resolve) => setTimeout(resolve, 4));
    }
  }

  // Every native call of the boot, timed from the page's side. The host's
  // start script has published the api object before this file runs.
  const calls = [];
  const api = window.pywebview && window.pywebview.api;
  if (api) {
    for (const name of Object.keys(api)) {
      const inner = api[name];
      if (typeof inner !== 'function') continue;
      api[name] = function timed(...args) {
        const entry = { name, start: epoch(performance.now()), end: 0 };
        calls.push(entry);
        const settle = () => { entry.end = epoch(performance.now()); };
        const answer = Promise.resolve(inner.apply(this, args));
        answer.then(settle, settle);
        return answer;
      };
    }
  }

  // Every animation frame until the start is over: when the engine drew.
  let firstFrame = 0;
  const frames = [];
  let framing = true;
  const onFrame = () => {
    const at = epoch(performance.now());
    if (!firstFrame) firstFrame = at;
    frames.push(at);
    if (framing) requestAnimationFrame(onFrame);
  };
  requestAnimationFrame(onFrame);

  async function startProfile() {
    await until('app_ready answered', () => calls.some((c) => c.name === 'app_ready' && c.end));
    await twoFrames();
    const painted = epoch(performance.now());
    framing = false;
    await sleep(200); // the load event and the paint entries settle
    const nav = performance.getEntriesByType('navigation')[0] || {};
    const resources = performance.getEntriesByType('resource');
    const scripts = resources.filter((r) => /\.m?js(\?|$)/.test(r.name));
    const modules = scripts.filter((r) => /^\/(app\.js$|js\/)/.test(new URL(r.name).pathname));
    const styles = resources.filter((r) => /\.css(\?|$)/.test(r.name));
    const span = (list) => (list.length ? {
      count: list.length,
      from: epoch(Math.min(...list.map((r) => r.startTime))),
      to: epoch(Math.max(...list.map((r) => r.responseEnd))),
    } : { count: 0 });
    const paint = {};
    for (const p of performance.getEntriesByType('paint')) paint[p.name] = epoch(p.startTime);
    report('profile', {
      timeOrigin: performance.timeOrigin,
      requestStart: nav.requestStart ? epoch(nav.requestStart) : 0,
      responseEnd: nav.responseEnd ? epoch(nav.responseEnd) : 0,
      domInteractive: nav.domInteractive ? epoch(nav.domInteractive) : 0,
      domContentLoaded: nav.domContentLoadedEventEnd ? epoch(nav.domContentLoadedEventEnd) : 0,
      loadEnd: nav.loadEventEnd ? epoch(nav.loadEventEnd) : 0,
      firstFrame,
      paint,
      scripts: span(scripts),
      modules: span(modules),
      styles: span(styles),
      frames,
      marks: performance.getEntriesByType('mark').map((m) => ({ name: m.name, at: epoch(m.startTime) })),
      calls: calls.filter((c) => c.end).map((c) => ({ name: c.name, start: c.start, end: c.end })),
      painted,
    });
  }

  // From an action until its result is in the page and two frames later.
  async function timed(act, ready) {
    await twoFrames();
    const t0 = performance.now();
    await act();
    await until('the result', ready);
    await twoFrames();
    return performance.now() - t0;
  }

  function modalGone(id) {
    const modal = byId(id);
    const controller = window.bootstrap && window.bootstrap.Modal.getInstance(modal);
    return !modal.classList.contains('show') && getComputedStyle(modal).display === 'none'
      && document.querySelectorAll('.modal-backdrop').length === 0 && !(controller && controller._isTransitioning);
  }

  const foodsShown = () => shown(byId('foodsPanel')) && document.querySelectorAll('#foodsTable tbody tr').length > 0;

  async function goHome() {
    if (shown(byId('homeView'))) return;
    byId('btnBackHome').click();
    await until('the home view', () => shown(byId('homeView')));
  }

  async function foodsScreen(repeats) {
    const times = [];
    for (let i = 0; i < repeats; i += 1) {
      await goHome();
      times.push(await timed(() => byId('homeTileFoods').click(), foodsShown));
    }
    return times;
  }

  async function screens(repeats) {
    const out = { foods: await foodsScreen(repeats) };
    Object.assign(out, await newMenuEditor(repeats));
    return out;
  }

  // New menu until the editor is usable, `repeats` times from the menus
  // screen, and one change of the picker's filter in each opening.
  async function newMenuEditor(repeats) {
    await goHome();
    byId('homeTileMenus').click();
    await until('the menus screen', () => shown(byId('menusPanel')));
    const out = { editor: [], filter: [], editorParts: [] };
    for (let i = 0; i < repeats; i += 1) {
      // Where the opening goes: the click's own script, the dialog's shown
      // event, the first frame after it.
      const parts = {};
      let t0 = 0;
      byId('menuModal').addEventListener('shown.bs.modal', () => { parts.shown = performance.now() - t0; }, { once: true });
      out.editor.push(await timed(() => {
        t0 = performance.now();
        byId('btnNewMenu').click();
        parts.script = performance.now() - t0;
        requestAnimationFrame(() => { parts.firstFrame = performance.now() - t0; });
      }, () => byId('menuModal').classList.contains('show')
        && shown(byId('menuFoodFilter')) && document.querySelectorAll('#menuFoodList tr').length > 0
        && !(window.bootstrap.Modal.getInstance(byId('menuModal')) || {})._isTransitioning));
      out.editorParts.push(parts);
      // The list is rebuilt in the input event itself; the figure runs to
      // two frames after it.
      const filter = byId('menuFoodFilter');
      for (const text of ['a', '']) {
        out.filter.push(await timed(() => {
          filter.value = text;
          filter.dispatchEvent(new Event('input', { bubbles: true }));
        }, () => true));
      }
      out.pickerRows = document.querySelectorAll('#menuFoodList tr').length;
      byId('btnCancelMenu').click();
      await until('the editor closed', () => modalGone('menuModal'));
    }
    return out;
  }

  async function large(repeats) {
    // The program's memory is taken here, as a user's session has it after
    // the start (every food and menu loaded) and the foods screen shown once,
    // before the timings below add garbage of their own.
    const firstFoods = await foodsScreen(1);
    await goHome();
    await sleep(1000);
    report('settled', '');
    await sleep(3000);
    const out = { firstFoods, getFoods: [], getMenus: [], foods: [] };
    for (let i = 0; i < repeats; i += 1) {
      let t0 = performance.now();
      const foods = await window.pywebview.api.get_foods();
      out.getFoods.push(performance.now() - t0);
      t0 = performance.now();
      const menus = await window.pywebview.api.get_menus();
      out.getMenus.push(performance.now() - t0);
      out.counts = [Array.isArray(foods) ? foods.length : -1, Array.isArray(menus) ? menus.length : -1];
    }
    // The floor of a big answer inside the page: parsing the same JSON text.
    const text = JSON.stringify(await window.pywebview.api.get_foods());
    out.answerBytes = text.length;
    out.parseFoods = [];
    for (let i = 0; i < repeats; i += 1) {
      const t0 = performance.now();
      JSON.parse(text);
      out.parseFoods.push(performance.now() - t0);
    }
    // ... and evaluating it as the binding delivers it: a script that passes
    // the JSON text as a string literal (lexing the literal, then parsing).
    const script = `window.__probeAnswer(${JSON.stringify(text)})`;
    window.__probeAnswer = (t) => JSON.parse(t);
    out.evalFoods = [];
    for (let i = 0; i < repeats; i += 1) {
      const t0 = performance.now();
      (0, eval)(script);
      out.evalFoods.push(performance.now() - t0);
    }
    // A call that answers little: the binding's round trip.
    out.smallCall = [];
    for (let i = 0; i < repeats; i += 1) {
      const t0 = performance.now();
      await window.pywebview.api.get_meal_types();
      out.smallCall.push(performance.now() - t0);
    }
    out.foods = await foodsScreen(repeats);
    Object.assign(out, await newMenuEditor(Math.min(repeats, 3)));
    return out;
  }

  (async () => {
    try {
      await startProfile();
      await until('the revealed window size', () => window.innerWidth >= 1000);
      report('motion', matchMedia('(prefers-reduced-motion: reduce)').matches ? 'reduced' : 'full');
      if (settings.task === 'screens') report('screens', await screens(settings.repeats));
      if (settings.task === 'large') report('large', await large(settings.repeats));
      report('done', '');
    } catch (err) {
      report('fail', String((err && (err.stack || err.message)) || err));
    }
  })();
}
