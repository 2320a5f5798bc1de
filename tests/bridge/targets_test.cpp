// The nutrient targets of the extra nutrients and the currency setting.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixture.h"
#include "model/extra_nutrients.h"
#include "util/files.h"

namespace {

using bridgetest::BridgeFixture;
using testsupport::ReadText;
using testsupport::ScopedEnv;
using testsupport::WriteText;
using util::Json;

TEST_F(BridgeFixture, NutrientTargetsDefaultToTheNrvsAndASodiumLimit) {
    const Json targets = Value("get_nutrient_targets", "[]");
    ASSERT_EQ(targets.size(), model::kExtraCount);
    EXPECT_EQ(targets["iron"], Json::parse(R"({"min": 14, "max": null})"));
    EXPECT_EQ(targets["vitamin_b12"], Json::parse(R"({"min": 2.5, "max": null})"));
    EXPECT_EQ(targets["sodium"], Json::parse(R"({"min": null, "max": 2000})"));
    EXPECT_EQ(targets["caffeine"], Json::parse(R"({"min": null, "max": null})"));
    // Defaults are answered, never stored.
    EXPECT_FALSE(util::PathExists(SettingsPath()));
}

TEST_F(BridgeFixture, NutrientTargetsSaveBesideTheOtherSettings) {
    WriteText(SettingsPath(), R"({"display_language": "de", "daily_targets": {"kcal": 1800}})");
    EXPECT_EQ(Value("save_nutrient_targets", R"([{"iron": {"min": 18, "max": 45}, "caffeine": {"max": 400}}])"), "OK");
    Json targets = Value("get_nutrient_targets", "[]");
    EXPECT_EQ(targets["iron"], Json::parse(R"({"min": 18, "max": 45})"));
    EXPECT_EQ(targets["caffeine"], Json::parse(R"({"min": null, "max": 400})"));
    EXPECT_EQ(targets["calcium"], Json::parse(R"({"min": 800, "max": null})"));

    // A later save keeps the keys it does not name; null takes a key back to its default.
    EXPECT_EQ(Value("save_nutrient_targets", R"([{"sodium": {"min": null, "max": 1500}, "caffeine": null}])"), "OK");
    targets = Value("get_nutrient_targets", "[]");
    EXPECT_EQ(targets["iron"], Json::parse(R"({"min": 18, "max": 45})"));
    EXPECT_EQ(targets["sodium"], Json::parse(R"({"min": null, "max": 1500})"));
    EXPECT_EQ(targets["caffeine"], Json::parse(R"({"min": null, "max": null})"));

    const Json s = Settings();
    EXPECT_EQ(s["nutrient_targets"], Json::parse(R"({"iron": {"min": 18, "max": 45}, "sodium": {"min": null, "max": 1500}})"));
    EXPECT_EQ(s["display_language"], "de");
    EXPECT_EQ(s["daily_targets"], Json::parse(R"({"kcal": 1800})"));
}

TEST_F(BridgeFixture, NutrientTargetRefusalsWriteNothing) {
    ASSERT_EQ(Value("save_nutrient_targets", R"([{"iron": {"min": 10}}])"), "OK");
    const std::string before = ReadText(SettingsPath());
    struct Case {
        const char* map;
        const char* key;
    };
    const Case cases[] = {
        {R"({"unobtainium": {"min": 1}})", "unobtainium"},
        {R"({"Iron": {"min": 1}})", "Iron"},                             // keys match exactly
        {R"({"zinc": {"min": 1}, "iron": {"min": -1}})", "iron"},         // negative; zinc not saved either
        {R"({"iron": {"min": "10"}})", "iron"},                           // a text is not a number
        {R"({"iron": {"min": 20, "max": 10}})", "iron"},                  // min above max
        {R"({"iron": {"least": 1}})", "iron"},                            // not a member of the form
        {R"({"iron": 12})", "iron"},                                      // not a {min, max} map
    };
    for (const Case& c : cases) {
        const auto answer = Call("save_nutrient_targets", std::string("[") + c.map + "]");
        EXPECT_EQ(answer.json, util::QuoteJSON(std::string("ERROR:invalid_nutrient_target:{\"key\":\"") + c.key + "\"}"))
            << c.map;
        EXPECT_EQ(ReadText(SettingsPath()), before) << c.map;
    }
    EXPECT_EQ(Value("get_nutrient_targets", "[]")["zinc"], Json::parse(R"({"min": 10, "max": null})"));
}

TEST_F(BridgeFixture, CurrencyDefaultsToTheLocalesRegion) {
    {
        // With the display language left to the system, the system's locale decides.
        ScopedEnv all("LC_ALL", "pt_BR.UTF-8");
        EXPECT_EQ(Value("get_currency", "[]"), "BRL");
    }
    {
        ScopedEnv all("LC_ALL", "C");
        EXPECT_EQ(Value("get_currency", "[]"), "EUR");
    }
    // A chosen display language names no region.
    ScopedEnv all("LC_ALL", "en_US.UTF-8");
    EXPECT_EQ(Value("get_currency", "[]"), "USD");
    ASSERT_EQ(Value("save_app_settings", R"([{"display_language": "en", "working_nation_codes": ["380"]}])"), "OK");
    EXPECT_EQ(Value("get_currency", "[]"), "EUR");
    EXPECT_FALSE(Settings().contains("currency"));
}

TEST_F(BridgeFixture, CurrencySavesAValidCodeAndRefusesOthers) {
    EXPECT_EQ(Value("save_currency", R"(["CHF"])"), "OK");
    EXPECT_EQ(Value("get_currency", "[]"), "CHF");
    EXPECT_EQ(Settings()["currency"], "CHF");
    const std::string before = ReadText(SettingsPath());
    struct Case {
        const char* arg;
        const char* value;
    };
    const Case cases[] = {
        {R"("chf")", "chf"},  // exact upper case only
        {R"(" CHF")", " CHF"},
        {R"("XAU")", "XAU"},  // gold is not money people pay with
        {R"("ZZZ")", "ZZZ"},
        {R"("")", ""},
        {"12", "12"},
    };
    for (const Case& c : cases) {
        const auto answer = Call("save_currency", std::string("[") + c.arg + "]");
        EXPECT_EQ(answer.json, util::QuoteJSON("ERROR:invalid_currency:" + util::DumpJSON(Json{{"value", c.value}})))
            << c.arg;
        EXPECT_EQ(ReadText(SettingsPath()), before) << c.arg;
    }
    // A stored code that is not valid (written by hand) reads as the default.
    WriteText(SettingsPath(), R"({"currency": "eur", "display_language": "de"})");
    EXPECT_EQ(Value("get_currency", "[]"), "EUR");
}

TEST_F(BridgeFixture, CurrencyListIsWhatTheSettingAccepts) {
    const Json codes = Value("get_currencies", "[]");
    ASSERT_TRUE(codes.is_array());
    ASSERT_GT(codes.size(), 100u);
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    for (const char* left : {"XAU", "XDR", "BOV", "CHE", "XXX", "HRK"}) {
        EXPECT_EQ(std::find(codes.begin(), codes.end(), Json(left)), codes.end()) << left;
    }
    // Each listed code saves, and reads back as the setting.
    for (const Json& code : codes) {
        ASSERT_EQ(Value("save_currency", "[" + code.dump() + "]"), "OK") << code;
        ASSERT_EQ(Value("get_currency", "[]"), code);
    }
}

}  // namespace
