#pragma once
// Unicode helpers over UTF-8 text: trimming by the White_Space property and
// simple (one code point to one code point) case mapping.
#include <string>
#include <string_view>

namespace util {

// Removes leading and trailing code points that have the Unicode White_Space
// property. Invalid UTF-8 bytes are never trimmed.
std::string TrimSpace(std::string_view s);

// Simple lower/upper case mapping of every code point; invalid bytes are kept.
std::string ToLower(std::string_view s);
std::string ToUpper(std::string_view s);

// Trims ASCII blanks (space, tab, CR, LF, VT, FF) only.
std::string TrimASCII(std::string_view s);

// Number of code points; an invalid byte counts as one.
size_t CodePointCount(std::string_view s);

// Decodes one code point at s[i]; advances i. Invalid bytes decode to U+FFFD
// and advance by one.
char32_t DecodeUTF8(std::string_view s, size_t& i);
void AppendUTF8(std::string& out, char32_t cp);

}  // namespace util
