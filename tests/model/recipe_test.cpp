#include "model/recipe.h"

#include <gtest/gtest.h>

#include <map>

namespace model {
namespace {

using util::Json;

FoodItem Food(const std::string& id, double kcal, double protein, bool vegan, bool vegetarian, bool fish,
              std::vector<std::string> nations = {}) {
    FoodItem f;
    f.Id = id;
    f.NameEN = "food " + id;
    f.Kcal = kcal;
    f.Proteins = protein;
    f.Salt = kcal / 1000;
    f.Vegan = vegan;
    f.Vegetarian = vegetarian;
    f.VegetarianFish = fish;
    f.DefaultQuantity = 100;
    f.NationCodes = std::move(nations);
    return f;
}

RecipeIngredient Uses(const FoodItem& food, double grams) {
    RecipeIngredient ing;
    ing.FoodId = food.Id;
    ing.Grams = grams;
    ing.Copy = food;
    ing.HasCopy = true;
    return ing;
}

Recipe Dish(const std::string& id, std::vector<RecipeIngredient> ings, double cooked, int64_t servings) {
    Recipe r;
    r.Id = id;
    r.Names[1] = "dish " + id;
    r.Servings = servings;
    r.CookedWeight = cooked;
    r.Ingredients = std::move(ings);
    return r;
}

// Pasta (dry) 350 kcal, tomato 20 kcal, water 0: the raw sum is 300 g.
const FoodItem kPasta = Food("1", 350, 12, true, true, true, {"380"});
const FoodItem kTomato = Food("2", 20, 1, true, true, true);
const FoodItem kTuna = Food("3", 130, 25, false, false, true, {"380", "724"});
const FoodItem kCheese = Food("4", 400, 25, false, true, true, {"250"});
const FoodItem kWater = Food("5", 0, 0, true, true, true);

TEST(RecipeFood, ValuesFlagsNationsAndServings) {
    struct Case {
        const char* what;
        std::vector<RecipeIngredient> ings;
        double cooked;
        int64_t servings;
        double kcal;  // per 100 g
        double proteins;
        int64_t defaultQuantity;
        bool vegan, vegetarian, fish;
        std::vector<std::string> nations;
    };
    const Case cases[] = {
        // 100 g pasta + 200 g tomato = 350 + 40 = 390 kcal in 300 g.
        {"raw weight when no cooked weight", {Uses(kPasta, 100), Uses(kTomato, 200)}, 0, 3, 130, 14.0 / 3, 100, true,
         true, true, {"380"}},
        // The same dish boiled down to 200 g: values rise, 390 kcal in 200 g.
        {"cooked weight below the raw sum", {Uses(kPasta, 100), Uses(kTomato, 200)}, 200, 4, 195, 7, 50, true, true,
         true, {"380"}},
        // Pasta that takes up water: 390 kcal in 600 g.
        {"cooked weight above the raw sum", {Uses(kPasta, 100), Uses(kTomato, 200)}, 600, 4, 65, 14.0 / 6, 150, true,
         true, true, {"380"}},
        // Water counts in the raw sum and adds nothing.
        {"water", {Uses(kPasta, 100), Uses(kWater, 250)}, 0, 1, 100, 12.0 / 3.5, 350, true, true, true, {"380"}},
        {"fish drops vegan and vegetarian", {Uses(kPasta, 100), Uses(kTuna, 100)}, 0, 3, 240, 18.5, 67, false, false,
         true, {"380"}},
        {"cheese keeps vegetarian only; no common nation gives the union",
         {Uses(kPasta, 100), Uses(kCheese, 100)}, 0, 2, 375, 18.5, 100, false, true, true, {"250", "380"}},
        {"universal only", {Uses(kTomato, 100), Uses(kWater, 100)}, 0, 1, 10, 0.5, 200, true, true, true, {}},
        {"servings below one count as one", {Uses(kTomato, 150)}, 0, 0, 20, 1, 150, true, true, true, {}},
        {"no ingredients", {}, 0, 2, 0, 0, 0, false, false, false, {}},
    };
    for (const Case& c : cases) {
        const Recipe r = Dish("90", c.ings, c.cooked, c.servings);
        const FoodItem f = RecipeFood(r);
        EXPECT_NEAR(f.Kcal, c.kcal, 1e-9) << c.what;
        EXPECT_NEAR(f.Proteins, c.proteins, 1e-9) << c.what;
        EXPECT_NEAR(f.Salt, c.kcal / 1000, 1e-9) << c.what;  // every nutrient, not just kcal
        EXPECT_EQ(f.DefaultQuantity, c.defaultQuantity) << c.what;
        EXPECT_EQ(f.Vegan, c.vegan) << c.what;
        EXPECT_EQ(f.Vegetarian, c.vegetarian) << c.what;
        EXPECT_EQ(f.VegetarianFish, c.fish) << c.what;
        EXPECT_EQ(f.NationCodes, c.nations) << c.what;
        EXPECT_FALSE(f.Validated) << c.what;
        EXPECT_EQ(f.Id, "90");
        EXPECT_EQ(f.LocalizedName("en"), "dish 90");
    }
}

TEST(RecipeNationCodes, CommonCodesUniversalIngredientsAndUnion) {
    const FoodItem it = Food("a", 0, 0, 0, 0, 0, {"380"});
    const FoodItem itEs = Food("b", 0, 0, 0, 0, 0, {"380", "724"});
    const FoodItem esFr = Food("c", 0, 0, 0, 0, 0, {"250", "724"});
    const FoodItem any = Food("d", 0, 0, 0, 0, 0);
    struct Case {
        std::vector<const FoodItem*> foods;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {{&itEs, &esFr}, {"724"}},
        {{&itEs, &any}, {"380", "724"}},           // a universal ingredient restricts nothing
        {{&any, &any}, {}},                        // all universal: universal
        {{&it, &esFr}, {"250", "380", "724"}},     // nothing common: the union
        {{&it, &itEs, &esFr}, {"250", "380", "724"}},
        {{&it, &itEs, &any}, {"380"}},
    };
    for (const Case& c : cases) EXPECT_EQ(RecipeNationCodes(c.foods), c.want);
}

// Faults seen in other planners when recipes nest or pass through lists.
TEST(RecipeFood, NestedRecipeIsScaledOnce) {
    // Sauce: 100 g pasta-free base of 400 kcal per 100 g cooked down to 50 g:
    // 400 kcal in 50 g = 800 kcal per 100 g, 4 servings of 12.5 g -> 13 g.
    const FoodItem base = Food("7", 400, 0, true, true, true);
    const Recipe sauce = Dish("S", {Uses(base, 100)}, 50, 4);
    const FoodItem sauceFood = RecipeFood(sauce);
    ASSERT_DOUBLE_EQ(sauceFood.Kcal, 800);
    ASSERT_EQ(sauceFood.DefaultQuantity, 13);

    // The outer dish uses 25 g of the sauce (its food, already per 100 g)
    // and 75 g water, no cooked weight: 200 kcal in 100 g. Scaling the sauce
    // again by its own cooked weight (50/100) or by its servings (4) would
    // give 400 or 800.
    const Recipe outer = Dish("O", {Uses(sauceFood, 25), Uses(kWater, 75)}, 0, 2);
    const FoodItem outerFood = RecipeFood(outer);
    EXPECT_DOUBLE_EQ(outerFood.Kcal, 200);
    EXPECT_EQ(outerFood.DefaultQuantity, 50);  // its own servings, not the sauce's
}

TEST(RecipeDict, ServingsAndCookedWeightSurviveTheRoundTrip) {
    Recipe r = Dish("12", {Uses(kPasta, 80.5), Uses(kTomato, 120)}, 410, 4);
    r.Names[0] = "Pasta al pomodoro";
    r.Notes = "line one\nline two";
    const Json dict = r.ToDict();
    EXPECT_EQ(dict["servings"], 4);
    EXPECT_EQ(dict["ingredients"].size(), 2u);
    EXPECT_FALSE(dict["ingredients"][0].contains("copy"));
    // The page sends every number as a float; the dictionary must come
    // back with the servings it left with.
    const Recipe back = RecipeFromDict(Json::parse(util::DumpJSON(dict)));
    EXPECT_EQ(back.Servings, 4);
    EXPECT_DOUBLE_EQ(back.CookedWeight, 410);
    ASSERT_EQ(back.Ingredients.size(), 2u);
    EXPECT_EQ(back.Ingredients[0].FoodId, "1");
    EXPECT_DOUBLE_EQ(back.Ingredients[0].Grams, 80.5);
    EXPECT_FALSE(back.Ingredients[0].HasCopy);
    EXPECT_EQ(back.Names[0], "Pasta al pomodoro");
    EXPECT_EQ(back.Notes, r.Notes);

    struct Case {
        const char* json;
        int64_t servings;
    };
    const Case cases[] = {{R"({})", 1}, {R"({"servings": 2.0})", 2}, {R"({"servings": 2.5})", 0},
                          {R"({"servings": "3"})", 3}, {R"({"servings": 0})", 0}, {R"({"servings": -1})", -1},
                          // Whole numbers beyond the 64-bit range read as 0 too, to be refused.
                          {R"({"servings": 1e300})", 0}, {R"({"servings": -1e300})", 0},
                          {R"({"servings": 9223372036854775808.0})", 0}, {R"({"servings": -9.3e18})", 0},
                          {R"({"servings": 9223372036854774784.0})", 9223372036854774784}};
    for (const Case& c : cases) EXPECT_EQ(RecipeFromDict(Json::parse(c.json)).Servings, c.servings) << c.json;
}

TEST(RecipeCopies, CatalogFirstThenCopyThenMissing) {
    Recipe r = Dish("9", {Uses(kPasta, 100), Uses(kTuna, 50)}, 0, 1);
    r.Ingredients.push_back(RecipeIngredient{"404", 10, {}, false});
    FoodItem newerPasta = kPasta;
    newerPasta.Kcal = 360;
    const std::map<std::string, FoodItem> catalog{{"1", newerPasta}};
    const auto missing = ResolveIngredientCopies(r, [&](std::string_view id) -> const FoodItem* {
        auto it = catalog.find(std::string(id));
        return it == catalog.end() ? nullptr : &it->second;
    });
    EXPECT_EQ(missing, std::vector<std::string>{"404"});
    EXPECT_DOUBLE_EQ(r.Ingredients[0].Copy.Kcal, 360);  // from the catalog
    EXPECT_DOUBLE_EQ(r.Ingredients[1].Copy.Kcal, 130);  // deleted from the catalog: its copy
}

TEST(RecipeGraph, ContainsAndRecomputeOrder) {
    // A uses food 1; B uses A; C uses B and food 2; D uses food 2 only.
    std::vector<Recipe> all = {
        Dish("C", {Uses(Food("B", 0, 0, 0, 0, 0), 10), Uses(kTomato, 10)}, 0, 1),
        Dish("A", {Uses(kPasta, 10)}, 0, 1),
        Dish("D", {Uses(kTomato, 10)}, 0, 1),
        Dish("B", {Uses(Food("A", 0, 0, 0, 0, 0), 10)}, 0, 1),
    };
    const RecipeLookup lookup = [&](std::string_view id) -> const Recipe* {
        for (const Recipe& r : all) {
            if (r.Id == id) return &r;
        }
        return nullptr;
    };
    // Would A, edited to use C, contain itself? Yes: C -> B -> A.
    Recipe editedA = Dish("A", {Uses(Food("C", 0, 0, 0, 0, 0), 10)}, 0, 1);
    EXPECT_TRUE(RecipeContains(editedA, "A", lookup));
    Recipe selfUse = Dish("A", {Uses(Food("A", 0, 0, 0, 0, 0), 10)}, 0, 1);
    EXPECT_TRUE(RecipeContains(selfUse, "A", lookup));
    EXPECT_FALSE(RecipeContains(all[2], "A", lookup));  // D
    EXPECT_TRUE(RecipeContains(all[0], "1", lookup));    // C contains food 1 through B and A

    EXPECT_EQ(RecipesToRecompute("1", all), (std::vector<std::string>{"A", "B", "C"}));
    const auto byTomato = RecipesToRecompute("2", all);
    EXPECT_EQ(byTomato, (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(RecipesToRecompute("A", all), (std::vector<std::string>{"B", "C"}));
    EXPECT_TRUE(RecipesToRecompute("unused", all).empty());

    // A cycle that files may hold does not hang either function.
    all[1] = Dish("A", {Uses(Food("C", 0, 0, 0, 0, 0), 10), Uses(kPasta, 10)}, 0, 1);
    EXPECT_FALSE(RecipeContains(all[0], "zzz", lookup));  // C -> B -> A -> C
    EXPECT_EQ(RecipesToRecompute("1", all).size(), 3u);
}

}  // namespace
}  // namespace model
