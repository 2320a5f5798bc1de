#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <thread>

#include "fixture.h"

namespace {

using bridgetest::BridgeFixture;
using util::Json;
namespace fs = std::filesystem;

// Every file of the data folders that recipes touch, with its content.
std::map<std::string, std::string> Snapshot(const std::vector<std::string>& dirs) {
    std::map<std::string, std::string> files;
    for (const std::string& dir : dirs) {
        if (!fs::exists(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir)) files[e.path()] = testsupport::ReadText(e.path());
    }
    return files;
}

class RecipeFixture : public BridgeFixture {
protected:
    std::string RecipesDir() const { return app_ / "Recipes"; }
    std::string PortionsDir() const { return app_ / "Portions"; }
    std::map<std::string, std::string> AllFiles() const {
        return Snapshot({FoodsDir(), MenusDir(), RecipesDir(), PortionsDir()});
    }

    void Food(const std::string& id, const std::string& name, double kcal, bool vegan, Json nations = nullptr) {
        Json food{{"id", id},          {"name_en", name}, {"kcal", kcal},    {"proteins", kcal / 10},
                  {"vegan", vegan},    {"vegetarian", true}, {"vegetarian_fish", true},
                  {"nation_codes", nations}, {"default_quantity", 100.0}};
        ASSERT_EQ(Value("save_food", "[" + util::DumpJSON(food) + ", \"\"]"), id);
    }
    // Saves a recipe; the call's answer (an id or an error string).
    Json Save(const Json& recipe, const std::string& original = "") {
        return Value("save_recipe", "[" + util::DumpJSON(recipe) + ", " + util::QuoteJSON(original) + "]");
    }
    static Json Recipe(const std::string& id, const std::string& name, Json ingredients, double servings = 1,
                       double cooked = 0) {
        return Json{{"id", id},           {"name_en", name},          {"servings", servings},
                    {"cooked_weight", cooked}, {"ingredients", std::move(ingredients)}};
    }
    static Json Ing(const std::string& id, double grams) { return Json{{"food_id", id}, {"grams", grams}}; }

