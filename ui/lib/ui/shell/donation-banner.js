/*
 * VantrelDonationBanner: a reminder that shows at the bottom of the window
 * for `visibleMs` and comes back every `intervalMs`.
 *
 * Inline mode (the default) makes the banner part of the page's column
 * layout and publishes its height on the document root as
 * --bottom-banner-height (and --vantrel-donation-banner-height), so fixed
 * elements such as toasts can stay above it. Overlay mode slides the banner
 * over the content and publishes nothing. There is never more than one hide
 * timer and one repeat interval.
 */
(function (global) {
  'use strict';

  var doc = global.document;
  var DEFAULT_MESSAGE = 'If this app is helpful to you, a small donation\u2014by card or PayPal\u2014helps us keep improving it and keep it free for everyone.';

  var DEFAULTS = {
    donateUrl: '',
    intervalMs: 1800000,
    visibleMs: 60000,
    mode: 'inline',
    message: DEFAULT_MESSAGE,
    title: 'Your support makes a difference',
    donateButtonLabel: 'Make a donation',
    closeLabel: 'Close',
    regionLabel: 'Donation reminder'
  };

  var config = overlay({}, DEFAULTS);
  var banner = null;
  var hideTimer = null;
  var repeatTimer = null;
  var resizeWired = false;

  function overlay(target, source) {
    if (source && typeof source === 'object') {
      Object.keys(source).forEach(function (k) {
        if (source[k] !== undefined && source[k] !== null) target[k] = source[k];
      });
    }
    return target;
  }

  function text(v) {
    return v == null ? '' : String(v);
  }

  function positive(value, fallback) {
    var n = Number(value);
    return Number.isFinite(n) && n > 0 ? n : fallback;
  }

  function isInline() {
    return config.mode !== 'overlay';
  }

  var HEART_SVG =
    '<svg class="vantrel-donation-banner-heart" viewBox="0 0 32 32" width="28" height="28" aria-hidden="true" focusable="false">' +
    '<defs><linearGradient id="vantrelDonateHeart" x1="0" y1="0" x2="1" y2="1">' +
    '<stop offset="0" stop-color="#ff7a8a"/><stop offset="1" stop-color="#d6204f"/></linearGradient></defs>' +
    '<path d="M16 28.5C9.5 23.6 3 18.4 3 11.4 3 7.3 6.2 4 10.1 4c2.5 0 4.6 1.3 5.9 3.3C17.3 5.3 19.4 4 21.9 4 25.8 4 29 7.3 29 11.4c0 7-6.5 12.2-13 17.1z" fill="url(#vantrelDonateHeart)"/>' +
    '<path d="M9.5 9.2c1.2-1 2.9-.9 3.9.2" fill="none" stroke="#fff" stroke-opacity=".7" stroke-width="1.6" stroke-linecap="round"/></svg>';

  function el(tag, className, textContent) {
    var e = doc.createElement(tag);
    if (className) e.className = className;
    if (textContent != null) e.textContent = textContent;
    return e;
  }

  function fillContent() {
    var panel = el('div', 'vantrel-donation-banner-panel');
    panel.setAttribute('role', 'alert');
    panel.insertAdjacentHTML('beforeend', HEART_SVG);

    var url = text(config.donateUrl).trim();
    if (url) {
      var link = el('a', 'vantrel-donation-banner-donate', text(config.donateButtonLabel));
      link.href = url;
      link.target = '_blank';
      link.rel = 'noopener noreferrer';
      link.referrerPolicy = 'no-referrer';
      panel.appendChild(link);
    }

    var body = el('div', 'vantrel-donation-banner-text');
    body.appendChild(el('div', 'vantrel-donation-banner-title', text(config.title)));
    body.appendChild(el('div', 'vantrel-donation-banner-message', text(config.message)));
    panel.appendChild(body);

    var close = el('button', 'vantrel-donation-banner-close', '\u00d7');
    close.type = 'button';
    close.title = text(config.closeLabel);
    close.setAttribute('aria-label', text(config.closeLabel));
    close.addEventListener('click', hide);
    panel.appendChild(close);

    banner.replaceChildren(panel);
  }

  function applyModeAndLabels() {
    banner.classList.toggle('vantrel-donation-banner-inline', isInline());
    banner.classList.toggle('vantrel-donation-banner-overlay', !isInline());
    banner.setAttribute('role', 'region');
    banner.setAttribute('aria-label', text(config.regionLabel));
  }

  function isVisible() {
    return !!banner && banner.classList.contains('is-visible');
  }

  // Inline mode: the banner's maximum height follows the panel's full height
  // while visible, else 0, and is published for the rest of the page.
  function updateHeight() {
    if (!banner || !isInline()) return;
    var panel = banner.querySelector('.vantrel-donation-banner-panel');
    var height = isVisible() && panel ? Math.ceil(panel.scrollHeight) : 0;
    banner.style.maxHeight = height + 'px';
    var root = doc.documentElement.style;
    root.setProperty('--bottom-banner-height', height + 'px');
    root.setProperty('--vantrel-donation-banner-height', height + 'px');
  }

  function afterTwoFrames(fn) {
    global.requestAnimationFrame(function () { global.requestAnimationFrame(fn); });
  }

  function configure(options) {
    config = overlay(overlay(overlay({}, DEFAULTS), config), options);
    return config;
  }

  function ensureBanner(options) {
    configure(options);
    if (!banner) {
      banner = el('div', 'vantrel-donation-banner');
      banner.id = 'vantrel-donation-banner';
      banner.setAttribute('aria-hidden', 'true');
      doc.body.appendChild(banner);
    }
    applyModeAndLabels();
    fillContent();
    if (isInline() && !resizeWired) {
      resizeWired = true;
      global.addEventListener('resize', updateHeight);
    }
    updateHeight();
    return banner;
  }

  function show() {
    if (!banner) return;
    banner.classList.add('is-visible');
    banner.setAttribute('aria-hidden', 'false');
    if (hideTimer !== null) global.clearTimeout(hideTimer);
    hideTimer = global.setTimeout(hide, positive(config.visibleMs, DEFAULTS.visibleMs));
    updateHeight();
    afterTwoFrames(updateHeight);
  }

  // Hides until the next tick of the interval or the next start.
  function hide() {
    if (!banner) return;
    banner.classList.remove('is-visible');
    banner.setAttribute('aria-hidden', 'true');
    banner.style.maxHeight = '0px';
    if (hideTimer !== null) global.clearTimeout(hideTimer);
    hideTimer = null;
    updateHeight();
  }

  // Shows the banner now and again every intervalMs; restarts the cycle.
  function start(options) {
    ensureBanner(options);
    if (repeatTimer !== null) global.clearInterval(repeatTimer);
    show();
    repeatTimer = global.setInterval(show, positive(config.intervalMs, DEFAULTS.intervalMs));
  }

  function stop() {
    if (repeatTimer !== null) global.clearInterval(repeatTimer);
    repeatTimer = null;
    hide();
  }

  function pick(info, snake, camel) {
    if (!info) return undefined;
    var v = info[snake];
    if (v === undefined || v === null || v === '') v = info[camel];
    return v === undefined || v === null || v === '' ? undefined : v;
  }

  // Starts the cycle from an application-info (preferences) record; the
  // options are laid over what the record gives.
  function initFromAppInfo(info, options) {
    var opts = options || {};
    var settings = {
      donateUrl: text(pick(info, 'donate_url', 'donateUrl')),
      message: pick(info, 'donate_invite', 'donateInvite') || DEFAULTS.message,
      donateButtonLabel: pick(info, 'donate_button_label', 'donateButtonLabel') || DEFAULTS.donateButtonLabel,
      visibleMs: positive(pick(info, 'donation_banner_visible_ms'), positive(opts.visibleMs, DEFAULTS.visibleMs)),
      intervalMs: positive(pick(info, 'donation_banner_interval_ms'), positive(opts.intervalMs, DEFAULTS.intervalMs))
    };
    start(overlay(settings, opts));
  }

  global.VantrelDonationBanner = {
    DEFAULTS: DEFAULTS,
    configure: configure,
    ensureBanner: ensureBanner,
    start: start,
    stop: stop,
    show: show,
    hide: hide,
    initFromAppInfo: initFromAppInfo,
    config: function () { return overlay({}, config); }
  };
})(window);
