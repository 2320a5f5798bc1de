/*
 * VantrelI18n: the page's string-catalog client.
 *
 * Holds one map from string id to text (the catalog of the chosen language, as
 * the native side hands it over) and one locale code. Markup names its texts
 * through data attributes; `apply` replaces them in one pass. An id that the
 * map lacks leaves the element's markup text in place, so the markup's
 * English wording is the fallback of every attribute-driven text.
 */
(function (global) {
  'use strict';

  // Data attribute -> what it sets (null: the text content).
  var BINDINGS = [
    ['data-i18n', null],
    ['data-i18n-placeholder', 'placeholder'],
    ['data-i18n-title', 'title'],
    ['data-i18n-aria-label', 'aria-label'],
    ['data-i18n-label', 'label']
  ];
  var SELECTOR = BINDINGS.map(function (b) { return '[' + b[0] + ']'; }).join(',');

  var strings = {};
  var currentLocale = 'en';

  function hasId(map, id) {
    return map != null && Object.prototype.hasOwnProperty.call(map, id);
  }

  function textOf(value) {
    return value == null ? '' : String(value);
  }

  function configure(map, locale) {
    var copy = {};
    if (map && typeof map === 'object') {
      Object.keys(map).forEach(function (k) { copy[k] = map[k]; });
    }
    strings = copy;
    var code = locale == null ? '' : String(locale).trim();
    currentLocale = code || 'en';
  }

  function locale() {
    return currentLocale;
  }

  // The map's text for `id` (even an empty one); else the fallback; else the id.
  function t(id, fallback) {
    var key = id == null ? '' : String(id);
    if (!key) return fallback == null ? '' : fallback;
    if (hasId(strings, key)) return textOf(strings[key]);
    return fallback == null ? key : fallback;
  }

  function translateElement(el, map) {
    for (var i = 0; i < BINDINGS.length; i++) {
      var attr = BINDINGS[i][0];
      if (!el.hasAttribute(attr)) continue;
      var id = el.getAttribute(attr);
      if (!hasId(map, id)) continue;
      var text = textOf(map[id]);
      var target = BINDINGS[i][1];
      if (target === null) el.textContent = text;
      else el.setAttribute(target, text);
    }
  }

  function pass(root, map) {
    if (!root) return;
    if (root.nodeType === 1 && root.matches(SELECTOR)) translateElement(root, map);
    var list = root.querySelectorAll(SELECTOR);
    for (var i = 0; i < list.length; i++) translateElement(list[i], map);
  }

  function isWholeDocument(root) {
    return root == null || root === global.document || root === global.document.documentElement;
  }

  // Attribute pass with the stored map; on the whole document it also sets
  // the document's language to the locale.
  function apply(root) {
    var whole = isWholeDocument(root);
    pass(whole ? global.document : root, strings);
    if (whole) global.document.documentElement.setAttribute('lang', currentLocale);
  }

  // Attribute pass with a foreign map (dialog previews); the stored map and
  // locale stay as they are.
  function applyWithStrings(root, map) {
    pass(isWholeDocument(root) ? global.document : root, map || {});
  }

  global.VantrelI18n = {
    configure: configure,
    locale: locale,
    t: t,
    apply: apply,
    applyWithStrings: applyWithStrings
  };
})(window);
