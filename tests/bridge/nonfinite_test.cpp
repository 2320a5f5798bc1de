// Numbers JSON cannot hold are refused with the error form before any
// operation runs, whichever call carries them and wherever they sit.
#include <gtest/gtest.h>

#include "bridge/nonfinite.h"
#include "fixture.h"

namespace {

using bridgetest::BridgeFixture;

const char* const kRefused = R"("ERROR:argument_not_finite")";

TEST_F(BridgeFixture, NonFiniteArgumentsAnswerTheErrorFormAndWriteNothing) {
    const util::Json targets = Value("get_daily_targets", "[]");
    const std::string huge = "1" + std::string(400, '0');
    struct Case {
        const char* name;
        std::string args;
    };
    const Case cases[] = {
        {"save_food", R"([{"id": "1", "name_en": "Tofu", "kcal": 1e999}, ""])"},
        {"save_food", R"([{"id": "1", "name_en": "Tofu", "total_fat": -1e999}, ""])"},
        {"save_food", R"([{"id": "1", "name_en": "Tofu", "proteins": NaN}, ""])"},
        {"save_food", R"([{"id": "1", "name_en": "Tofu", "salt": )" + huge + R"(}, ""])"},
        {"save_daily_targets", R"([{"kcal": Infinity}])"},
        {"save_recipe", R"([{"id": "5", "name_en": "Soup", "ingredients": [{"food_id": "1", "grams": -Infinity}]}, ""])"},
        {"save_menu", R"([{"name": "Day", "meals": {"mtLunch": [{"food_id": "1", "quantity": 1E+999}]}}, "", true])"},
        {"save_portions", R"(["1", [{"label": "slice", "grams": 2e400}]])"},
    };
    for (const Case& c : cases) {
        const auto answer = Call(c.name, c.args);
        EXPECT_EQ(answer.status, 0) << c.name << " " << c.args;
        EXPECT_EQ(answer.json, kRefused) << c.name << " " << c.args;
    }
    EXPECT_EQ(Value("get_foods", "[]"), util::Json::array());
    EXPECT_EQ(Value("get_menus", "[]"), util::Json::array());
    EXPECT_EQ(Value("get_recipes", "[]"), util::Json::array());
    EXPECT_EQ(Value("get_daily_targets", "[]"), targets);
}

TEST_F(BridgeFixture, WhatIsNotANonFiniteNumberKeepsItsAnswer) {
    struct Case {
        const char* name;
        const char* args;
        int status;
        const char* json;
    };
    const Case cases[] = {
        // Words inside strings are text.
        {"get_menu", R"(["NaN 1e999"])", 0, R"("ERROR:menu_not_found:{\"name\":\"NaN 1e999\"}")"},
        // Too close to zero reads as zero: a valid call.
        {"save_food", R"([{"id": "3", "name_en": "Water", "kcal": 1e-999}, ""])", 0, R"("3")"},
        // Malformed text stays the parser's refusal.
        {"get_menu", R"(["a",])", -1, nullptr},
        {"get_menu", R"([nul])", -1, nullptr},
    };
    for (const Case& c : cases) {
        const auto answer = Call(c.name, c.args);
        EXPECT_EQ(answer.status, c.status) << c.name << " " << c.args;
        if (c.json != nullptr) {
            EXPECT_EQ(answer.json, c.json) << c.name << " " << c.args;
        } else {
            EXPECT_NE(answer.json, kRefused) << c.name << " " << c.args;
        }
    }
}

TEST(NonFiniteText, FindsOverflowsAndWordsOutsideStrings) {
    const std::pair<const char*, bool> cases[] = {
        {"[1e999]", true},       {"[-1e999]", true},      {"[1.7e308]", false}, {"[1.8e308]", true},
        {"[0.001e312]", true}, {"[1e-999]", false},     {"[nan]", true},      {"[-infinity]", true},
        {"[\"Infinity\"]", false}, {"[\"a\\\"NaN\"]", false}, {"[1,]", false},    {"[true, nul]", false},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(bridge::HasNonFiniteNumber(text), want) << text;
}

}  // namespace
