/*
 * VantrelAppUi: glue between an application's preferences record and the
 * shared shell components (About dialog, donation banner).
 *
 * `options.translate(id, fallback)` supplies catalog texts; a text the
 * catalog lacks falls back to the preference, then to a built-in default.
 * `options.sharedPaths` supplies asset addresses (see DEFAULT_SHARED_UI_PATHS).
 */
(function (global) {
  'use strict';

  var DEFAULT_SHARED_UI_PATHS = {
    about_css: './lib/ui/about/about.css',
    about_js: './lib/ui/about/about.js',
    logo: './lib/assets/images/logo.svg',
    logo_bordered_black: './lib/assets/images/logo-bordered-black.svg',
    logo_bordered_transparent: './lib/assets/images/logo-bordered-transparent.svg',
    app_icon: ''
  };

  function text(v) {
    return v == null ? '' : String(v);
  }

  // A non-empty text or undefined (so the component's default applies).
  function given(v) {
    var s = text(v);
    return s ? s : undefined;
  }

  function translator(options) {
    var fn = options && options.translate;
    return typeof fn === 'function' ? fn : function (id, fallback) { return fallback; };
  }

  function configureAboutBox(prefs, options) {
    if (!global.VantrelAbout) return;
    var p = prefs || {};
    var paths = (options && options.sharedPaths) || {};
    var tr = translator(options);
    global.VantrelAbout.configure({
      appName: given(p.app_name) || global.document.title,
      appVersion: given(p.app_version) || '1.0',
      appDescription: text(tr('app.description', text(p.app_description))),
      copyright: given(p.copyright),
      website: given(p.website),
      websiteLabel: given(p.website_label),
      suiteTagline: given(p.suite_tagline),
      donateUrl: given(p.donate_url),
      donateInvite: text(tr('about.donateInvite', text(p.donate_invite))),
      donateButtonLabel: text(tr('about.donateButton', given(p.donate_button_label) || 'Make a donation')),
      aboutTitlePrefix: text(tr('about.titlePrefix', 'About')),
      versionLabel: text(tr('about.version', 'Version {version}')),
      closeLabel: text(tr('common.close', 'Close')),
      logoUrl: given(paths.logo_bordered_transparent) || DEFAULT_SHARED_UI_PATHS.logo_bordered_transparent,
      appIconUrl: given(paths.app_icon) || given(p.app_icon) || given(p.app_icon_url) || '',
      appIconAlt: text(p.app_name)
    });
  }

  // Restarts the banner's cycle from the preferences: shows it at once.
  function configureDonationBanner(prefs, options) {
    if (!global.VantrelDonationBanner) return;
    var opts = options || {};
    var tr = translator(opts);
    var info = {};
    Object.keys(prefs || {}).forEach(function (k) { info[k] = prefs[k]; });
    info.donate_invite = text(tr('about.donateInvite', text(info.donate_invite)));
    info.donate_button_label = text(tr('about.donateButton', given(info.donate_button_label) || 'Make a donation'));

    var bannerOptions = {
      mode: opts.mode || 'inline',
      title: text(tr('donation.title', 'Your support makes a difference')),
      closeLabel: text(tr('donation.close', 'Close')),
      regionLabel: text(tr('donation.region', 'Donation reminder'))
    };
    Object.keys(opts).forEach(function (k) {
      if (k !== 'translate' && k !== 'sharedPaths' && opts[k] !== undefined) bannerOptions[k] = opts[k];
    });
    global.VantrelDonationBanner.initFromAppInfo(info, bannerOptions);
  }

  function initSharedAppUi(prefs, options) {
    configureAboutBox(prefs, options);
    if (!prefs || prefs.show_donation_banner !== false) configureDonationBanner(prefs, options);
  }

  function showAboutBox() {
    if (global.VantrelAbout) global.VantrelAbout.show();
  }

  global.VantrelAppUi = {
    DEFAULT_SHARED_UI_PATHS: DEFAULT_SHARED_UI_PATHS,
    configureAboutBox: configureAboutBox,
    configureDonationBanner: configureDonationBanner,
    initDonationBanner: configureDonationBanner,
    initSharedAppUi: initSharedAppUi,
    showAboutBox: showAboutBox
  };
})(window);
