#include "storage/xml/xml_plain.h"

#include <array>

#include "storage/xml/xml_stream.h"

namespace storage::xml {

namespace {

// What a byte means inside character data.
enum ByteClass : uint8_t {
    kText,     // plain ASCII text: tab, line feed, printable characters
    kLess,     // markup starts
    kAmp,      // a reference starts
    kGreater,  // fine unless it ends "]]>"
    kHigh,     // the lead byte of a multi-byte UTF-8 sequence (checked)
    kGiveUp,   // carriage return (the parser normalises line ends), other
               // control characters, DEL: left to the full parser
};

constexpr std::array<uint8_t, 256> makeTextClasses() {
    std::array<uint8_t, 256> c{};
    for (int b = 0; b < 256; ++b) {
        if (b >= 0x80) {
            c[b] = kHigh;
        } else if (b == '\t' || b == '\n' || (b >= 0x20 && b < 0x7F)) {
            c[b] = kText;
        } else {
            c[b] = kGiveUp;
        }
    }
    c['<'] = kLess;
    c['&'] = kAmp;
    c['>'] = kGreater;
    return c;
}
constexpr std::array<uint8_t, 256> kTextClass = makeTextClasses();

// Name characters of the plain subset: ASCII letters, digits, '_', '-',
// '.'; a name starts with a letter or '_'. (XML allows more; a name with a
// colon or a non-ASCII letter goes to the full parser.)
enum NameClass : uint8_t { kNotName, kNameStart, kNameRest };

constexpr std::array<uint8_t, 256> makeNameClasses() {
    std::array<uint8_t, 256> c{};
    for (int b = 'a'; b <= 'z'; ++b) c[b] = kNameStart;
    for (int b = 'A'; b <= 'Z'; ++b) c[b] = kNameStart;
    c['_'] = kNameStart;
    for (int b = '0'; b <= '9'; ++b) c[b] = kNameRest;
    c['-'] = kNameRest;
    c['.'] = kNameRest;
    return c;
}
constexpr std::array<uint8_t, 256> kNameClass = makeNameClasses();

// The declarations taken as they are; any other one goes to the full parser.
constexpr std::array<std::string_view, 3> kDeclarations = {
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
    "<?xml version=\"1.0\"?>",
};

struct Entity {
    std::string_view reference;  // after '&', with the ';'
    std::string_view text;
};
constexpr std::array<Entity, 5> kEntities = {{
    {"amp;", "&"}, {"lt;", "<"}, {"gt;", ">"}, {"quot;", "\""}, {"apos;", "'"},
}};

using Byte = unsigned char;

// Length of the UTF-8 sequence at p that encodes a character XML 1.0
// allows, or 0: no overlong forms, no surrogates, nothing above U+10FFFF,
// and not U+FFFE or U+FFFF.
size_t charLength(const Byte* p, const Byte* end) {
    const Byte c = p[0];
    const auto cont = [](Byte b) { return (b & 0xC0) == 0x80; };
    if (c < 0xC2) return 0;
    if (c < 0xE0) return end - p >= 2 && cont(p[1]) ? 2 : 0;
    if (c < 0xF0) {
        if (end - p < 3 || !cont(p[1]) || !cont(p[2])) return 0;
        if (c == 0xE0 && p[1] < 0xA0) return 0;                  // overlong
        if (c == 0xED && p[1] > 0x9F) return 0;                  // surrogate
        if (c == 0xEF && p[1] == 0xBF && p[2] >= 0xBE) return 0;  // U+FFFE, U+FFFF
        return 3;
    }
    if (c < 0xF5) {
        if (end - p < 4 || !cont(p[1]) || !cont(p[2]) || !cont(p[3])) return 0;
        if (c == 0xF0 && p[1] < 0x90) return 0;  // overlong
        if (c == 0xF4 && p[1] > 0x8F) return 0;  // above U+10FFFF
        return 4;
    }
    return 0;
}

// A name at p (moved past it), or an empty view.
inline std::string_view scanName(const Byte*& p, const Byte* end) {
    const Byte* start = p;
    if (p == end || kNameClass[*p] != kNameStart) return {};
    ++p;
    while (p != end && kNameClass[*p] != kNotName) ++p;
    return {reinterpret_cast<const char*>(start), static_cast<size_t>(p - start)};
}

// Moves past plain ASCII text (class kText), to the first byte that needs
// a closer look or to the end. (Text runs here are short: indentation and
// values. Scanning them sixteen bytes at a time measured no faster.)
inline const Byte* skipText(const Byte* p, const Byte* end) {
    while (p != end && kTextClass[*p] == kText) ++p;
    return p;
}

const Byte* skipBlanks(const Byte* p, const Byte* end) {
    while (p != end && (*p == ' ' || *p == '\n' || *p == '\t')) ++p;
    return p;
}

}  // namespace

bool ScanPlainDocument(std::string_view document, PlainEvents& events) {
    using Kind = PlainEvent::Kind;
    events.clear();
    std::vector<std::string_view>& open = events.open_;
    open.clear();
    if (document.size() > UINT32_MAX) return false;
    const Byte* const begin = reinterpret_cast<const Byte*>(document.data());
    const Byte* const end = begin + document.size();
    const Byte* p = begin;
    for (std::string_view decl : kDeclarations) {
        if (document.starts_with(decl)) {
            p += decl.size();
            break;
        }
    }
    p = skipBlanks(p, end);
    const auto text = [&events](const Byte* from, const Byte* to) {
        if (from != to) {
            events.add(Kind::Text, reinterpret_cast<const char*>(from), static_cast<size_t>(to - from));
        }
    };
    // The Start event of the innermost open element while it has no child
    // element: it becomes a Leaf if only plain text follows.
    constexpr size_t kNone = SIZE_MAX;
    size_t childless = kNone;
    // Each turn starts at a '<' and handles one tag, then the character data
    // up to the next '<'.
    for (;;) {
        if (p == end || *p != '<') return false;
        ++p;
        if (p != end && *p == '/') {
            // The end tag must repeat the open element's name, then '>'.
            ++p;
            if (open.empty()) return false;
            const std::string_view name = open.back();
            if (static_cast<size_t>(end - p) <= name.size() ||
                !SameName(name, {reinterpret_cast<const char*>(p), name.size()}) || p[name.size()] != '>') {
                return false;
            }
            p += name.size() + 1;
            open.pop_back();
            if (childless == kNone || !events.makeLeaf(childless)) events.add(Kind::End, nullptr, 0);
            childless = kNone;
        } else {
            const std::string_view name = scanName(p, end);
            if (name.empty() || p == end) return false;
            // Deeper than the parser allows: left to it to refuse.
            if (open.size() >= kMaxElementDepth) return false;
            childless = events.size();
            events.add(Kind::Start, name.data(), name.size());
            if (*p == '>') {
                ++p;
                open.push_back(name);
            } else if (*p == '/' && end - p >= 2 && p[1] == '>') {
                p += 2;
                if (!events.makeLeaf(childless)) events.add(Kind::End, nullptr, 0);
                childless = kNone;
            } else {
                return false;  // attributes, blanks in the tag, ...
            }
        }
        if (open.empty()) break;  // the root element is complete

        const Byte* run = p;
        for (;;) {
            p = skipText(p, end);
            if (p == end) return false;  // unclosed elements
            const uint8_t cls = kTextClass[*p];
            if (cls == kLess) break;
            if (cls == kGreater) {
                if (p - begin >= 2 && p[-1] == ']' && p[-2] == ']') return false;  // "]]>" is not text
                ++p;
            } else if (cls == kHigh) {
                const size_t n = charLength(p, end);
                if (n == 0) return false;
                p += n;
            } else if (cls == kAmp) {
                text(run, p);
                ++p;
                const std::string_view rest(reinterpret_cast<const char*>(p), static_cast<size_t>(end - p));
                const Entity* found = nullptr;
                for (const Entity& e : kEntities) {
                    if (rest.starts_with(e.reference)) {
                        found = &e;
                        break;
                    }
                }
                if (found == nullptr) return false;  // character references and the rest
                events.add(Kind::Text, found->text.data(), found->text.size());
                p += found->reference.size();
                run = p;
            } else {
                return false;
            }
        }
        text(run, p);
    }
    // Only blanks may follow the root element.
    return skipBlanks(p, end) == end;
}

}  // namespace storage::xml
