/*
 * VantrelTheme: colour themes and looks for the shared shell's other pages
 * (the desktop page applies its looks itself and does not load this file).
 *
 * Colour theme: the attribute data-vantrel-theme on the document and the
 * body, chosen in the select vantrelThemeSelector, kept in the browser
 * storage key "vantrel-theme". Look: data-look (plus the class theme-xp for
 * "xp") on the body, chosen in themeSelector or vantrelLookSelector, kept
 * under "vantrel-look"; a record's onLookChanged(look) hears of changes.
 */
(function (global) {
  'use strict';

  var doc = global.document;
  var THEME_KEY = 'vantrel-theme';
  var LOOK_KEY = 'vantrel-look';

  function catalog() {
    var c = global.VantrelThemesCatalog;
    return c && typeof c === 'object' ? c : {};
  }

  function optionsFrom(list) {
    if (!Array.isArray(list)) return [];
    return list.filter(function (o) { return o && String(o.value || '') !== ''; }).map(function (o) {
      return { value: String(o.value), label: String(o.label || '') || String(o.value) };
    });
  }

  function stored(key) {
    try { return global.localStorage.getItem(key) || ''; } catch (e) { return ''; }
  }

  function store(key, value) {
    try { global.localStorage.setItem(key, value); } catch (e) { /* storage refused */ }
  }

  function fillSelect(select, options, current) {
    if (!select || options.length === 0) return;
    select.replaceChildren();
    options.forEach(function (o) {
      var el = doc.createElement('option');
      el.value = o.value;
      el.textContent = o.label;
      select.appendChild(el);
    });
    select.value = current;
  }

  function pick(value, options, fallback) {
    var values = options.map(function (o) { return o.value; });
    if (values.length === 0) return value || fallback;
    return values.indexOf(value) >= 0 ? value : fallback;
  }

  function applyTheme(value) {
    var options = optionsFrom(catalog().themes);
    var theme = pick(value, options, catalog().default_theme || 'registry-dark');
    doc.documentElement.setAttribute('data-vantrel-theme', theme);
    doc.body.setAttribute('data-vantrel-theme', theme);
    return theme;
  }

  function applyLook(value) {
    var options = optionsFrom(catalog().looks);
    var look = pick(value, options, catalog().default_look || 'bootstrap5');
    doc.body.setAttribute('data-look', look);
    doc.body.classList.toggle('theme-xp', look === 'xp');
    return look;
  }

  function lookSelect() {
    return doc.getElementById('themeSelector') || doc.getElementById('vantrelLookSelector');
  }

  // Applies the stored (else the record's, else the default) theme and look,
  // fills the selectors and keeps later choices.
  function init(record) {
    var rec = record || {};
    var themeOptions = optionsFrom(rec.theme_options).length ? optionsFrom(rec.theme_options) : optionsFrom(catalog().themes);
    var theme = applyTheme(stored(THEME_KEY) || rec.theme);
    var themeSelect = doc.getElementById('vantrelThemeSelector');
    fillSelect(themeSelect, themeOptions, theme);
    if (themeSelect) {
      themeSelect.addEventListener('change', function () { store(THEME_KEY, applyTheme(themeSelect.value)); });
    }

    var look = applyLook(stored(LOOK_KEY) || rec.look_and_feel);
    var select = lookSelect();
    fillSelect(select, optionsFrom(rec.look_and_feel_options).length ? optionsFrom(rec.look_and_feel_options) : optionsFrom(catalog().looks), look);
    if (select) {
      select.addEventListener('change', function () {
        var chosen = applyLook(select.value);
        store(LOOK_KEY, chosen);
        if (typeof rec.onLookChanged === 'function') rec.onLookChanged(chosen);
      });
    }
    return { theme: theme, look: look };
  }

  global.VantrelTheme = {
    init: init,
    applyTheme: applyTheme,
    applyLook: applyLook,
    currentTheme: function () { return doc.documentElement.getAttribute('data-vantrel-theme') || ''; },
    currentLook: function () { return doc.body.getAttribute('data-look') || ''; }
  };
})(window);
