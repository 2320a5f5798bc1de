#include "model/currency.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace model {

namespace {

constexpr CurrencyKind kMoney = CurrencyKind::kMoney;
constexpr CurrencyKind kFund = CurrencyKind::kFund;
constexpr CurrencyKind kOther = CurrencyKind::kOther;

// The active codes of ISO 4217 list one ("current currency & funds code
// list", published by SIX, the standard's maintenance agency), with each
// code's minor unit, as that list gives them.
// Read against the list as Debian's iso-codes 4.15 carries it, then brought
// up to the amendments since: HRK withdrawn (Croatia took the euro in 2023),
// ZWG added (Zimbabwe, 2024), XCG added (Curaçao and Sint Maarten, 2025).
// Codes replaced lately (ANG by XCG, SLL by SLE, ZWL by ZWG, BGN by the
// euro) are kept, so a setting that holds one stays valid. Sorted by code.
constexpr Currency kCurrencies[] = {
    {"AED", 2, kMoney}, {"AFN", 2, kMoney}, {"ALL", 2, kMoney}, {"AMD", 2, kMoney}, {"ANG", 2, kMoney},
    {"AOA", 2, kMoney}, {"ARS", 2, kMoney}, {"AUD", 2, kMoney}, {"AWG", 2, kMoney}, {"AZN", 2, kMoney},
    {"BAM", 2, kMoney}, {"BBD", 2, kMoney}, {"BDT", 2, kMoney}, {"BGN", 2, kMoney}, {"BHD", 3, kMoney},
    {"BIF", 0, kMoney}, {"BMD", 2, kMoney}, {"BND", 2, kMoney}, {"BOB", 2, kMoney}, {"BOV", 2, kFund},
    {"BRL", 2, kMoney}, {"BSD", 2, kMoney}, {"BTN", 2, kMoney}, {"BWP", 2, kMoney}, {"BYN", 2, kMoney},
    {"BZD", 2, kMoney}, {"CAD", 2, kMoney}, {"CDF", 2, kMoney}, {"CHE", 2, kFund}, {"CHF", 2, kMoney},
    {"CHW", 2, kFund}, {"CLF", 4, kFund}, {"CLP", 0, kMoney}, {"CNY", 2, kMoney}, {"COP", 2, kMoney},
    {"COU", 2, kFund}, {"CRC", 2, kMoney}, {"CUC", 2, kMoney}, {"CUP", 2, kMoney}, {"CVE", 2, kMoney},
    {"CZK", 2, kMoney}, {"DJF", 0, kMoney}, {"DKK", 2, kMoney}, {"DOP", 2, kMoney}, {"DZD", 2, kMoney},
    {"EGP", 2, kMoney}, {"ERN", 2, kMoney}, {"ETB", 2, kMoney}, {"EUR", 2, kMoney}, {"FJD", 2, kMoney},
    {"FKP", 2, kMoney}, {"GBP", 2, kMoney}, {"GEL", 2, kMoney}, {"GHS", 2, kMoney}, {"GIP", 2, kMoney},
    {"GMD", 2, kMoney}, {"GNF", 0, kMoney}, {"GTQ", 2, kMoney}, {"GYD", 2, kMoney}, {"HKD", 2, kMoney},
    {"HNL", 2, kMoney}, {"HTG", 2, kMoney}, {"HUF", 2, kMoney}, {"IDR", 2, kMoney}, {"ILS", 2, kMoney},
    {"INR", 2, kMoney}, {"IQD", 3, kMoney}, {"IRR", 2, kMoney}, {"ISK", 0, kMoney}, {"JMD", 2, kMoney},
    {"JOD", 3, kMoney}, {"JPY", 0, kMoney}, {"KES", 2, kMoney}, {"KGS", 2, kMoney}, {"KHR", 2, kMoney},
    {"KMF", 0, kMoney}, {"KPW", 2, kMoney}, {"KRW", 0, kMoney}, {"KWD", 3, kMoney}, {"KYD", 2, kMoney},
    {"KZT", 2, kMoney}, {"LAK", 2, kMoney}, {"LBP", 2, kMoney}, {"LKR", 2, kMoney}, {"LRD", 2, kMoney},
    {"LSL", 2, kMoney}, {"LYD", 3, kMoney}, {"MAD", 2, kMoney}, {"MDL", 2, kMoney}, {"MGA", 2, kMoney},
    {"MKD", 2, kMoney}, {"MMK", 2, kMoney}, {"MNT", 2, kMoney}, {"MOP", 2, kMoney}, {"MRU", 2, kMoney},
    {"MUR", 2, kMoney}, {"MVR", 2, kMoney}, {"MWK", 2, kMoney}, {"MXN", 2, kMoney}, {"MXV", 2, kFund},
    {"MYR", 2, kMoney}, {"MZN", 2, kMoney}, {"NAD", 2, kMoney}, {"NGN", 2, kMoney}, {"NIO", 2, kMoney},
    {"NOK", 2, kMoney}, {"NPR", 2, kMoney}, {"NZD", 2, kMoney}, {"OMR", 3, kMoney}, {"PAB", 2, kMoney},
    {"PEN", 2, kMoney}, {"PGK", 2, kMoney}, {"PHP", 2, kMoney}, {"PKR", 2, kMoney}, {"PLN", 2, kMoney},
    {"PYG", 0, kMoney}, {"QAR", 2, kMoney}, {"RON", 2, kMoney}, {"RSD", 2, kMoney}, {"RUB", 2, kMoney},
    {"RWF", 0, kMoney}, {"SAR", 2, kMoney}, {"SBD", 2, kMoney}, {"SCR", 2, kMoney}, {"SDG", 2, kMoney},
    {"SEK", 2, kMoney}, {"SGD", 2, kMoney}, {"SHP", 2, kMoney}, {"SLE", 2, kMoney}, {"SLL", 2, kMoney},
    {"SOS", 2, kMoney}, {"SRD", 2, kMoney}, {"SSP", 2, kMoney}, {"STN", 2, kMoney}, {"SVC", 2, kMoney},
    {"SYP", 2, kMoney}, {"SZL", 2, kMoney}, {"THB", 2, kMoney}, {"TJS", 2, kMoney}, {"TMT", 2, kMoney},
    {"TND", 3, kMoney}, {"TOP", 2, kMoney}, {"TRY", 2, kMoney}, {"TTD", 2, kMoney}, {"TWD", 2, kMoney},
    {"TZS", 2, kMoney}, {"UAH", 2, kMoney}, {"UGX", 0, kMoney}, {"USD", 2, kMoney}, {"USN", 2, kFund},
    {"UYI", 0, kFund}, {"UYU", 2, kMoney}, {"UYW", 4, kFund}, {"UZS", 2, kMoney}, {"VED", 2, kMoney},
    {"VES", 2, kMoney}, {"VND", 0, kMoney}, {"VUV", 0, kMoney}, {"WST", 2, kMoney}, {"XAF", 0, kMoney},
    {"XAG", -1, kOther}, {"XAU", -1, kOther}, {"XBA", -1, kOther}, {"XBB", -1, kOther}, {"XBC", -1, kOther},
    {"XBD", -1, kOther}, {"XCD", 2, kMoney}, {"XCG", 2, kMoney}, {"XDR", -1, kOther}, {"XOF", 0, kMoney},
    {"XPD", -1, kOther}, {"XPF", 0, kMoney}, {"XPT", -1, kOther}, {"XSU", -1, kOther}, {"XTS", -1, kOther},
    {"XUA", -1, kOther}, {"XXX", -1, kOther}, {"YER", 2, kMoney}, {"ZAR", 2, kMoney}, {"ZMW", 2, kMoney},
    {"ZWG", 2, kMoney}, {"ZWL", 2, kMoney},
};

// The currency of each ISO 3166-1 alpha-2 region, from the entities of ISO
// 4217 list one. Where the list names more than one currency for an entity
// (BT, CU, HT, LS, NA, PA, SV, and those in a changeover), the region's own
// one, the newer one in a changeover, and for El Salvador the US dollar,
// which its prices are given in since 2001. The list
// gives no universal currency for AQ (Antarctica), GS (South Georgia) and PS
// (Palestine), so those fall back. Bulgaria and Croatia use the euro (2026,
// 2023). Sorted by region.
constexpr std::pair<std::string_view, std::string_view> kRegionCurrencies[] = {
    {"AD", "EUR"}, {"AE", "AED"}, {"AF", "AFN"}, {"AG", "XCD"}, {"AI", "XCD"}, {"AL", "ALL"}, {"AM", "AMD"},
    {"AO", "AOA"}, {"AR", "ARS"}, {"AS", "USD"}, {"AT", "EUR"}, {"AU", "AUD"}, {"AW", "AWG"}, {"AX", "EUR"},
    {"AZ", "AZN"}, {"BA", "BAM"}, {"BB", "BBD"}, {"BD", "BDT"}, {"BE", "EUR"}, {"BF", "XOF"}, {"BG", "EUR"},
    {"BH", "BHD"}, {"BI", "BIF"}, {"BJ", "XOF"}, {"BL", "EUR"}, {"BM", "BMD"}, {"BN", "BND"}, {"BO", "BOB"},
    {"BQ", "USD"}, {"BR", "BRL"}, {"BS", "BSD"}, {"BT", "BTN"}, {"BV", "NOK"}, {"BW", "BWP"}, {"BY", "BYN"},
    {"BZ", "BZD"}, {"CA", "CAD"}, {"CC", "AUD"}, {"CD", "CDF"}, {"CF", "XAF"}, {"CG", "XAF"}, {"CH", "CHF"},
    {"CI", "XOF"}, {"CK", "NZD"}, {"CL", "CLP"}, {"CM", "XAF"}, {"CN", "CNY"}, {"CO", "COP"}, {"CR", "CRC"},
    {"CU", "CUP"}, {"CV", "CVE"}, {"CW", "XCG"}, {"CX", "AUD"}, {"CY", "EUR"}, {"CZ", "CZK"}, {"DE", "EUR"},
    {"DJ", "DJF"}, {"DK", "DKK"}, {"DM", "XCD"}, {"DO", "DOP"}, {"DZ", "DZD"}, {"EC", "USD"}, {"EE", "EUR"},
    {"EG", "EGP"}, {"EH", "MAD"}, {"ER", "ERN"}, {"ES", "EUR"}, {"ET", "ETB"}, {"FI", "EUR"}, {"FJ", "FJD"},
    {"FK", "FKP"}, {"FM", "USD"}, {"FO", "DKK"}, {"FR", "EUR"}, {"GA", "XAF"}, {"GB", "GBP"}, {"GD", "XCD"},
    {"GE", "GEL"}, {"GF", "EUR"}, {"GG", "GBP"}, {"GH", "GHS"}, {"GI", "GIP"}, {"GL", "DKK"}, {"GM", "GMD"},
    {"GN", "GNF"}, {"GP", "EUR"}, {"GQ", "XAF"}, {"GR", "EUR"}, {"GT", "GTQ"}, {"GU", "USD"}, {"GW", "XOF"},
    {"GY", "GYD"}, {"HK", "HKD"}, {"HM", "AUD"}, {"HN", "HNL"}, {"HR", "EUR"}, {"HT", "HTG"}, {"HU", "HUF"},
    {"ID", "IDR"}, {"IE", "EUR"}, {"IL", "ILS"}, {"IM", "GBP"}, {"IN", "INR"}, {"IO", "USD"}, {"IQ", "IQD"},
    {"IR", "IRR"}, {"IS", "ISK"}, {"IT", "EUR"}, {"JE", "GBP"}, {"JM", "JMD"}, {"JO", "JOD"}, {"JP", "JPY"},
    {"KE", "KES"}, {"KG", "KGS"}, {"KH", "KHR"}, {"KI", "AUD"}, {"KM", "KMF"}, {"KN", "XCD"}, {"KP", "KPW"},
    {"KR", "KRW"}, {"KW", "KWD"}, {"KY", "KYD"}, {"KZ", "KZT"}, {"LA", "LAK"}, {"LB", "LBP"}, {"LC", "XCD"},
    {"LI", "CHF"}, {"LK", "LKR"}, {"LR", "LRD"}, {"LS", "LSL"}, {"LT", "EUR"}, {"LU", "EUR"}, {"LV", "EUR"},
    {"LY", "LYD"}, {"MA", "MAD"}, {"MC", "EUR"}, {"MD", "MDL"}, {"ME", "EUR"}, {"MF", "EUR"}, {"MG", "MGA"},
    {"MH", "USD"}, {"MK", "MKD"}, {"ML", "XOF"}, {"MM", "MMK"}, {"MN", "MNT"}, {"MO", "MOP"}, {"MP", "USD"},
    {"MQ", "EUR"}, {"MR", "MRU"}, {"MS", "XCD"}, {"MT", "EUR"}, {"MU", "MUR"}, {"MV", "MVR"}, {"MW", "MWK"},
    {"MX", "MXN"}, {"MY", "MYR"}, {"MZ", "MZN"}, {"NA", "NAD"}, {"NC", "XPF"}, {"NE", "XOF"}, {"NF", "AUD"},
    {"NG", "NGN"}, {"NI", "NIO"}, {"NL", "EUR"}, {"NO", "NOK"}, {"NP", "NPR"}, {"NR", "AUD"}, {"NU", "NZD"},
    {"NZ", "NZD"}, {"OM", "OMR"}, {"PA", "PAB"}, {"PE", "PEN"}, {"PF", "XPF"}, {"PG", "PGK"}, {"PH", "PHP"},
    {"PK", "PKR"}, {"PL", "PLN"}, {"PM", "EUR"}, {"PN", "NZD"}, {"PR", "USD"}, {"PT", "EUR"}, {"PW", "USD"},
    {"PY", "PYG"}, {"QA", "QAR"}, {"RE", "EUR"}, {"RO", "RON"}, {"RS", "RSD"}, {"RU", "RUB"}, {"RW", "RWF"},
    {"SA", "SAR"}, {"SB", "SBD"}, {"SC", "SCR"}, {"SD", "SDG"}, {"SE", "SEK"}, {"SG", "SGD"}, {"SH", "SHP"},
    {"SI", "EUR"}, {"SJ", "NOK"}, {"SK", "EUR"}, {"SL", "SLE"}, {"SM", "EUR"}, {"SN", "XOF"}, {"SO", "SOS"},
    {"SR", "SRD"}, {"SS", "SSP"}, {"ST", "STN"}, {"SV", "USD"}, {"SX", "XCG"}, {"SY", "SYP"}, {"SZ", "SZL"},
    {"TC", "USD"}, {"TD", "XAF"}, {"TF", "EUR"}, {"TG", "XOF"}, {"TH", "THB"}, {"TJ", "TJS"}, {"TK", "NZD"},
    {"TL", "USD"}, {"TM", "TMT"}, {"TN", "TND"}, {"TO", "TOP"}, {"TR", "TRY"}, {"TT", "TTD"}, {"TV", "AUD"},
    {"TW", "TWD"}, {"TZ", "TZS"}, {"UA", "UAH"}, {"UG", "UGX"}, {"UM", "USD"}, {"US", "USD"}, {"UY", "UYU"},
    {"UZ", "UZS"}, {"VA", "EUR"}, {"VC", "XCD"}, {"VE", "VES"}, {"VG", "USD"}, {"VI", "USD"}, {"VN", "VND"},
    {"VU", "VUV"}, {"WF", "XPF"}, {"WS", "WST"}, {"YE", "YER"}, {"YT", "EUR"}, {"ZA", "ZAR"}, {"ZM", "ZMW"},
    {"ZW", "ZWG"},
};

constexpr bool byCode(const Currency& a, const Currency& b) { return a.code < b.code; }
constexpr bool byRegion(const std::pair<std::string_view, std::string_view>& a,
                        const std::pair<std::string_view, std::string_view>& b) {
    return a.first < b.first;
}
static_assert(std::is_sorted(std::begin(kCurrencies), std::end(kCurrencies), byCode));
static_assert(std::is_sorted(std::begin(kRegionCurrencies), std::end(kRegionCurrencies), byRegion));

// ASCII letters only, whatever the C locale says.
bool isAsciiAlpha(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

}  // namespace

std::vector<std::string_view> MoneyCodes() {
    std::vector<std::string_view> codes;
    for (const Currency& c : kCurrencies) {
        if (c.kind == kMoney) codes.push_back(c.code);
    }
    return codes;
}

const Currency* FindCurrency(std::string_view code) {
    const Currency key{code, 0, kMoney};
    const auto it = std::lower_bound(std::begin(kCurrencies), std::end(kCurrencies), key, byCode);
    return it != std::end(kCurrencies) && it->code == code ? &*it : nullptr;
}

bool IsCurrencyCode(std::string_view code) {
    const Currency* c = FindCurrency(code);
    return c != nullptr && c->kind == kMoney;
}

std::string RegionOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier] (POSIX) or a BCP 47 tag.
    locale = locale.substr(0, locale.find_first_of(".@"));
    size_t start = locale.find_first_of("_-");
    while (start != std::string_view::npos) {
        const size_t end = locale.find_first_of("_-", start + 1);
        const std::string_view part = locale.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
        if (part.size() == 2 && isAsciiAlpha(part)) {
            std::string region(part);
            for (char& c : region) {
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            }
            return region;
        }
        // A script (four letters) may stand before the region; anything else
        // (a numeric area, a variant) ends the search.
        if (!(part.size() == 4 && isAsciiAlpha(part))) break;
        start = end;
    }
    return "";
}

std::string_view CurrencyOfRegion(std::string_view region) {
    const std::pair<std::string_view, std::string_view> key{region, {}};
    const auto it = std::lower_bound(std::begin(kRegionCurrencies), std::end(kRegionCurrencies), key, byRegion);
    return it != std::end(kRegionCurrencies) && it->first == region ? it->second : std::string_view();
}

std::string_view DefaultCurrencyForLocale(std::string_view locale) {
    const std::string_view currency = CurrencyOfRegion(RegionOfLocale(locale));
    return currency.empty() ? kFallbackCurrency : currency;
}

}  // namespace model
