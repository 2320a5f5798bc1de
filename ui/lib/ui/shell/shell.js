/*
 * VantrelShell: gives a page without a navbar of its own the shared top bar
 * (logo, document title, About button) and, unless switched off, the
 * donation banner. The desktop page has its own navbar and does not load
 * this file.
 */
(function (global) {
  'use strict';

  var doc = global.document;
  var MAKER = 'Vantrel Connection';

  function buildTopbar(options) {
    var bar = doc.createElement('header');
    bar.id = 'vantrelAppTopbar';
    bar.className = 'vantrel-app-topbar';

    var logo = doc.createElement('img');
    logo.className = 'vantrel-app-topbar-logo';
    logo.src = options.logoUrl || './lib/assets/images/logo.svg';
    logo.alt = 'Logo ' + MAKER;

    var title = doc.createElement('span');
    title.className = 'vantrel-app-topbar-title';
    title.textContent = doc.title;

    var about = doc.createElement('button');
    about.type = 'button';
    about.id = 'vantrelShellAboutBtn';
    about.className = 'btn btn-sm btn-outline-secondary';
    about.textContent = options.aboutLabel || 'About';

    bar.appendChild(logo);
    bar.appendChild(title);
    bar.appendChild(about);
    return bar;
  }

  // options: logoUrl, aboutLabel, about (VantrelAbout options),
  // donationBanner (false to switch it off, or banner options).
  function init(options) {
    var opts = options || {};
    if (!doc.getElementById('vantrelAppTopbar')) doc.body.insertBefore(buildTopbar(opts), doc.body.firstChild);
    doc.documentElement.classList.add('vantrel-app-shell');
    doc.body.classList.add('vantrel-app-shell');
    var main = doc.querySelector('main');
    if (main) main.classList.add('vantrel-app-main');

    if (global.VantrelAbout) global.VantrelAbout.wireHelpButton('vantrelShellAboutBtn', opts.about);
    if (opts.donationBanner !== false && global.VantrelDonationBanner) {
      var bannerOptions = typeof opts.donationBanner === 'object' ? opts.donationBanner : {};
      if (!bannerOptions.mode) bannerOptions.mode = 'inline';
      global.VantrelDonationBanner.ensureBanner(bannerOptions);
      global.VantrelDonationBanner.start();
    }
  }

  global.VantrelShell = { init: init };
})(window);
