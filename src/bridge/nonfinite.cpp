#include "bridge/nonfinite.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "util/unicode.h"

namespace bridge {

namespace {

bool numberChar(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}
bool wordChar(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

bool nonFiniteWord(std::string_view word) {
    const std::string w = util::ToLower(word);
    return w == "nan" || w == "inf" || w == "infinity";
}

// Where the token's leading digit stands: 1 for 1..9.99, 2 for 10..99, 0
// for 0.1..0.99, -1 for 0.01..; the exponent counted in. Only its sign
// matters below.
long decimalOrder(std::string_view token) {
    size_t i = token.empty() || token.front() != '-' ? 0 : 1;
    long order = 0;
    bool seenDigit = false;
    for (; i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])); ++i) {
        if (token[i] != '0') seenDigit = true;
        if (seenDigit) ++order;
    }
    if (i < token.size() && token[i] == '.') {
        for (++i; i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])); ++i) {
            if (seenDigit) continue;
            if (token[i] != '0') seenDigit = true;
            else --order;
        }
    }
    if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        long exponent = 0;
        const auto res = std::from_chars(token.data() + i + 1 + (i + 1 < token.size() && token[i + 1] == '+'),
                                         token.data() + token.size(), exponent);
        if (res.ec == std::errc::result_out_of_range) exponent = token[i + 1] == '-' ? -1000000 : 1000000;
        order += exponent;
    }
    return order;
}

// A number token too large for a double: out of range and not because it
// is too close to zero (1e-999 reads as 0 for the parser).
bool overflows(std::string_view token) {
    double v = 0;
    const auto res = std::from_chars(token.data(), token.data() + token.size(), v);
    return res.ec == std::errc::result_out_of_range && decimalOrder(token) > 0;
}

}  // namespace

bool HasNonFiniteNumber(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '"') {
            for (++i; i < s.size() && s[i] != '"'; ++i) {
                if (s[i] == '\\') ++i;
            }
            ++i;
        } else if (c == '-' && i + 1 < s.size() && wordChar(s[i + 1])) {
            ++i;  // "-Infinity": the word follows
        } else if (numberChar(c)) {
            const size_t start = i;
            while (i < s.size() && numberChar(s[i])) ++i;
            std::string_view token = s.substr(start, i - start);
            if (!token.empty() && token.front() == '+') token.remove_prefix(1);
            if (overflows(token)) return true;
        } else if (wordChar(c)) {
            const size_t start = i;
            while (i < s.size() && wordChar(s[i])) ++i;
            if (nonFiniteWord(s.substr(start, i - start))) return true;
        } else {
            ++i;
        }
    }
    return false;
}

}  // namespace bridge
