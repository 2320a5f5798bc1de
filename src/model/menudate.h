#pragma once
// The calendar date of a menu and its text forms.
#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace model {

using Date = std::chrono::year_month_day;

// The current local date.
Date Today();

// Text layouts a menu date is read in. Each needs a four-digit year, exactly
// two digits for day and month, and a day that exists in that month.
enum class DateLayout {
    YearMonthDay,  // YYYY-MM-DD
    DayMonthYear,  // DD/MM/YYYY
    MonthDayYear,  // MM/DD/YYYY
};

// Reads the whole (already trimmed) text in one layout.
std::optional<Date> ParseDateAs(std::string_view text, DateLayout layout);

// Trims the text and tries the layouts in the order given; the first that
// matches wins.
std::optional<Date> ParseDateFirst(std::string_view text, std::initializer_list<DateLayout> layouts);

// Dictionary input: YYYY-MM-DD, then DD/MM/YYYY, then MM/DD/YYYY; today when
// none matches.
Date parseMenuDate(std::string_view text);

std::string FormatDateISO(Date d);  // YYYY-MM-DD
std::string FormatDateDMY(Date d);  // DD/MM/YYYY

}  // namespace model
