#pragma once
// Text forms of 64-bit floats used across the program.
#include <string>

namespace util {

// Shortest text that reads back to the same double; plain notation when the
// decimal exponent is between -4 and 5, otherwise exponent notation with a
// sign and at least two digits (1e+06, 1.5e-05). NaN is "NaN", infinities
// "+Inf" and "-Inf".
std::string FormatFloat(double v);

// The number as JSON carries it: shortest round-trip digits, plain notation
// for magnitudes from 1e-6 up to (not including) 1e21, exponent notation
// otherwise with at least one exponent digit (1e-7, 1e+21). Not defined for
// NaN or infinities (they come out as "null").
std::string FormatJSONNumber(double v);

// Plain decimal notation with the fewest digits that read back to the same
// double, never an exponent (4 -> "4", 4.5 -> "4.5", 1e2 -> "100").
std::string FormatPlainShortest(double v);

}  // namespace util
