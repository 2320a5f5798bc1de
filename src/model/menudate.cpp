#include "model/menudate.h"

#include <ctime>

#include "util/unicode.h"

namespace model {

namespace {

// Reads exactly `width` ASCII digits at text[pos].
std::optional<int> fixedDigits(std::string_view text, size_t pos, size_t width) {
    if (pos + width > text.size()) return std::nullopt;
    int v = 0;
    for (size_t i = pos; i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

std::string pad(int v, int width) {
    std::string s = std::to_string(v < 0 ? -v : v);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), '0');
    return v < 0 ? "-" + s : s;
}

}  // namespace

Date Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Date{std::chrono::year{local.tm_year + 1900}, std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

std::optional<Date> ParseDateAs(std::string_view text, DateLayout layout) {
    if (text.size() != 10) return std::nullopt;
    std::optional<int> y, m, d;
    if (layout == DateLayout::YearMonthDay) {
        if (text[4] != '-' || text[7] != '-') return std::nullopt;
        y = fixedDigits(text, 0, 4), m = fixedDigits(text, 5, 2), d = fixedDigits(text, 8, 2);
    } else {
        if (text[2] != '/' || text[5] != '/') return std::nullopt;
        y = fixedDigits(text, 6, 4);
        const auto first = fixedDigits(text, 0, 2), second = fixedDigits(text, 3, 2);
        if (layout == DateLayout::DayMonthYear) {
            d = first, m = second;
        } else {
            m = first, d = second;
        }
    }
    if (!y || !m || !d) return std::nullopt;
    const Date date{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*m)},
                    std::chrono::day{static_cast<unsigned>(*d)}};
    if (!date.ok()) return std::nullopt;
    return date;
}

std::optional<Date> ParseDateFirst(std::string_view text, std::initializer_list<DateLayout> layouts) {
    const std::string trimmed = util::TrimSpace(text);
    for (DateLayout layout : layouts) {
        if (auto d = ParseDateAs(trimmed, layout)) return d;
    }
    return std::nullopt;
}

Date parseMenuDate(std::string_view text) {
    return ParseDateFirst(text, {DateLayout::YearMonthDay, DateLayout::DayMonthYear, DateLayout::MonthDayYear})
        .value_or(Today());
}

std::string FormatDateISO(Date d) {
    return pad(static_cast<int>(d.year()), 4) + "-" + pad(static_cast<int>(static_cast<unsigned>(d.month())), 2) +
           "-" + pad(static_cast<int>(static_cast<unsigned>(d.day())), 2);
}

std::string FormatDateDMY(Date d) {
    return pad(static_cast<int>(static_cast<unsigned>(d.day())), 2) + "/" +
           pad(static_cast<int>(static_cast<unsigned>(d.month())), 2) + "/" + pad(static_cast<int>(d.year()), 4);
}

}  // namespace model
