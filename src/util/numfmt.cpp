#include "util/numfmt.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace util {

namespace {

// Shortest round-trip decimal digits of |v| (no leading zeros) and the
// decimal exponent of the first digit: v = 0.d1d2... * 10^(exp+1).
struct Digits {
    std::string digits;
    int exp = 0;
};

Digits shortestDigits(double v) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    std::string text(buf, res.ptr);
    const size_t e = text.find('e');
    Digits d;
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.') d.digits += text[i];
    }
    d.exp = std::atoi(text.c_str() + e + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string plain(const Digits& d) {
    std::string out;
    const int n = static_cast<int>(d.digits.size());
    if (d.exp < 0) {
        out = "0.";
        out.append(static_cast<size_t>(-d.exp - 1), '0');
        out += d.digits;
    } else if (d.exp + 1 >= n) {
        out = d.digits;
        out.append(static_cast<size_t>(d.exp + 1 - n), '0');
    } else {
        out = d.digits.substr(0, static_cast<size_t>(d.exp + 1)) + "." + d.digits.substr(static_cast<size_t>(d.exp + 1));
    }
    return out;
}

std::string exponent(const Digits& d, int minExpDigits) {
    std::string out = d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    out += 'e';
    out += d.exp < 0 ? '-' : '+';
    std::string ed = std::to_string(std::abs(d.exp));
    while (static_cast<int>(ed.size()) < minExpDigits) ed.insert(0, "0");
    return out + ed;
}

}  // namespace

std::string FormatFloat(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
    const std::string sign = std::signbit(v) ? "-" : "";
    if (v == 0) return sign + "0";
    const Digits d = shortestDigits(v);
    if (d.exp < -4 || d.exp > 5) return sign + exponent(d, 2);
    return sign + plain(d);
}

std::string FormatJSONNumber(double v) {
    if (!std::isfinite(v)) return "null";
    const std::string sign = std::signbit(v) && v != 0 ? "-" : "";
    if (v == 0) return "0";
    const double a = std::fabs(v);
    const Digits d = shortestDigits(v);
    if (a < 1e-6 || a >= 1e21) return sign + exponent(d, 1);
    return sign + plain(d);
}

std::string FormatPlainShortest(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    return (std::signbit(v) ? "-" : "") + plain(shortestDigits(v));
}

}  // namespace util
