#include "util/unicode.h"

#include <unicode/uchar.h>

namespace util {

namespace {

// Decodes one well-formed UTF-8 sequence at s[i]. Returns the number of bytes
// used, or 0 when the bytes there are not well-formed.
size_t decodeValid(std::string_view s, size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool isSpace(char32_t cp) { return u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_WHITE_SPACE); }

template <typename Map>
std::string mapCase(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        char32_t cp;
        const size_t n = decodeValid(s, i, cp);
        if (n == 0) {
            out.push_back(s[i++]);
            continue;
        }
        AppendUTF8(out, static_cast<char32_t>(map(static_cast<UChar32>(cp))));
        i += n;
    }
    return out;
}

}  // namespace

char32_t DecodeUTF8(std::string_view s, size_t& i) {
    char32_t cp;
    const size_t n = decodeValid(s, i, cp);
    if (n == 0) {
        ++i;
        return 0xFFFD;
    }
    i += n;
    return cp;
}

void AppendUTF8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string TrimSpace(std::string_view s) {
    size_t begin = 0;
    while (begin < s.size()) {
        char32_t cp;
        const size_t n = decodeValid(s, begin, cp);
        if (n == 0 || !isSpace(cp)) break;
        begin += n;
    }
    // Walk forward remembering the end of the last non-space code point, so
    // multi-byte sequences are never split.
    size_t end = begin;
    size_t i = begin;
    while (i < s.size()) {
        char32_t cp;
        size_t n = decodeValid(s, i, cp);
        if (n == 0) {
            n = 1;
            end = i + 1;
        } else if (!isSpace(cp)) {
            end = i + n;
        }
        i += n;
    }
    return std::string(s.substr(begin, end - begin));
}

std::string ToLower(std::string_view s) { return mapCase(s, u_tolower); }
std::string ToUpper(std::string_view s) { return mapCase(s, u_toupper); }

std::string TrimASCII(std::string_view s) {
    const char* blanks = " \t\r\n\v\f";
    const size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(blanks);
    return std::string(s.substr(b, e - b + 1));
}

size_t CodePointCount(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++count) DecodeUTF8(s, i);
    return count;
}

}  // namespace util
