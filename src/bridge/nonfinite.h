#pragma once
// Numbers that JSON cannot hold: a page or a caller that sends 1e999,
// -1e999, NaN or Infinity gets the error form instead of a parser's text.
#include <string_view>

namespace bridge {

// True when the text holds, outside its strings, a number too large for a
// double (the parser refuses it as an overflow) or a NaN or Infinity word,
// in any case ("NaN", "-Infinity", "inf"). Meant for text the JSON parser
// has refused; valid JSON never has one.
bool HasNonFiniteNumber(std::string_view json);

}  // namespace bridge
