#include "model/currency.h"

#include <gtest/gtest.h>

#include <string>

namespace model {
namespace {

TEST(Currency, DefaultFromTheLocalesRegion) {
    struct Case {
        const char* locale;
        const char* currency;
    } cases[] = {
        {"de_DE", "EUR"},        {"en_US", "USD"},       {"ja_JP", "JPY"},      {"hi_IN", "INR"},
        {"zh_CN", "CNY"},        {"ar_SA", "SAR"},       {"ru_RU", "RUB"},      {"pt_BR", "BRL"},
        {"fr_FR", "EUR"},        {"it_IT", "EUR"},       {"es_MX", "MXN"},      {"en_GB", "GBP"},
        {"de_CH", "CHF"},        {"fr_CA", "CAD"},       {"hr_HR", "EUR"},      {"sv_SE", "SEK"},
        {"ar_EG", "EGP"},        {"zh_TW", "TWD"},       {"fr_SN", "XOF"},      {"nl_CW", "XCG"},
        // Codeset, modifier, script and BCP 47 forms.
        {"de_DE.UTF-8", "EUR"},  {"en_US.utf8", "USD"},  {"sr_RS@latin", "RSD"}, {"zh_Hans_CN", "CNY"},
        {"en-US", "USD"},        {"pt-br", "BRL"},       {"ja_JP.eucJP@x", "JPY"},
        // No region, or none the table has: the fallback.
        {"", "EUR"},             {"C", "EUR"},           {"POSIX", "EUR"},      {"C.UTF-8", "EUR"},
        {"fr", "EUR"},           {"en-001", "EUR"},      {"es-419", "EUR"},     {"en_AQ", "EUR"},
        {"en_ZZ", "EUR"},        {"de_", "EUR"},         {"x_ABC", "EUR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(DefaultCurrencyForLocale(c.locale), c.currency);
    }
}

TEST(Currency, RegionOfLocale) {
    EXPECT_EQ(RegionOfLocale("zh_Hant_TW.UTF-8"), "TW");
    EXPECT_EQ(RegionOfLocale("en-us"), "US");
    EXPECT_EQ(RegionOfLocale("es-419"), "");
    EXPECT_EQ(RegionOfLocale("ca_ES@valencia"), "ES");
    EXPECT_EQ(RegionOfLocale("en"), "");
}

TEST(Currency, TheSettingTakesActiveCodesOfMoneyOnly) {
    struct Case {
        const char* code;
        bool valid;
    } cases[] = {
        {"EUR", true},   {"USD", true},  {"JPY", true},  {"XOF", true},   {"XCG", true},  {"ZWG", true},
        {"SLE", true},   {"VES", true},  {"eur", false}, {"Eur", false},  {" EUR", false}, {"EURO", false},
        {"EU", false},   {"", false},    {"HRK", false}, {"DEM", false},  {"ABC", false},  {"XTS", false},
        {"XXX", false},  {"XAU", false}, {"XDR", false}, {"USN", false},  {"CHE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(IsCurrencyCode(c.code), c.valid);
    }
    // Funds and units are on the list, as what they are.
    ASSERT_NE(FindCurrency("CLF"), nullptr);
    EXPECT_EQ(FindCurrency("CLF")->kind, CurrencyKind::kFund);
    ASSERT_NE(FindCurrency("XAU"), nullptr);
    EXPECT_EQ(FindCurrency("XAU")->kind, CurrencyKind::kOther);
    EXPECT_EQ(FindCurrency("HRK"), nullptr);
}

TEST(Currency, MinorUnits) {
    struct Case {
        const char* code;
        int decimals;
    } cases[] = {{"EUR", 2}, {"JPY", 0}, {"KRW", 0}, {"ISK", 0}, {"KWD", 3},
                 {"TND", 3}, {"CLF", 4}, {"INR", 2}, {"XAU", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_NE(FindCurrency(c.code), nullptr);
        EXPECT_EQ(FindCurrency(c.code)->minorUnits, c.decimals);
    }
}

// Every region the table knows names a code the setting accepts, and the
// table covers the regions of ISO 3166-1 but the three without a currency.
TEST(Currency, EveryRegionNamesAValidCode) {
    size_t regions = 0;
    for (char a = 'A'; a <= 'Z'; ++a) {
        for (char b = 'A'; b <= 'Z'; ++b) {
            const std::string region{a, b};
            const std::string_view code = CurrencyOfRegion(region);
            if (code.empty()) continue;
            ++regions;
            EXPECT_TRUE(IsCurrencyCode(code)) << region << " -> " << code;
        }
    }
    EXPECT_EQ(regions, 249u - 3u);
    EXPECT_EQ(CurrencyOfRegion("de"), "");
}

}  // namespace
}  // namespace model
