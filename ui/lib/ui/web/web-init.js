/*
 * VantrelWebUi: start-up of a server-rendered page of the shell family. The
 * server publishes its record as __VANTREL_UI__ (see templates/vantrel/
 * macros.html) and calls init with it once the document has loaded.
 */
(function (global) {
  'use strict';

  var doc = global.document;

  function text(v) {
    return v == null ? '' : String(v);
  }

  // Shared paths from the record's `assets` and `shared_ui_paths`, over the defaults.
  function sharedPathsOf(record) {
    var ui = global.VantrelAppUi;
    var paths = {};
    var defaults = ui ? ui.DEFAULT_SHARED_UI_PATHS : {};
    [defaults, record.assets, record.shared_ui_paths].forEach(function (source) {
      if (!source || typeof source !== 'object') return;
      Object.keys(source).forEach(function (k) { if (source[k] != null) paths[k] = String(source[k]); });
    });
    return paths;
  }

  function openExternal(url) {
    var address = text(url).trim();
    if (address) global.open(address, '_blank', 'noopener,noreferrer');
  }

  function init(record) {
    var rec = record || global.__VANTREL_UI__ || {};
    var translate = function (id, fallback) {
      return global.VantrelI18n ? global.VantrelI18n.t(id, fallback) : fallback;
    };
    if (global.VantrelAppUi) {
      global.VantrelAppUi.initSharedAppUi(rec, { sharedPaths: sharedPathsOf(rec), translate: translate });
    }
    var about = doc.getElementById('vantrelBtnAbout');
    if (about) about.addEventListener('click', function () { if (global.VantrelAbout) global.VantrelAbout.show(); });
    if (global.VantrelTheme) global.VantrelTheme.init(rec);
    var brand = doc.getElementById('vantrelNavBrand');
    if (brand) brand.addEventListener('click', function () { openExternal(rec.product_page_url); });
  }

  global.VantrelWebUi = { init: init, sharedPathsOf: sharedPathsOf };
})(window);
