#pragma once
// The rules of the web view layer that need no toolkit: which origins are
// trusted, which addresses may be shown, and the scripts that carry calls
// between the page and the native side. Kept apart from the GTK code so they
// can be tested without a display.
//
// How a call crosses: the page's bound function posts an object
//   {token, id, name, args}
// (args is the JSON text of the argument array) to the script message
// handler. The answer comes back as a script that hands the result to the
// page as a JSON string literal, which the page parses; the result text is
// never pasted into the script as code.
#include <string>
#include <string_view>

namespace webview {

// Name of the script message handler (window.webkit.messageHandlers.<name>).
inline constexpr const char* kMessageHandler = "__webview__";

// "scheme://host:port" with scheme and host in lower case and the default
// port filled in (http 80, https 443), or "" for an address without a host
// (about:, data:, file:, javascript:) or one that does not parse.
std::string Origin(std::string_view url);

// An http origin on the loopback host (127.0.0.1, localhost or [::1]).
bool IsLoopbackHTTPOrigin(std::string_view origin);

// Bound functions answer a page only when the trusted origin is a loopback
// http origin and the page's address has exactly that origin.
bool IsTrustedCaller(std::string_view trustedOrigin, std::string_view pageURI);

// A top-level navigation may go only to the trusted origin, or to an empty
// document (about:blank, about:srcdoc).
bool IsNavigationAllowed(std::string_view trustedOrigin, std::string_view targetURI);

// Addresses that a request for a new window may hand to the desktop's
// browser: http and https addresses with a host.
bool OpensInBrowser(std::string_view uri);

// A call id as the page makes them: 1 to 64 characters of letters, digits,
// ".", "_" and "-".
bool IsValidCallId(std::string_view id);

// `text` as a JSON string literal (quotes included) made only of printable
// ASCII: every other character as \u escapes (astral ones as surrogate
// pairs), "<", ">", "&" and "/" escaped too, invalid UTF-8 as U+FFFD. Safe
// inside any script, HTML or JSON context.
std::string QuoteJS(std::string_view text);

// The same JSON value written in ASCII only: every character beyond ASCII
// (they occur only inside strings) as \u escapes, astral ones as surrogate
// pairs, invalid UTF-8 as U+FFFD. A page engine takes ASCII text as one byte
// per character, where text with a single wider character costs two.
std::string AsciiJSON(std::string_view json);

// The script that sets up the call machinery in a page: it keeps the
// pending calls and defines window.__webview__ with answer, bind and unbind.
std::string BootstrapScript(std::string_view token);

// Scripts that publish or remove window[name] in a page that has run the
// bootstrap script (they do nothing in a page that has not).
std::string BindScript(std::string_view name);
std::string UnbindScript(std::string_view name);

// The script that settles the page's call `id`: status 0 resolves it with
// the JSON value `resultJSON`, any other status rejects it with that value;
// an empty result stands for undefined.
std::string AnswerScript(std::string_view id, int status, std::string_view resultJSON);

}  // namespace webview
