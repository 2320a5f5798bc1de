#pragma once
// JSON as the program reads and writes it, on top of nlohmann::json.
//
// Writing: object keys in byte order (nlohmann::json keeps them in a
// std::map), "<", ">" and "&" escaped as \u003c, \u003e, \u0026 (also U+2028
// and U+2029), invalid UTF-8 replaced by U+FFFD, floats in their shortest
// round-trip form. Reading: helpers for the program's lenient key matching.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "util/result.h"

namespace util {

using Json = nlohmann::json;

// Compact form: no blanks at all.
std::string DumpJSON(const Json& value);

// File form: two blanks per level, one member or element per line, "[]" and
// "{}" for empty containers, ": " between key and value. No final line break.
std::string DumpJSONIndented(const Json& value);

// Escapes a string as a JSON string literal, quotes included.
std::string QuoteJSON(std::string_view s);
// The same, appended to out.
void AppendQuotedJSON(std::string& out, std::string_view s);

// The deepest nesting of arrays and objects a document read here may have:
// the top-level array or object is level 1. Nothing the program reads needs
// more than a few levels; a deeper document is refused as malformed, so that
// no reader, converter or writer of its values ever recurses further.
inline constexpr size_t kMaxJSONDepth = 256;

// Parses text; numbers stay as the parser read them (integers or floats).
// Text nested deeper than kMaxJSONDepth fails like malformed text.
Result<Json> ParseJSON(std::string_view text);

// Parses text and turns every number into a 64-bit float, the way values that
// arrive from the page are always read.
Result<Json> ParseJSONFloats(std::string_view text);

// Converts every number inside value to a 64-bit float, in place.
void NumbersToFloat(Json& value);

// Looks up a key in an object: the exact key first, then the first key equal
// to it without regard to ASCII letter case. Null when absent.
const Json* FindKey(const Json& object, std::string_view key);

}  // namespace util
