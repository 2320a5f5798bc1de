// Foods whose values cannot be true per 100 g: save_food refuses them and
// writes nothing; a recipe cannot be saved into such a food either.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "fixture.h"

namespace {

using bridgetest::BridgeFixture;
using util::Json;
namespace fs = std::filesystem;

std::map<std::string, std::string> FilesIn(const std::string& dir) {
    std::map<std::string, std::string> files;
    if (!fs::exists(dir)) return files;
    for (const auto& e : fs::directory_iterator(dir)) files[e.path()] = testsupport::ReadText(e.path());
    return files;
}

class FoodValuesFixture : public BridgeFixture {
protected:
    // A food that passes, as the page sends it, with `changes` over it.
    Json FoodWith(const Json& changes) {
        Json food{{"id", "7"},        {"name_en", "Tofu"},    {"kcal", 120},     {"total_fat", 7},
                  {"saturated_fat", 1}, {"proteins", 12},     {"total_carbs", 3}, {"sugars", 1},
                  {"fibers", 1},      {"salt", 0.1},         {"default_quantity", 100.0}};
        for (const auto& [k, v] : changes.items()) food[k] = v;
        return food;
    }
    Json Save(const Json& food, const std::string& edited) {
        return Value("save_food", "[" + util::DumpJSON(food) + ", " + util::QuoteJSON(edited) + "]");
    }
};

TEST_F(FoodValuesFixture, ImpossibleValuesAreRefusedAndNothingIsWritten) {
    // The food is saved once; every refused edit must leave its file as it was.
    ASSERT_EQ(Save(FoodWith(Json::object()), ""), "7");
    const auto before = FilesIn(FoodsDir());
    ASSERT_EQ(before.size(), 1u);
    struct Case {
        const char* changes;
        const char* want;
    };
    const Case cases[] = {
        {R"({"kcal": -50})", R"(ERROR:food_negative:{"field":"kcal"})"},
        {R"({"total_fat": -5})", R"(ERROR:food_negative:{"field":"total_fat"})"},
        {R"({"total_fat": 1e9})", R"(ERROR:food_above_100g:{"field":"total_fat"})"},
        {R"({"salt": 100.5})", R"(ERROR:food_above_100g:{"field":"salt"})"},
        {R"({"kcal": 1000})", R"(ERROR:food_energy_above_max:{"field":"kcal","limit":909})"},
        {R"({"saturated_fat": 8})", R"(ERROR:food_saturated_above_fat:{"field":"saturated_fat"})"},
        {R"({"sugars": 4})", R"(ERROR:food_sugars_above_carbs:{"field":"sugars"})"},
        {R"({"total_fat": 60, "proteins": 30, "total_carbs": 20})", "ERROR:food_parts_above_100g"},
        // Values given as text are read the way the dictionary form reads them.
        {R"({"proteins": "-1"})", R"(ERROR:food_negative:{"field":"proteins"})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Save(FoodWith(Json::parse(c.changes)), "7"), c.want) << c.changes;
        EXPECT_EQ(Save(FoodWith(Json::parse(c.changes)), ""), c.want) << c.changes << " as a new food";
    }
    EXPECT_EQ(FilesIn(FoodsDir()), before);
    EXPECT_EQ(Value("get_foods", "[]")[0]["kcal"], 120);
}

TEST_F(FoodValuesFixture, RealFoodsAtTheLimitsAreSaved) {
    const char* cases[] = {
        R"({"kcal": 902, "total_fat": 100, "saturated_fat": 39, "proteins": 0, "total_carbs": 0, "sugars": 0,
            "fibers": 0, "salt": 0})",  // lard
        R"({"kcal": 486, "total_fat": 30.7, "saturated_fat": 3.3, "proteins": 16.5, "total_carbs": 42.1,
            "sugars": 0, "fibers": 34.4, "salt": 0.04})",  // chia seeds, fibre inside carbohydrate
    };
    for (const char* c : cases) EXPECT_EQ(Save(FoodWith(Json::parse(c)), "7"), "7") << c;
}

TEST_F(FoodValuesFixture, ARecipeCookedDownPastItsDryMassIsRefused) {
    ASSERT_EQ(Save(FoodWith(Json{{"id", "1"}, {"name_en", "Oil"}, {"kcal", 884}, {"total_fat", 100},
                                 {"saturated_fat", 14}, {"proteins", 0}, {"total_carbs", 0}, {"sugars", 0},
                                 {"fibers", 0}, {"salt", 0}}),
                   ""),
              "1");
    const auto before = FilesIn(FoodsDir());
    const std::string recipe = R"({"id": "50", "name_en": "Fried oil", "servings": 1, "cooked_weight": 50,
                                   "ingredients": [{"food_id": "1", "grams": 100}]})";
    EXPECT_EQ(Value("save_recipe", "[" + recipe + ", \"\"]"),
              R"(ERROR:recipe_food_impossible:{"field":"kcal","kind":"energy_above_max"})");
    EXPECT_EQ(FilesIn(FoodsDir()), before);
    EXPECT_EQ(FilesIn(app_ / "Recipes"), (std::map<std::string, std::string>{}));
    // Cooked to its own weight it is the oil itself.
    EXPECT_EQ(Value("save_recipe", R"([{"id": "50", "name_en": "Warm oil", "servings": 1, "cooked_weight": 100,
                                        "ingredients": [{"food_id": "1", "grams": 100}]}, ""])"),
              "50");
}

// A recipe cooked to half its raw weight holds twice its ingredients'
// values per 100 g; an ingredient edited so that the dish's parts pass
// 100 g is refused, and neither the food nor the recipe's food changes.
TEST_F(FoodValuesFixture, AnEditThatWouldMakeARecipeImpossibleIsRefused) {
    ASSERT_EQ(Save(FoodWith(Json::object()), ""), "7");
    ASSERT_EQ(Value("save_recipe", R"([{"id": "50", "name_en": "Tofu jerky", "servings": 1, "cooked_weight": 50,
                                        "ingredients": [{"food_id": "7", "grams": 100}]}, ""])"),
              "50");
    const auto before = FilesIn(FoodsDir());
    const auto recipesBefore = FilesIn(app_ / "Recipes");
    // 40 + 12 + 3 + 0.1 g alone pass, but make 110.2 g per 100 g of the dish.
    EXPECT_EQ(Save(FoodWith(Json{{"total_fat", 40}, {"kcal", 400}}), "7"),
              R"(ERROR:food_makes_recipe_impossible:{"field":"","kind":"parts_above_100g","recipe":"Tofu jerky"})");
    EXPECT_EQ(FilesIn(FoodsDir()), before);
    EXPECT_EQ(FilesIn(app_ / "Recipes"), recipesBefore);
    // An edit the dish can hold goes through to the recipe's food.
    ASSERT_EQ(Save(FoodWith(Json{{"total_fat", 10}, {"kcal", 150}}), "7"), "7");
    Json dish;
    for (const auto& f : Value("get_foods", "[]")) {
        if (f["id"] == "50") dish = f;
    }
    ASSERT_TRUE(dish.is_object());
    EXPECT_EQ(dish["total_fat"], 20);
}

}  // namespace
