#include "model/coerce.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "util/numfmt.h"
#include "util/unicode.h"

namespace model {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest run of ASCII digits at text[i].
size_t digitRun(std::string_view text, size_t i) {
    size_t n = 0;
    while (i + n < text.size() && isDigit(text[i + n])) ++n;
    return n;
}

}  // namespace

const util::Json& entry(const util::Json& dict, std::string_view key) {
    static const util::Json absent;
    if (!dict.is_object()) return absent;
    const auto it = dict.find(key);
    return it == dict.end() ? absent : *it;
}

std::optional<double> ParseDecimalFloat(std::string_view text) {
    // Validate the grammar first: std::from_chars would also take "inf",
    // "nan" and friends, which are not decimal numbers.
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const size_t start = i;
    const size_t intDigits = digitRun(text, i);
    i += intDigits;
    size_t fracDigits = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fracDigits = digitRun(text, i);
        i += fracDigits;
    }
    if (intDigits + fracDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const size_t expDigits = digitRun(text, i);
        if (expDigits == 0) return std::nullopt;
        i += expDigits;
    }
    if (i != text.size()) return std::nullopt;
    double v = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return (!text.empty() && text[0] == '-') ? -v : v;
}

std::optional<int64_t> ParseDecimalInt(std::string_view text) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) ++i;
    if (i == text.size() || digitRun(text, i) != text.size() - i) return std::nullopt;
    // Parse with the sign attached so INT64_MIN is representable.
    std::string buf;
    if (negative) buf.push_back('-');
    buf.append(text.substr(i));
    int64_t v = 0;
    const auto [ptr, ec] = std::from_chars(buf.data(), buf.data() + buf.size(), v, 10);
    if (ec != std::errc() || ptr != buf.data() + buf.size()) return std::nullopt;
    return v;
}

std::string toString(const util::Json& value) {
    if (value.is_string()) return value.get_ref<const std::string&>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number_float()) return util::FormatFloat(value.get<double>());
    return {};
}

std::string strVal(const util::Json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return value.get_ref<const std::string&>();
    return util::TrimSpace(toString(value));
}

double floatVal(const util::Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
        return ParseDecimalFloat(util::TrimSpace(value.get_ref<const std::string&>())).value_or(0.0);
    }
    return 0;
}

int64_t intVal(const util::Json& value, int64_t fallback) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            const auto u = value.get<uint64_t>();
            return u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? fallback
                                                                                   : static_cast<int64_t>(u);
        }
        return value.get<int64_t>();
    }
    if (value.is_number_float()) {
        const double f = std::trunc(value.get<double>());
        if (std::isnan(f)) return fallback;
        // Converting an out-of-range double is undefined; saturate instead.
        if (f >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
        if (f < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(f);
    }
    if (value.is_string()) {
        return ParseDecimalInt(util::TrimSpace(value.get_ref<const std::string&>())).value_or(fallback);
    }
    return fallback;
}

bool boolVal(const util::Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_float()) return value.get<double>() != 0;
    if (value.is_string()) return util::ToLower(util::TrimSpace(value.get_ref<const std::string&>())) == "true";
    return false;
}

}  // namespace model
