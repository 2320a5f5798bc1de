#include <array>
#include <charconv>
#include <cmath>

#include "menuexport/menuexport.h"
#include "util/unicode.h"

namespace menuexport {

namespace {

constexpr std::array<int, 10> kWidths = {12, 30, 12, 7, 13, 15, 12, 12, 16, 19};

}  // namespace

std::string lineSep() {
    std::string out = "+";
    for (const int w : kWidths) {
        out.append(static_cast<size_t>(w), '-');
        out += '+';
    }
    return out;
}

std::string formatCell(std::string_view text, int width, bool right) {
    std::string cut;
    int count = 0;
    for (size_t i = 0; i < text.size() && count < width; ++count) {
        util::AppendUTF8(cut, util::DecodeUTF8(text, i));
    }
    if (count >= width) return cut;
    const std::string fill(static_cast<size_t>(width - count), ' ');
    return right ? fill + cut : cut + fill;
}

std::string writeRow(const std::vector<std::string>& cells, const std::vector<bool>& right) {
    std::string out = "|";
    for (size_t col = 0; col < kWidths.size(); ++col) {
        const std::string_view text = col < cells.size() ? std::string_view(cells[col]) : std::string_view();
        out += formatCell(text, kWidths[col], col < right.size() && right[col]);
        out += '|';
    }
    return out;
}

std::string FormatFixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
    // The largest double written in fixed notation has 309 integer digits.
    char buf[400];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return "NaN";  // not reached for finite values and small precisions
    return std::string(buf, end);
}

}  // namespace menuexport
