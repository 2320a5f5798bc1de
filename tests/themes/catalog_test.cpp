// Decoding the look catalog document, and the fallback when it cannot be.
#include <gtest/gtest.h>

#include "themes/themes.h"
#include "util/json.h"

namespace themes {
namespace {

TEST(ShippedCatalog, DecodesWithItsDefaultsThemesAndLooks) {
    ParseCatalogAtStart();
    const Catalog& c = Current();
    EXPECT_EQ(c.DefaultTheme, "registry-dark");
    EXPECT_EQ(c.DefaultLook, "bootstrap5");
    EXPECT_EQ(c.AppLookDefaults.at(kAppIdentifier), "vivaldi");
    EXPECT_FALSE(c.AppDefaults.count(kAppIdentifier));
    ASSERT_EQ(c.Themes.size(), 11u);
    EXPECT_TRUE(std::any_of(c.Themes.begin(), c.Themes.end(),
                            [](const Option& o) { return o.Value == "registry-dark" && !o.Label.empty(); }));
    EXPECT_EQ(c.Looks.size(), 8u);
    for (const auto& look : c.Looks) EXPECT_TRUE(look.Group.empty()) << look.Value;
}

TEST(CatalogDecoding, AnyDecodingErrorGivesTheWholeFallbackCatalog) {
    const char* broken[] = {
        "",
        "{",
        "[]",
        "\"bootstrap5\"",
        R"({"default_look": "xp", "looks": {"value": "xp"}})",
        R"({"default_look": "xp", "looks": [{"value": "xp", "label": 7}]})",
        R"({"default_look": "xp", "looks": ["xp"]})",
        R"({"default_look": 5, "looks": [{"value": "xp"}]})",
        R"({"default_look": "xp", "app_look_defaults": {"VantrelMealPlanner": true}})",
        R"({"default_look": "xp", "app_defaults": []})",
        R"({"default_look": "xp", "themes": [{"value": ["registry-dark"]}]})",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseCatalog(text).ok());
        const Catalog c = ParseCatalogOrFallback(text);
        EXPECT_EQ(c.DefaultTheme, "registry-dark");
        EXPECT_EQ(c.DefaultLook, "bootstrap5");
        EXPECT_TRUE(c.AppDefaults.empty());
        EXPECT_TRUE(c.AppLookDefaults.empty());
        EXPECT_TRUE(c.Themes.empty());
        EXPECT_TRUE(c.Looks.empty());
    }
}

TEST(CatalogDecoding, ReadsKeysLenientlyAndNullsAsEmpty) {
    auto parsed = ParseCatalog(R"({
        "Default_Look": "vista",
        "default_theme": null,
        "APP_LOOK_DEFAULTS": {"VantrelMealPlanner": "win7", "Other": null},
        "looks": [null, {"VALUE": "win7", "Label": "Seven", "group": null, "extra": 1}],
        "unknown": [1, 2, 3]
    })");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed->DefaultLook, "vista");
    EXPECT_EQ(parsed->DefaultTheme, "");
    EXPECT_EQ(parsed->AppLookDefaults.at("VantrelMealPlanner"), "win7");
    EXPECT_EQ(parsed->AppLookDefaults.at("Other"), "");
    ASSERT_EQ(parsed->Looks.size(), 2u);
    EXPECT_EQ(parsed->Looks[0].Value, "");
    EXPECT_EQ(parsed->Looks[1].Value, "win7");
    EXPECT_EQ(parsed->Looks[1].Label, "Seven");

    const auto fields = AppLookFields(*parsed, kAppIdentifier, "");
    EXPECT_EQ(fields.Look, "win7");
    ASSERT_EQ(fields.Options.size(), 1u);  // the null entry has no value
}

}  // namespace
}  // namespace themes
