#pragma once
// Currencies for prices: which codes the currency setting may hold, and the
// default one for a display locale. Prices carry no currency of their own;
// every amount is in the one the setting names.
#include <string>
#include <string_view>
#include <vector>

namespace model {

// What an ISO 4217 code stands for.
enum class CurrencyKind {
    kMoney,  // a currency people pay with (USD, EUR, XOF...)
    kFund,   // a fund or unit of account of one country (BOV, CHE, CLF, USN...)
    kOther,  // precious metals, bond units, SDR, the testing and no-currency codes
};

struct Currency {
    std::string_view code;  // three upper-case letters
    int minorUnits;         // decimals of the minor unit; -1 where the list has none
    CurrencyKind kind;
};

// The entry of an active ISO 4217 code (exact, upper case), or nullptr.
const Currency* FindCurrency(std::string_view code);

// True for an active ISO 4217 code of a currency people pay with
// (CurrencyKind::kMoney): what the currency setting accepts. Exact match:
// "eur" and " EUR" are refused.
bool IsCurrencyCode(std::string_view code);

// The codes IsCurrencyCode accepts, sorted: what a currency choice offers.
std::vector<std::string_view> MoneyCodes();

// The currency used when a locale names no region, or one the table lacks.
inline constexpr std::string_view kFallbackCurrency = "EUR";

// The ISO 3166-1 alpha-2 region of a locale name, upper-cased: "de_DE",
// "de_DE.UTF-8", "sr_RS@latin", "zh_Hans_CN", "en-US" and "pt-br" give "DE",
// "DE", "RS", "CN", "US" and "BR". "" when the locale names none ("C",
// "POSIX", "fr", "es-419" with its numeric area).
std::string RegionOfLocale(std::string_view locale);

// The currency of an ISO 3166-1 alpha-2 region (upper case), or "" for a
// region not in the table.
std::string_view CurrencyOfRegion(std::string_view region);

// The default of the currency setting for a display locale: its region's
// currency, or kFallbackCurrency.
std::string_view DefaultCurrencyForLocale(std::string_view locale);

}  // namespace model
