/*
 * Reduces addresses to one canonical origin text and builds ASCII-only scripts that carry names
 * and answers into the page. The address checks rest on Origin, which gives an empty string for
 * whatever it cannot reduce, so an empty origin has to count as no match. The script builders send
 * their text through appendQuotedJS, where decodeOne turns UTF-8 into code points and
 * appendEscaped writes them back as escapes. No function keeps state between calls.
 */
#include "webview/protocol.h"

#include <cstdint>

namespace webview {

namespace {

char lowerASCII(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lowerASCII(c);
    return out;
}

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool validScheme(std::string_view s) {
    if (s.empty() || !isAlpha(s[0])) return false;
    for (char c : s) {
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// The port as canonical decimal text: the scheme's default when absent ("" for
// a scheme without one), "-" when malformed.
std::string canonicalPort(std::string_view port, std::string_view scheme) {
    if (port.empty()) {
        if (scheme == "http") return "80";
        if (scheme == "https") return "443";
        return "";
    }
    std::uint32_t value = 0;
    for (char c : port) {
        if (!isDigit(c)) return "-";
        // The range check after each digit keeps value at 65535 or less before the next
        // multiplication, so 32 bits cannot overflow however long the text is. Leading zeros
        // vanish: "0080" gives "80".
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        if (value > 65535) return "-";
    }
    return std::to_string(value);
}

void appendUnit(std::string& out, std::uint32_t unit) {
    static const char hex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += hex[(unit >> shift) & 0xF];
}

// Decodes one UTF-8 sequence at s[i]; returns the code point and advances i,
// or returns U+FFFD and skips one byte when the sequence is invalid
// (overlong forms, surrogates and values above U+10FFFF included).
std::uint32_t decodeOne(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = 0;
    std::uint32_t cp = 0, min = 0;
    if (b0 < 0x80) { ++i; return b0; }
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
    else { ++i; return 0xFFFD; }
    // A sequence cut off by the end of the text skips only its lead byte; the bytes left over are
    // then decoded on their own, each giving another U+FFFD.
    if (i + static_cast<size_t>(len) > s.size()) { ++i; return 0xFFFD; }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((b & 0xC0) != 0x80) { ++i; return 0xFFFD; }
        cp = (cp << 6) | (b & 0x3F);
    }
    // min is the smallest value that needs this length, which rejects overlong forms: C0 80
    // decodes to 0, below 0x80. E2 82 AC gives 0x20AC, above its minimum of 0x800, and passes.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return 0xFFFD; }
    i += static_cast<size_t>(len);
    return cp;
}

}  // namespace

std::string Origin(std::string_view url) {
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos || !validScheme(url.substr(0, colon))) return "";
    const std::string scheme = lower(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return "";
    rest.remove_prefix(2);
    // The authority also ends at a backslash, so text after one cannot become part of the host.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#\\"));
    // Everything up to the last '@' is user information and must not be taken for the host:
    // "user@HOST" leaves "HOST".
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

    std::string_view host, port;
    // A bracketed IPv6 host contains colons itself, so the port is looked for only after the
    // closing bracket: "[::1]:8080" splits into "[::1]" and "8080".
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return "";
        host = authority.substr(0, close + 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return "";
            port = after.substr(1);
        }
    } else {
        const size_t c = authority.rfind(':');
        // Without a colon c is npos, and substr then takes the whole authority as the host.
        host = authority.substr(0, c);
        if (c != std::string_view::npos) port = authority.substr(c + 1);
    }
    if (host.empty()) return "";
    const std::string canon = canonicalPort(port, scheme);
    if (canon == "-") return "";
    std::string origin = scheme + "://" + lower(host);
    if (!canon.empty()) origin += ":" + canon;
    return origin;
}

bool IsLoopbackHTTPOrigin(std::string_view origin) {
    const std::string o = Origin(origin);
    if (o.empty() || o != origin) return false;
    // The colon closing each prefix makes the host match in full, so a longer name that merely
    // starts with "localhost" fails.
    for (const char* host : {"http://127.0.0.1:", "http://localhost:", "http://[::1]:"}) {
        if (o.starts_with(host)) return true;
    }
    return false;
}

bool IsTrustedCaller(std::string_view trustedOrigin, std::string_view pageURI) {
    // The first test guarantees a non-empty canonical trustedOrigin, so a page address without an
    // origin cannot match it.
    return IsLoopbackHTTPOrigin(trustedOrigin) && Origin(pageURI) == trustedOrigin;
}

bool IsNavigationAllowed(std::string_view trustedOrigin, std::string_view targetURI) {
    if (targetURI == "about:blank" || targetURI == "about:srcdoc") return true;
    const std::string target = Origin(targetURI);
    // Both sides must be non-empty; otherwise an address without an origin would equal an unset
    // trustedOrigin.
    return !trustedOrigin.empty() && !target.empty() && target == trustedOrigin;
}

bool OpensInBrowser(std::string_view uri) {
    const std::string o = Origin(uri);
    return o.starts_with("http://") || o.starts_with("https://");
}

bool IsValidCallId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        if (!isAlpha(c) && !isDigit(c) && c != '.' && c != '_' && c != '-') return false;
    }
    return true;
}

