// get_food_usage over menus and recipes; the diet setting's round trip.
#include <gtest/gtest.h>

#include "fixture.h"

namespace {

using bridgetest::BridgeFixture;
using util::Json;

class UsageFixture : public BridgeFixture {
protected:
    void Menu(const std::string& name, const std::string& meals) {
        ASSERT_EQ(Value("save_menu", R"([{"name": ")" + name + R"(", "meals": )" + meals + R"(}, "", false])"), name);
    }
    void Recipe(const std::string& id, const std::string& name, const std::string& ingredients) {
        ASSERT_EQ(Value("save_recipe", R"([{"id": ")" + id + R"(", "name_en": ")" + name +
                                           R"(", "servings": 2, "ingredients": )" + ingredients + R"(}, ""])"),
                  id);
    }
};

TEST_F(UsageFixture, MenusAndRecipesThatUseAFood) {
    AddFood("1", "Tofu", 120);
    AddFood("2", "Rice", 130);
    AddFood("3", "Kale", 49);
    // Tofu in three menus (twice in one of them), rice in one; kale in none.
    Menu("Tuesday", R"({"mtLunch": [{"food_id": "1", "quantity": 100}], "mtDinner": [{"food_id": "1", "quantity": 50}]})");
    Menu("Monday", R"({"mtLunch": [{"food_id": "2", "quantity": 80}, {"food_id": "1", "quantity": 100}]})");
    Menu("Abendessen", R"({"mtDinner": [{"food_id": "1", "quantity": 150}]})");
    Menu("Plain rice", R"({"mtLunch": [{"food_id": "2", "quantity": 200}]})");
    // A recipe with tofu, and one that uses that recipe: only the first has
    // tofu among its own ingredients.
    Recipe("50", "Tofu bowl", R"([{"food_id": "1", "grams": 150}, {"food_id": "2", "grams": 150}])");
    Recipe("51", "Bowl plate", R"([{"food_id": "50", "grams": 300}, {"food_id": "3", "grams": 50}])");

    struct Case {
        const char* id;
        const char* want;
    };
    const Case cases[] = {
        {"1", R"({"menus": ["Abendessen", "Monday", "Tuesday"], "recipes": ["50"], "menu_count": 3, "recipe_count": 1})"},
        {" 1 ", R"({"menus": ["Abendessen", "Monday", "Tuesday"], "recipes": ["50"], "menu_count": 3, "recipe_count": 1})"},
        {"2", R"({"menus": ["Monday", "Plain rice"], "recipes": ["50"], "menu_count": 2, "recipe_count": 1})"},
        {"3", R"({"menus": [], "recipes": ["51"], "menu_count": 0, "recipe_count": 1})"},
        {"50", R"({"menus": [], "recipes": ["51"], "menu_count": 0, "recipe_count": 1})"},
        {"999", R"({"menus": [], "recipes": [], "menu_count": 0, "recipe_count": 0})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Value("get_food_usage", "[" + util::QuoteJSON(c.id) + "]"), Json::parse(c.want)) << c.id;
    }
}

TEST_F(BridgeFixture, FoodUsageOfABlankIdIsRefused) {
    for (const char* args : {R"([""])", R"(["   "])", "[null]"}) {
        EXPECT_EQ(Value("get_food_usage", args), "ERROR:name_required_short") << args;
    }
    EXPECT_EQ(Call("get_food_usage", "[1]").status, -1);
}

TEST_F(BridgeFixture, DietSettingRoundTripAndRefusals) {
    EXPECT_EQ(Value("get_diet", "[]"), "any");
    for (const char* diet : {"vegan", "vegetarian_fish", "vegetarian", "any"}) {
        EXPECT_EQ(Value("save_diet", "[" + util::QuoteJSON(diet) + "]"), "OK") << diet;
        EXPECT_EQ(Value("get_diet", "[]"), diet);
        EXPECT_EQ(Settings()["diet"], diet);
    }
    ASSERT_EQ(Value("save_diet", R"(["vegan"])"), "OK");
    struct Case {
        const char* args;
        const char* want;
    };
    const Case cases[] = {
        {R"(["pescatarian"])", R"(ERROR:invalid_diet:{"value":"pescatarian"})"},
        {R"(["Vegan"])", R"(ERROR:invalid_diet:{"value":"Vegan"})"},
        {R"([""])", R"(ERROR:invalid_diet:{"value":""})"},
        {"[3]", R"(ERROR:invalid_diet:{"value":"3"})"},
        {"[null]", R"(ERROR:invalid_diet:{"value":""})"},
    };
    for (const Case& c : cases) EXPECT_EQ(Value("save_diet", c.args), c.want) << c.args;
    // A refusal leaves the stored diet as it was.
    EXPECT_EQ(Value("get_diet", "[]"), "vegan");
}

TEST_F(BridgeFixture, AnUnknownStoredDietReadsAsAny) {
    ASSERT_EQ(Value("save_diet", R"(["vegan"])"), "OK");
    for (const char* stored : {R"("carnivore")", "7", "null"}) {
        Json settings = Settings();
        settings["diet"] = Json::parse(stored);
        testsupport::WriteText(SettingsPath(), settings.dump());
        EXPECT_EQ(Value("get_diet", "[]"), "any") << stored;
    }
}

}  // namespace
