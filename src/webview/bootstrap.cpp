// The page side of the call machinery, injected at the start of every load of
// the top frame, before any other script.
#include "webview/protocol.h"

namespace webview {

namespace {

// Placeholders: @HANDLER@ (quoted handler name) and @TOKEN@ (quoted token).
// The message channel is taken at document start, before page scripts run.
// Call ids carry a per-document prefix, so an answer meant for an earlier
// document never settles a call of a later one.
constexpr const char* kBootstrap = R"JS((function () {
  'use strict';
  if (Object.prototype.hasOwnProperty.call(window, '__webview__')) return;
  var handlers = window.webkit && window.webkit.messageHandlers;
  var channel = handlers && handlers[@HANDLER@];
  if (!channel) return;
  var post = channel.postMessage.bind(channel);
  var token = @TOKEN@;
  var prefix = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2, 10);
  var next = 0;
  var pending = new Map();
  var parse = JSON.parse, stringify = JSON.stringify;
  function call(name, args) {
    return new Promise(function (resolve, reject) {
      var text;
      try { text = stringify(args); } catch (e) { reject(e); return; }
      var id = prefix + '.' + (++next);
      pending.set(id, { resolve: resolve, reject: reject });
      try {
        post({ token: token, id: id, name: name, args: text });
      } catch (e) {
        pending.delete(id);
        reject(e);
      }
    });
  }
  function answer(id, status, text) {
    var p = pending.get(id);
    if (!p) return;
    pending.delete(id);
    var value;
    try {
      value = text === '' ? undefined : parse(text);
    } catch (e) {
      p.reject(e);
      return;
    }
    if (status === 0) p.resolve(value); else p.reject(value);
  }
  function bind(name) {
    window[name] = function () { return call(name, Array.prototype.slice.call(arguments)); };
  }
  function unbind(name) { delete window[name]; }
  Object.defineProperty(window, '__webview__', {
    value: Object.freeze({ answer: answer, bind: bind, unbind: unbind }),
    writable: false, enumerable: false, configurable: false
  });
})();
)JS";

void replaceAll(std::string& s, std::string_view from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
    }
}

}  // namespace

std::string BootstrapScript(std::string_view token) {
    std::string script = kBootstrap;
    replaceAll(script, "@HANDLER@", QuoteJS(kMessageHandler));
    replaceAll(script, "@TOKEN@", QuoteJS(token));
    return script;
}

}  // namespace webview