    // The catalog food of an id as get_foods lists it (null when absent).
    Json CatalogFood(const std::string& id) {
        for (const Json& f : Value("get_foods", "[]")) {
            if (f["id"] == id) return f;
        }
        return nullptr;
    }
    Json RecipeById(const std::string& id) {
        for (const Json& r : Value("get_recipes", "[]")) {
            if (r["id"] == id) return r;
        }
        return nullptr;
    }
};

TEST_F(RecipeFixture, RecipeIsAlsoACatalogFoodWithComputedValues) {
    Food("1", "Pasta", 350, true, Json::array({"380"}));
    Food("2", "Tomato", 20, true);
    Food("3", "Tuna", 130, false, Json::array({"380", "724"}));
    // 100 g pasta + 200 g tomato + 100 g tuna = 350 + 40 + 130 = 520 kcal,
    // cooked down to 260 g: 200 kcal per 100 g; 4 servings of 65 g.
    const Json id = Save(Recipe("", "Pasta al tonno", Json::array({Ing("1", 100), Ing("2", 200), Ing("3", 100)}), 4,
                                260));
    ASSERT_TRUE(id.is_string());
    ASSERT_EQ(id.get<std::string>().size(), 13u) << id;
    const Json food = CatalogFood(id);
    ASSERT_FALSE(food.is_null());
    EXPECT_DOUBLE_EQ(food["kcal"].get<double>(), 200);
    EXPECT_DOUBLE_EQ(food["proteins"].get<double>(), 20);
    EXPECT_EQ(food["default_quantity"], 65);
    EXPECT_EQ(food["vegan"], false);
    EXPECT_EQ(food["vegetarian"], true);
    EXPECT_EQ(food["validated"], false);
    EXPECT_EQ(food["nation_codes"], Json::array({"380"}));
    EXPECT_EQ(food["display_name"], "Pasta al tonno");

    const Json recipe = RecipeById(id);
    ASSERT_FALSE(recipe.is_null());
    EXPECT_EQ(recipe["servings"], 4);
    EXPECT_DOUBLE_EQ(recipe["cooked_weight"].get<double>(), 260);
    ASSERT_EQ(recipe["ingredients"].size(), 3u);
    EXPECT_EQ(recipe["ingredients"][0], (Json{{"food_id", "1"}, {"grams", 100.0}, {"name", "Pasta"}}));
    EXPECT_EQ(recipe["ingredients"][2]["name"], "Tuna");

    // The recipe's file keeps each ingredient's food copy as a Food element.
    int files = 0;
    for (const auto& [path, text] : Snapshot({RecipesDir()})) {
        ++files;
        EXPECT_NE(text.find("<Food>\n        <Id>3</Id>\n        <Name.IT></Name.IT>"), std::string::npos) << text;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(RecipeFixture, SavingAFoodRecomputesRecipesThatUseItInTheSameCall) {
    Food("1", "Flour", 360, true);
    Food("2", "Water", 0, true);
    // Dough: 100 g flour + 100 g water = 180 kcal per 100 g.
    ASSERT_EQ(Save(Recipe("50", "Dough", Json::array({Ing("1", 100), Ing("2", 100)}))), "50");
    // Bread: 100 g dough baked down to 80 g = 225 kcal per 100 g (the dough is
    // counted once, per 100 g, whatever its own weights were).
    ASSERT_EQ(Save(Recipe("60", "Bread", Json::array({Ing("50", 100)}), 2, 80)), "60");
    EXPECT_DOUBLE_EQ(CatalogFood("50")["kcal"].get<double>(), 180);
    EXPECT_DOUBLE_EQ(CatalogFood("60")["kcal"].get<double>(), 225);
    EXPECT_EQ(CatalogFood("60")["default_quantity"], 40);

    // Flour gets richer: both recipes follow, the one in the other too.
    UpdateFood("1", "Flour", 400);
    EXPECT_DOUBLE_EQ(CatalogFood("50")["kcal"].get<double>(), 200);
    EXPECT_DOUBLE_EQ(CatalogFood("60")["kcal"].get<double>(), 250);
    // A food no recipe uses leaves the recipe files as they were.
    const auto before = Snapshot({RecipesDir()});
    AddFood("9", "Salt", 0);
    EXPECT_EQ(Snapshot({RecipesDir()}), before);
}

TEST_F(RecipeFixture, EveryRefusalWritesNothing) {
    Food("1", "Flour", 360, true);
    ASSERT_EQ(Save(Recipe("50", "Dough", Json::array({Ing("1", 100)}))), "50");
    ASSERT_EQ(Save(Recipe("60", "Bread", Json::array({Ing("50", 100)}))), "60");
    struct Case {
        Json recipe;
        const char* original;
        std::string want;
    };
    const Case cases[] = {
        {Recipe("", "", Json::array({Ing("1", 10)})), "", "ERROR:name_required"},
        {Recipe("", "Empty", Json::array()), "", "ERROR:recipe_no_ingredients"},
        {Json{{"name_en", "No list"}}, "", "ERROR:recipe_no_ingredients"},
        {Recipe("", "Zero", Json::array({Ing("1", 0)})), "", "ERROR:recipe_grams_invalid"},
        {Recipe("", "Negative", Json::array({Ing("1", 10), Ing("1", -5)})), "", "ERROR:recipe_grams_invalid"},
        {Recipe("", "No servings", Json::array({Ing("1", 10)}), 0), "", "ERROR:recipe_servings_invalid"},
        {Recipe("", "Half a serving", Json::array({Ing("1", 10)}), 1.5), "", "ERROR:recipe_servings_invalid"},
        {Recipe("", "Countless", Json::array({Ing("1", 10)}), 1e300), "", "ERROR:recipe_servings_invalid"},
        {Recipe("", "Just past 64 bits", Json::array({Ing("1", 10)}), 9223372036854775808.0), "",
         "ERROR:recipe_servings_invalid"},
        {Recipe("", "Shrunk", Json::array({Ing("1", 10)}), 1, -1), "", "ERROR:recipe_weight_invalid"},
        {Recipe("", "Unknown", Json::array({Ing("1", 10), Ing("404", 10)})), "",
         R"(ERROR:recipe_unknown_ingredient:{"id":"404"})"},
        // Dough made with bread, which is made with dough.
        {Recipe("50", "Dough", Json::array({Ing("60", 10)})), "50", R"(ERROR:recipe_cycle:{"name":"Dough"})"},
        // A recipe made with itself.
        {Recipe("60", "Bread", Json::array({Ing("60", 10)})), "60", R"(ERROR:recipe_cycle:{"name":"Bread"})"},
    };
    for (const Case& c : cases) {
        const auto before = AllFiles();
        EXPECT_EQ(Save(c.recipe, c.original), c.want) << c.recipe;
        EXPECT_EQ(AllFiles(), before) << c.recipe;
    }
}

TEST_F(RecipeFixture, DeletedIngredientKeepsTheRecipeComputableFromItsCopy) {
    Food("1", "Flour", 360, true);
    Food("2", "Sugar", 400, true);
    ASSERT_EQ(Save(Recipe("50", "Dough", Json::array({Ing("1", 100), Ing("2", 100)}), 2)), "50");
    ASSERT_EQ(Value("delete_food", R"(["1"])"), "OK");
    // Edited after the flour is gone: servings change, values still count
    // the flour from the copy the recipe kept.
    ASSERT_EQ(Save(Recipe("50", "Dough", Json::array({Ing("1", 100), Ing("2", 100)}), 4), "50"), "50");
    EXPECT_DOUBLE_EQ(CatalogFood("50")["kcal"].get<double>(), 380);
    EXPECT_EQ(CatalogFood("50")["default_quantity"], 50);
    EXPECT_EQ(RecipeById("50")["ingredients"][0]["name"], "Flour");
    // A change to the sugar still recomputes it, the flour from its copy.
    UpdateFood("2", "Sugar", 300);
    EXPECT_DOUBLE_EQ(CatalogFood("50")["kcal"].get<double>(), 330);
    // A new recipe cannot use the deleted food: it has no copy of it.
    EXPECT_EQ(Save(Recipe("", "Biscuit", Json::array({Ing("1", 10)}))), R"(ERROR:recipe_unknown_ingredient:{"id":"1"})");
}

TEST_F(RecipeFixture, IdsFollowTheFoodRulesAndDeleteRemovesBothFiles) {
    Food("41", "Flour", 360, true);
    // 41 is a food already: the recipe moves on to 42.
    ASSERT_EQ(Save(Recipe("41", "Dough", Json::array({Ing("41", 100)}))), "42");
    // Renamed while edited: one recipe, one food, under the same id.
    ASSERT_EQ(Save(Recipe("999", "Pizza dough", Json::array({Ing("41", 100)})), "42"), "42");
    EXPECT_EQ(Value("get_recipes", "[]").size(), 1u);
    EXPECT_EQ(CatalogFood("42")["display_name"], "Pizza dough");
    EXPECT_EQ(Snapshot({RecipesDir()}).size(), 1u);

    EXPECT_EQ(Value("delete_recipe", R"(["41"])"), R"(ERROR:recipe_not_found:{"id":"41"})");
    EXPECT_EQ(Value("delete_recipe", R"([" "])"), "ERROR:name_required_short");
    EXPECT_EQ(Value("delete_recipe", R"(["42"])"), "OK");
    EXPECT_TRUE(Value("get_recipes", "[]").empty());
    EXPECT_TRUE(CatalogFood("42").is_null());
    EXPECT_TRUE(Snapshot({RecipesDir()}).empty());
    EXPECT_FALSE(CatalogFood("41").is_null());
}

// The foods screen deletes a recipe's food through delete_food: the recipe
// must go with it, or the next change to an ingredient would bring the food
// back from the recipe file.
TEST_F(RecipeFixture, DeletingARecipesFoodRemovesTheRecipe) {
    Food("1", "Flour", 360, true);
    ASSERT_EQ(Save(Recipe("50", "Dough", Json::array({Ing("1", 100)}))), "50");
    ASSERT_EQ(Value("delete_food", R"(["50"])"), "OK");
    EXPECT_TRUE(Value("get_recipes", "[]").empty());
    EXPECT_TRUE(Snapshot({RecipesDir()}).empty());
    UpdateFood("1", "Flour", 300);
    EXPECT_TRUE(CatalogFood("50").is_null());
    EXPECT_TRUE(Value("get_recipes", "[]").empty());
}

TEST_F(RecipeFixture, MalformedRecipeFilesAreSkipped) {
    Food("1", "Flour", 360, true);
    ASSERT_EQ(Save(Recipe("50", "Dough", Json::array({Ing("1", 100)}))), "50");
    testsupport::WriteText(fs::path(RecipesDir()) / "Broken_51.xml", "<Recipe><Id>51</Id>");
    testsupport::WriteText(fs::path(RecipesDir()) / "NoId.xml", "<Recipe><Name.EN>x</Name.EN></Recipe>");
    const Json list = Value("get_recipes", "[]");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["id"], "50");
}

// Stands in for the save dialog: answers with the given path.
class ThreadWindow : public bridge::Dispatcher {
public:
    void Dispatch(std::function<void()> work) override { std::thread(std::move(work)).detach(); }
};

TEST_F(RecipeFixture, RecipeUsedInAMenuAndExported) {
    Food("1", "Rice", 360, true);
    Food("2", "Water", 0, true);
    // 100 g rice cooked in water to 300 g: 120 kcal per 100 g, 2 servings of 150 g.
    ASSERT_EQ(Save(Recipe("70", "Boiled rice", Json::array({Ing("1", 100), Ing("2", 200)}), 2, 300)), "70");
    ASSERT_EQ(Value("save_menu",
                    R"([{"name": "Day", "meals": {"mtLunch": [{"food_id": "70", "quantity": 150}]}}, "", false])"),
              "Day");
    const Json menus = Value("get_menus", "[]");
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_DOUBLE_EQ(menus[0]["totals"]["kcal"].get<double>(), 180);
    EXPECT_DOUBLE_EQ(menus[0]["totals"]["proteins"].get<double>(), 18);

    testsupport::TempDir bin;
    const std::string target = bin / "day.txt";
    testsupport::WriteText(bin / "zenity", "#!/bin/sh\nprintf '%s\\n' '" + target + "'\n");
    ::chmod((bin / "zenity").c_str(), 0755);
    testsupport::ScopedEnv path("PATH", bin.path().c_str());
    bridge_->SetWindow(std::make_shared<ThreadWindow>());
    ASSERT_EQ(Value("export_menu", R"(["Day"])"), "OK:" + target);
    const std::string text = testsupport::ReadText(target);
    EXPECT_NE(text.find("Boiled rice"), std::string::npos) << text;
    EXPECT_NE(text.find("180"), std::string::npos) << text;
}

TEST_F(RecipeFixture, PortionsRoundTripRefusalsAndTheRecipeServing) {
    Food("1", "Bread", 260, true);
    EXPECT_EQ(Value("get_portions", R"(["1"])"), Json::array());
    ASSERT_EQ(Value("save_portions", R"(["1", [{"label": " slice ", "grams": 30}, {"label": "loaf", "grams": 500.5}]])"),
              "OK");
    EXPECT_EQ(Value("get_portions", R"(["1"])"),
              Json::parse(R"([{"label": "slice", "grams": 30.0}, {"label": "loaf", "grams": 500.5}])"));
    // The food file keeps its exact form: the portions sit beside it.
    for (const auto& [path, text] : Snapshot({FoodsDir()})) EXPECT_EQ(text.find("slice"), std::string::npos);

    struct Case {
        const char* args;
        const char* want;
    };
    const Case cases[] = {
        {R"(["1", [{"label": "  ", "grams": 30}]])", "ERROR:portion_label_required"},
        {R"(["1", [{"label": "slice", "grams": 0}]])", R"(ERROR:portion_grams_invalid:{"label":"slice"})"},
        {R"(["1", [{"label": "cup", "grams": -240}]])", R"(ERROR:portion_grams_invalid:{"label":"cup"})"},
        {R"(["404", [{"label": "cup", "grams": 240}]])", R"(ERROR:food_not_found:{"id":"404"})"},
        {R"(["", []])", "ERROR:name_required_short"},
    };
    for (const Case& c : cases) {
        const auto before = AllFiles();
        EXPECT_EQ(Value("save_portions", c.args), c.want) << c.args;
        EXPECT_EQ(AllFiles(), before) << c.args;
    }
    // An empty list removes them.
    ASSERT_EQ(Value("save_portions", R"(["1", []])"), "OK");
    EXPECT_EQ(Value("get_portions", R"(["1"])"), Json::array());
    EXPECT_TRUE(Snapshot({PortionsDir()}).empty());

    // A recipe offers one serving of its cooked weight.
    Food("2", "Water", 0, true);
    ASSERT_EQ(Save(Recipe("70", "Soup", Json::array({Ing("1", 100), Ing("2", 400)}), 4, 450)), "70");
    EXPECT_EQ(Value("get_portions", R"(["70"])"), Json::parse(R"([{"label": "serving", "grams": 112.5}])"));
    ASSERT_EQ(Value("save_portions", R"(["70", [{"label": "bowl", "grams": 300}]])"), "OK");
    EXPECT_EQ(Value("get_portions", R"(["70"])"),
              Json::parse(R"([{"label": "bowl", "grams": 300.0}, {"label": "serving", "grams": 112.5}])"));
}

TEST_F(RecipeFixture, NewCallsFollowTheTwentyTwo) {
    const auto names = bridge::CallNames();
    ASSERT_GT(names.size(), 22u);
    EXPECT_EQ(names[21], "app_ready");
    // The recipe calls, together and in this order, among those after the 22.
    const std::vector<std::string> added(names.begin() + 22, names.end());
    const std::vector<std::string> recipes = {"get_recipes", "save_recipe", "delete_recipe", "get_portions",
                                              "save_portions"};
    EXPECT_NE(std::search(added.begin(), added.end(), recipes.begin(), recipes.end()), added.end());
    EXPECT_EQ(Call("save_recipe", R"([{}])").json, R"("function arguments mismatch")");
    EXPECT_EQ(Call("save_portions", R"([1, []])").status, -1);
}

}  // namespace
