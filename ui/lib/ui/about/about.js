/*
 * VantrelAbout: the About dialog shared by the Vantrel applications.
 *
 * The dialog is built once, at the first configuration, and appended to the
 * body; later configurations only refresh its texts and addresses. All texts
 * are inserted as plain text. External addresses open in a new browsing
 * context without opener and without referrer.
 */
(function (global) {
  'use strict';

  var doc = global.document;

  var DEFAULTS = {
    appName: 'Application',
    appVersion: '1.0',
    appDescription: '',
    copyright: 'Copyright (c) 2026 Vantrel Connection',
    website: 'https://www.vantrel.example',
    websiteLabel: 'vantrel.example',
    suiteTagline: 'Part of the Vantrel Desktop Suite',
    donateUrl: 'https://www.vantrel.example/donate',
    donateInvite: 'If this app is helpful to you, a small donation\u2014by card or PayPal\u2014helps us keep improving it and keep it free for everyone.',
    donateButtonLabel: 'Make a donation',
    aboutTitlePrefix: 'About',
    versionLabel: 'Version {version}',
    closeLabel: 'Close',
    logoUrl: './lib/assets/images/logo-bordered-transparent.svg',
    appIconUrl: '',
    appIconAlt: ''
  };

  var config = overlay({}, DEFAULTS);
  var modalEl = null;
  var controller = null;

  // Copies the defined values of `source` over `target`.
  function overlay(target, source) {
    if (source && typeof source === 'object') {
      Object.keys(source).forEach(function (k) {
        if (source[k] !== undefined) target[k] = source[k];
      });
    }
    return target;
  }

  function text(v) {
    return v == null ? '' : String(v);
  }

  function openExternal(url) {
    var address = text(url).trim();
    if (!address) return;
    global.open(address, '_blank', 'noopener,noreferrer');
  }

  function node(tag, attrs, children) {
    var el = doc.createElement(tag);
    Object.keys(attrs || {}).forEach(function (k) { el.setAttribute(k, attrs[k]); });
    (children || []).forEach(function (c) { el.appendChild(c); });
    return el;
  }

  function byId(id) {
    return doc.getElementById(id);
  }

  function build() {
    if (modalEl && doc.body.contains(modalEl)) return;
    var header = node('div', { class: 'modal-header' }, [
      node('h5', { class: 'modal-title', id: 'vantrelAboutTitle' }),
      node('button', { type: 'button', class: 'btn-close', 'data-bs-dismiss': 'modal', id: 'vantrelAboutHeaderClose' })
    ]);
    var body = node('div', { class: 'modal-body vantrel-about-body' }, [
      node('img', { id: 'vantrelAboutLogo', class: 'vantrel-about-logo', alt: 'Vantrel Connection' }),
      node('div', { id: 'vantrelAboutAppIconWrap', class: 'vantrel-about-app-icon-wrap' }, [
        node('img', { id: 'vantrelAboutAppIcon', class: 'vantrel-about-app-icon', width: '128', height: '128' })
      ]),
      node('div', { id: 'vantrelAboutAppName', class: 'vantrel-about-app-name' }),
      node('div', { id: 'vantrelAboutVersion', class: 'vantrel-about-version' }),
      node('p', { id: 'vantrelAboutDescription', class: 'vantrel-about-description' }),
      node('hr', { class: 'vantrel-about-divider' }),
      node('div', { id: 'vantrelAboutCopyright', class: 'vantrel-about-copyright' }),
      node('a', { id: 'vantrelAboutWebsite', class: 'vantrel-about-website', target: '_blank', rel: 'noopener noreferrer' }),
      node('div', { id: 'vantrelAboutTagline', class: 'vantrel-about-tagline' }),
      node('p', { id: 'vantrelAboutDonateInvite', class: 'vantrel-about-donate-invite' })
    ]);
    var footer = node('div', { class: 'modal-footer vantrel-about-footer' }, [
      node('button', { type: 'button', id: 'vantrelAboutDonate', class: 'btn btn-primary vantrel-about-donate' }),
      node('button', { type: 'button', id: 'vantrelAboutClose', class: 'btn btn-secondary vantrel-about-close', 'data-bs-dismiss': 'modal' })
    ]);
    modalEl = node('div', {
      class: 'modal fade app-secondary-surface vantrel-about-modal',
      id: 'vantrelAboutModal',
      tabindex: '-1',
      'aria-labelledby': 'vantrelAboutTitle',
      'aria-hidden': 'true'
    }, [
      node('div', { class: 'modal-dialog modal-dialog-centered vantrel-about-dialog' }, [
        node('div', { class: 'modal-content compact-mode' }, [header, body, footer])
      ])
    ]);
    doc.body.appendChild(modalEl);

    byId('vantrelAboutWebsite').addEventListener('click', function (event) {
      event.preventDefault();
      openExternal(config.website);
    });
    byId('vantrelAboutDonate').addEventListener('click', function () {
      openExternal(config.donateUrl);
    });
  }

  function refresh() {
    if (!modalEl) return;
    var name = text(config.appName);
    byId('vantrelAboutTitle').textContent = text(config.aboutTitlePrefix) + ' ' + name;
    byId('vantrelAboutLogo').setAttribute('src', text(config.logoUrl) || DEFAULTS.logoUrl);

    var iconUrl = text(config.appIconUrl).trim();
    var iconWrap = byId('vantrelAboutAppIconWrap');
    var icon = byId('vantrelAboutAppIcon');
    iconWrap.hidden = !iconUrl;
    if (iconUrl) icon.setAttribute('src', iconUrl);
    else icon.removeAttribute('src');
    icon.setAttribute('alt', text(config.appIconAlt));

    byId('vantrelAboutAppName').textContent = name;
    byId('vantrelAboutVersion').textContent = text(config.versionLabel).replace('{version}', text(config.appVersion));
    var description = byId('vantrelAboutDescription');
    description.textContent = text(config.appDescription);
    description.hidden = !text(config.appDescription).trim();

    byId('vantrelAboutCopyright').textContent = text(config.copyright);
    var link = byId('vantrelAboutWebsite');
    link.textContent = text(config.websiteLabel) || text(config.website);
    link.setAttribute('href', text(config.website));
    byId('vantrelAboutTagline').textContent = text(config.suiteTagline);
    var invite = byId('vantrelAboutDonateInvite');
    invite.textContent = text(config.donateInvite);
    invite.hidden = !text(config.donateInvite).trim();

    byId('vantrelAboutDonate').textContent = text(config.donateButtonLabel);
    byId('vantrelAboutClose').textContent = text(config.closeLabel);
    byId('vantrelAboutHeaderClose').setAttribute('aria-label', text(config.closeLabel));
  }

  // The configuration becomes the defaults overlaid with `options`.
  function configure(options) {
    config = overlay(overlay({}, DEFAULTS), options);
    build();
    refresh();
  }

  function show(options) {
    if (options) configure(options);
    else {
      build();
      refresh();
    }
    var bs = global.bootstrap;
    if (!bs || !bs.Modal) return;
    if (!controller) controller = bs.Modal.getOrCreateInstance(modalEl);
    controller.show();
  }

  function wireHelpButton(buttonId, options) {
    if (options) configure(options);
    var button = byId(buttonId);
    if (button) button.addEventListener('click', function () { show(); });
  }

  global.VantrelAbout = {
    DEFAULTS: DEFAULTS,
    configure: configure,
    show: show,
    wireHelpButton: wireHelpButton,
    config: function () { return overlay({}, config); }
  };
})(window);
