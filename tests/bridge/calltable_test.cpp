#include <gtest/gtest.h>

#include <algorithm>

#include "fixture.h"

namespace {

using bridgetest::BridgeFixture;

// The original 22 calls keep their binding order; later calls follow them.
TEST(CallTable, TwentyTwoNamesInBindingOrder) {
    // The first 22 names keep their places; later calls are bound after them.
    const auto names = bridge::CallNames();
    // The original 22 calls come first; calls added later follow them.
    ASSERT_GE(names.size(), 22u);
    EXPECT_EQ(names.front(), "get_foods");
    EXPECT_EQ(names[10], "get_menu");
    EXPECT_EQ(names[21], "app_ready");
}

TEST(CallTable, AddedCallsFollowTheOriginalOnes) {
    const auto names = bridge::CallNames();
    ASSERT_EQ(names.size(), 61u);
    const std::vector<std::string> added(names.begin() + 22, names.end());
    EXPECT_EQ(added, (std::vector<std::string>{"get_daily_targets", "save_daily_targets", "set_menu_date", "copy_menu",
                                                     "get_week_first_day", "save_week_first_day", "get_table_sorts",
                                                     "save_table_sort", "get_recipes", "save_recipe", "delete_recipe",
                                                     "get_portions", "save_portions", "get_shopping_list", "export_menu_as",
                                                     "export_shopping_list", "export_foods", "preview_food_import",
                                                     "commit_food_import", "get_food_import_progress", "get_food_usage",
                                                     "get_diet", "save_diet", "get_nutrient_table", "get_food_extras",
                                                     "save_food_extras", "get_nutrient_targets", "save_nutrient_targets",
                                                     "get_currency", "save_currency", "get_saved_meals",
                                                     "save_saved_meal", "delete_saved_meal", "plan_menus", "accept_plan",
                                                     "suggest_foods", "get_currencies", "get_layout_direction",
                                                     "save_layout_direction"}));
}

TEST_F(BridgeFixture, ArgumentRulesOfACall) {
    struct Case {
        const char* name;
        const char* args;
        int status;
        const char* json;
    };
    const Case cases[] = {
        {"get_menu", "[]", -1, R"("function arguments mismatch")"},
        {"get_menu", R"(["a", "b"])", -1, R"("function arguments mismatch")"},
        {"get_menu", "[5]", -1, R"("json: cannot unmarshal number into value of type string")"},
        {"get_menu", R"(["No such"])", 0, R"("ERROR:menu_not_found:{\"name\":\"No such\"}")"},
        {"get_menu", "[null]", 0, R"("ERROR:menu_not_found:{\"name\":\"\"}")"},
        {"save_app_settings", R"(["x"])", -1, R"("json: cannot unmarshal string into value of type map[string]interface {}")"},
        {"save_menu", R"([{}, "", 1])", -1, R"("json: cannot unmarshal number into value of type bool")"},
        {"get_meal_types", "[1]", -1, R"("function arguments mismatch")"},
        {"app_ready", "[]", 0, R"({"ok":true})"},
    };
    for (const Case& c : cases) {
        const auto answer = Call(c.name, c.args);
        EXPECT_EQ(answer.status, c.status) << c.name << c.args;
        EXPECT_EQ(answer.json, c.json) << c.name << c.args;
    }
}

TEST_F(BridgeFixture, ArgumentsNestedTooDeepAreRefusedAsMalformed) {
    // One argument holding arrays nested `depth` levels inside the argument list.
    const auto nested = [](size_t depth) {
        return "[{\"name_en\": \"Pear\", \"notes\": " + std::string(depth, '[') + std::string(depth, ']') + "}, \"\"]";
    };
    for (const size_t depth : {util::kMaxJSONDepth - 1, size_t{200000}}) {
        SCOPED_TRACE(depth);
        const auto answer = Call("save_food", nested(depth));
        EXPECT_EQ(answer.status, -1);
        EXPECT_NE(answer.json.find("nested deeper than"), std::string::npos) << answer.json.substr(0, 200);
    }
    EXPECT_EQ(Value("get_foods", "[]").size(), 0u);  // nothing was saved
}

TEST_F(BridgeFixture, NullFlagSavesLikeFalse) {
    AddFood("41", "Apple", 52);
    const std::string menu = R"({"name": "Week", "date": "2026-01-05", "meals": {"mtLunch": [{"food_id": "41", "quantity": 150}]}})";
    EXPECT_EQ(Value("save_menu", "[" + std::string(menu) + ", \"\", null]"), "Week");
    EXPECT_EQ(Value("save_menu", "[" + std::string(menu) + ", \"\", null]"), "Week");  // overwritten, not renamed
    EXPECT_EQ(Value("get_menus", "[]").size(), 1u);
}

TEST_F(BridgeFixture, NumbersFromThePageAreFloats) {
    // 12.7 grams arrives as a float and is cut to a whole number by the model.
    const std::string id = Value("save_food", R"([{"name_en": "Pear", "default_quantity": 12.7}, ""])").get<std::string>();
    const auto foods = Value("get_foods", "[]");
    ASSERT_EQ(foods.size(), 1u);
    EXPECT_EQ(foods[0]["id"], id);
    EXPECT_EQ(foods[0]["default_quantity"].get<double>(), 12);
}

}  // namespace