namespace {

// Bytes that go into a quoted literal as they are: printable ASCII except the
// quote, the backslash and the characters that could close or open markup.
bool plainByte(unsigned char c) {
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '<' && c != '>' && c != '&' && c != '/';
}

// Appends code point `cp` as \u escapes: astral ones as a surrogate pair.
void appendEscaped(std::string& out, std::uint32_t cp) {
    if (cp < 0x10000) {
        appendUnit(out, cp);
        return;
    }
    // For U+1F600, v is 0xF600: the upper ten bits give D83D and the lower ten DE00.
    const std::uint32_t v = cp - 0x10000;
    appendUnit(out, 0xD800 + (v >> 10));
    appendUnit(out, 0xDC00 + (v & 0x3FF));
}

// Appends `text` as a double-quoted JavaScript string literal of printable
// ASCII. Runs of plain bytes are copied whole: answers of several megabytes
// pass through here.
void appendQuotedJS(std::string& out, std::string_view text) {
    out += '"';
    for (size_t i = 0; i < text.size();) {
        size_t run = i;
        while (run < text.size() && plainByte(static_cast<unsigned char>(text[run]))) ++run;
        if (run > i) {
            out.append(text.data() + i, run - i);
            i = run;
            continue;
        }
        // The byte at i is not plain here, and decodeOne moves i on by at least one, so the loop
        // ends. The continue statements in the switch belong to the loop and skip the general
        // escape below.
        const std::uint32_t cp = decodeOne(text, i);
        switch (cp) {
            case '"': out += "\\\""; continue;
            case '\\': out += "\\\\"; continue;
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            default: break;
        }
        appendEscaped(out, cp);
    }
    out += '"';
}

// Room for a quoted copy of `size` bytes, a little escaping included.
size_t quotedRoom(size_t size) { return size + size / 4 + 2; }

}  // namespace

std::string QuoteJS(std::string_view text) {
    std::string out;
    out.reserve(quotedRoom(text.size()));
    appendQuotedJS(out, text);
    return out;
}

std::string AsciiJSON(std::string_view json) {
    std::string out;
    out.reserve(json.size() + json.size() / 2);
    for (size_t i = 0; i < json.size();) {
        // ASCII bytes, quotes and backslashes included, are copied untouched, so the input must
        // already be valid JSON.
        size_t run = i;
        while (run < json.size() && static_cast<unsigned char>(json[run]) < 0x80) ++run;
        if (run > i) {
            out.append(json.data() + i, run - i);
            i = run;
            continue;
        }
        const std::uint32_t cp = decodeOne(json, i);
        appendEscaped(out, cp);
    }
    return out;
}

std::string BindScript(std::string_view name) {
    return "window.__webview__&&window.__webview__.bind(" + QuoteJS(name) + ");";
}

std::string UnbindScript(std::string_view name) {
    return "window.__webview__&&window.__webview__.unbind(" + QuoteJS(name) + ");";
}

std::string AnswerScript(std::string_view id, int status, std::string_view resultJSON) {
    static constexpr std::string_view kCall = "window.__webview__&&window.__webview__.answer(";
    std::string out;
    // The 16 covers two commas, the closing ");" and a status of up to 11 characters, such as
    // -2147483648.
    out.reserve(kCall.size() + quotedRoom(id.size()) + quotedRoom(resultJSON.size()) + 16);
    out += kCall;
    appendQuotedJS(out, id);
    out += ',';
    out += std::to_string(status);
    out += ',';
    appendQuotedJS(out, resultJSON);
    out += ");";
    return out;
}

}  // namespace webview
