// The layout direction setting: its round trip, its refusals, and what a
// damaged stored value reads as.
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

using bridgetest::BridgeFixture;
using util::Json;

TEST_F(BridgeFixture, LayoutDirectionRoundTripAndRefusals) {
    EXPECT_EQ(Value("get_layout_direction", "[]"), "ltr");
    for (const char* direction : {"language", "ltr", "language"}) {
        EXPECT_EQ(Value("save_layout_direction", "[" + util::QuoteJSON(direction) + "]"), "OK") << direction;
        EXPECT_EQ(Value("get_layout_direction", "[]"), direction);
        EXPECT_EQ(Settings()["layout_direction"], direction);
    }
    struct Case {
        const char* args;
        const char* want;
    };
    const Case cases[] = {
        {R"(["rtl"])", R"(ERROR:invalid_layout_direction:{"value":"rtl"})"},
        {R"(["LTR"])", R"(ERROR:invalid_layout_direction:{"value":"LTR"})"},
        {R"([""])", R"(ERROR:invalid_layout_direction:{"value":""})"},
        {"[1]", R"(ERROR:invalid_layout_direction:{"value":"1"})"},
        {"[null]", R"(ERROR:invalid_layout_direction:{"value":""})"},
    };
    for (const Case& c : cases) EXPECT_EQ(Value("save_layout_direction", c.args), c.want) << c.args;
    // A refusal leaves the stored choice as it was, and the other keys too.
    EXPECT_EQ(Value("get_layout_direction", "[]"), "language");
    ASSERT_EQ(Value("save_diet", R"(["vegan"])"), "OK");
    ASSERT_EQ(Value("save_layout_direction", R"(["ltr"])"), "OK");
    EXPECT_EQ(Settings()["diet"], "vegan");
}

TEST_F(BridgeFixture, AnUnknownStoredLayoutDirectionReadsAsLeftToRight) {
    ASSERT_EQ(Value("save_layout_direction", R"(["language"])"), "OK");
    for (const char* stored : {R"("rtl")", R"("Language")", "1", "true", "null", "{}"}) {
        Json settings = Settings();
        settings["layout_direction"] = Json::parse(stored);
        testsupport::WriteText(SettingsPath(), settings.dump());
        EXPECT_EQ(Value("get_layout_direction", "[]"), "ltr") << stored;
    }
}

}  // namespace
