#pragma once
// Coercion of loosely typed dictionary entries (page input) into typed
// fields. A value is one entry of a dictionary: null stands for "absent" (no
// such key, or a JSON null). Values that come from the page are never
// integers: every number in page input is a 64-bit float.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "util/json.h"

namespace model {

// The entry under `key` of a dictionary, exact key match; a null value when
// the dictionary is not a map or lacks the key.
const util::Json& entry(const util::Json& dict, std::string_view key);

// A string gives itself; a boolean "true"/"false"; a float its shortest
// round-trip text (util::FormatFloat). Integers, lists, maps and absent
// values give "".
std::string toString(const util::Json& value);

// Absent gives ""; a string gives itself untrimmed; anything else gives
// toString(value) trimmed.
std::string strVal(const util::Json& value);

// Absent gives 0; numbers give their value; a string is trimmed and read as
// a decimal number (0 when it is not one); anything else gives 0.
double floatVal(const util::Json& value);

// Absent gives the fallback; an integer gives itself; a 64-bit float is
// truncated toward zero (saturating at the int64 range); a string is trimmed
// and read as a base-10 integer with optional sign (the fallback when that
// fails); anything else gives the fallback.
int64_t intVal(const util::Json& value, int64_t fallback);

// Absent gives false; a boolean gives itself; a float is true when non-zero;
// a string is true exactly when, trimmed, it equals "true" ignoring case.
bool boolVal(const util::Json& value);

// Strict text readers shared with the file store. The text must be the whole
// number, already trimmed.
// Decimal notation with optional sign, fraction and exponent ("-1.5e3",
// ".5", "5."); no "inf"/"nan", no hexadecimal; out-of-range gives nullopt.
std::optional<double> ParseDecimalFloat(std::string_view text);
// Base-10 integer with optional sign, fitting in 64 bits.
std::optional<int64_t> ParseDecimalInt(std::string_view text);

}  // namespace model
