// Which look is in force, and which options the page is offered.
#include <gtest/gtest.h>

#include "themes/themes.h"

namespace themes {
namespace {

std::vector<std::string> values(const std::vector<Option>& options) {
    std::vector<std::string> out;
    for (const auto& o : options) out.push_back(o.Value);
    return out;
}

TEST(AppLookFields, ChoosesTheLookInForceFromTheShippedCatalog) {
    const struct {
        const char* application;
        const char* requested;
        const char* want;
    } cases[] = {
        {"VantrelMealPlanner", "", "vivaldi"},
        {"VantrelMealPlanner", "xp", "xp"},
        {"VantrelMealPlanner", "vivaldi-light", "vivaldi-light"},
        {"VantrelMealPlanner", "aero", "vivaldi"},
        {"VantrelMealPlanner", "XP", "vivaldi"},  // callers lower-case; the match is exact
        {"SomeOtherApp", "", "bootstrap5"},
        {"", "", "bootstrap5"},
        {"", "macos", "macos"},
        {"vantrelmealplanner", "", "bootstrap5"},  // application ids match exactly
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AppLookFields(c.application, c.requested).Look, c.want)
            << c.application << " / " << c.requested;
    }
}

TEST(AppLookFields, OffersTheEightShippedLooksInOrderWithoutGroups) {
    const auto fields = AppLookFields(kAppIdentifier, "");
    EXPECT_EQ(util::DumpJSON(OptionsToJSON(fields.Options)),
              R"([{"label":"Bootstrap 5 - Compact","value":"bootstrap5"},)"
              R"({"label":"Bootstrap 5 - Pure","value":"bootstrap5-pure"},)"
              R"({"label":"Windows XP","value":"xp"},)"
              R"({"label":"Windows Vista","value":"vista"},)"
              R"({"label":"Windows 7","value":"win7"},)"
              R"({"label":"MakOS","value":"macos"},)"
              R"({"label":"Vivaldi Dark","value":"vivaldi"},)"
              R"({"label":"Vivaldi Light","value":"vivaldi-light"}])");
    EXPECT_EQ(LookValues(), values(fields.Options));
}

TEST(AppLookFields, ResolvesLabelsSkipsEmptyValuesAndKeepsGroups) {
    Catalog c;
    c.DefaultLook = "plain";
    c.AppLookDefaults = {{"App", "unlisted"}, {"Blank", ""}};
    c.Looks = {{"a", "", ""}, {"", "Nameless", "G"}, {"b", "Bee", "G"}};

    const auto fields = AppLookFields(c, "App", "");
    // A default from the application table is not checked against the looks.
    EXPECT_EQ(fields.Look, "unlisted");
    EXPECT_EQ(util::DumpJSON(OptionsToJSON(fields.Options)),
              R"([{"label":"a","value":"a"},{"group":"G","label":"Bee","value":"b"}])");

    EXPECT_EQ(AppLookFields(c, "Blank", "").Look, "plain");
    EXPECT_EQ(AppLookFields(c, "Blank", "b").Look, "b");
    c.DefaultLook.clear();
    EXPECT_EQ(AppLookFields(c, "Nobody", "").Look, "bootstrap5");
}

TEST(AppLookFields, FallbackCatalogOffersNothingAndDefaultsToBootstrap5) {
    const auto fields = AppLookFields(FallbackCatalog(), kAppIdentifier, "vivaldi");
    EXPECT_EQ(fields.Look, "bootstrap5");
    EXPECT_TRUE(fields.Options.empty());
}

TEST(LookValues, AcceptOnlyCatalogLooksByteForByte) {
    for (const char* v : {"bootstrap5", "xp", "vivaldi-light", "macos"}) EXPECT_TRUE(IsValidLook(v)) << v;
    for (const char* v : {"", "XP", " xp", "aero", "registry-dark"}) EXPECT_FALSE(IsValidLook(v)) << v;
}

}  // namespace
}  // namespace themes
