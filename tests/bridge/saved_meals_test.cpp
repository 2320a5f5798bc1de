// Saved meals through the page's calls: the round trip, the refusals (which
// write nothing), renaming and deleting.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "fixture.h"

namespace {

namespace fs = std::filesystem;
using bridgetest::BridgeFixture;
using util::Json;

class SavedMealsFixture : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        AddFood("1", "Oats", 370);
        AddFood("2", "Banana", 89);
    }
    std::string Dir() const { return app_ / "SavedMeals"; }
    // Every file of the folder with its content, to see that nothing changed.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        if (!fs::exists(Dir())) return files;
        for (const auto& e : fs::directory_iterator(Dir())) files[e.path().filename()] = testsupport::ReadText(e.path());
        return files;
    }
    Json Save(const Json& meal, const std::string& original) {
        return Value("save_saved_meal", "[" + util::DumpJSON(meal) + ", " + util::QuoteJSON(original) + "]");
    }
    static Json Porridge(const std::string& name = "Porridge with banana") {
        return Json{{"name", name},
                    {"meal_type", "mtBreakfast"},
                    {"items", Json::array({Json{{"food_id", "1"}, {"grams", 60}}, Json{{"food_id", "2"}, {"grams", 120.5}}})}};
    }
};

TEST_F(SavedMealsFixture, SavedMealsComeBackSortedByNameAndSurviveAReopen) {
    EXPECT_EQ(Value("get_saved_meals", "[]"), Json::array());
    ASSERT_EQ(Save(Porridge(), ""), "OK");
    Json snack = Porridge("Banana snack");
    snack["meal_type"] = "mtAfternoonSnack";
    snack["items"] = Json::array({Json{{"food_id", "2"}, {"grams", 100}}});
    ASSERT_EQ(Save(snack, ""), "OK");
    Open(false);
    const Json meals = Value("get_saved_meals", "[]");
    ASSERT_EQ(meals.size(), 2u);
    EXPECT_EQ(meals[0], snack);
    EXPECT_EQ(meals[1], Porridge());
    EXPECT_EQ(Files().size(), 2u);
}

TEST_F(SavedMealsFixture, RefusedMealsWriteNothing) {
    ASSERT_EQ(Save(Porridge(), ""), "OK");
    const auto before = Files();
    struct Case {
        const char* what;
        Json meal;
        std::string original;
        const char* code;
    };
    Json blank = Porridge("   ");
    Json badType = Porridge("Other");
    badType["meal_type"] = "mtElevenses";
    Json unknownFood = Porridge("Other");
    unknownFood["items"][0]["food_id"] = "99";
    Json zeroGrams = Porridge("Other");
    zeroGrams["items"][1]["grams"] = 0;
    Json negativeGrams = Porridge("Other");
    negativeGrams["items"][1]["grams"] = -5;
    Json textGrams = Porridge("Other");
    textGrams["items"][1]["grams"] = "lots";
    const std::vector<Case> cases = {
        {"blank name", blank, "", "ERROR:name_required_short"},
        {"unknown meal type", badType, "", "ERROR:unknown_meal_type:{\"value\":\"mtElevenses\"}"},
        {"unknown food", unknownFood, "", "ERROR:food_not_found:{\"id\":\"99\"}"},
        {"zero grams", zeroGrams, "", "ERROR:invalid_item_grams:{\"id\":\"2\"}"},
        {"negative grams", negativeGrams, "", "ERROR:invalid_item_grams:{\"id\":\"2\"}"},
        {"grams not a number", textGrams, "", "ERROR:invalid_item_grams:{\"id\":\"2\"}"},
        {"a new meal under a name in use", Porridge(), "", "ERROR:saved_meal_name_taken:{\"name\":\"Porridge with banana\"}"},
        {"renaming a meal that is not saved", Porridge("Other"), "Missing", "ERROR:saved_meal_not_found:{\"name\":\"Missing\"}"},
    };
    for (const Case& c : cases) {
        const Json answer = Save(c.meal, c.original);
        ASSERT_TRUE(answer.is_string()) << c.what;
        EXPECT_EQ(answer.get<std::string>(), c.code) << c.what;
        EXPECT_EQ(Files(), before) << c.what;
    }
    const Json unknown = Value("delete_saved_meal", R"(["Missing"])");
    EXPECT_EQ(unknown, "ERROR:saved_meal_not_found:{\"name\":\"Missing\"}");
    EXPECT_EQ(Files(), before);
}

TEST_F(SavedMealsFixture, RenamingReplacesTheMealAndDeletingRemovesIt) {
    ASSERT_EQ(Save(Porridge(), ""), "OK");
    ASSERT_EQ(Save(Porridge("Oat porridge"), "Porridge with banana"), "OK");
    Json meals = Value("get_saved_meals", "[]");
    ASSERT_EQ(meals.size(), 1u);
    EXPECT_EQ(meals[0]["name"], "Oat porridge");
    EXPECT_EQ(Files().size(), 1u);
    // Saving under its own name edits it in place.
    Json edited = Porridge("Oat porridge");
    edited["items"][0]["grams"] = 80;
    ASSERT_EQ(Save(edited, "Oat porridge"), "OK");
    EXPECT_EQ(Value("get_saved_meals", "[]"), Json::array({edited}));
    // Renaming onto another meal's name is refused.
    ASSERT_EQ(Save(Porridge("Second"), ""), "OK");
    const Json taken = Save(Porridge("Second"), "Oat porridge");
    EXPECT_EQ(taken, "ERROR:saved_meal_name_taken:{\"name\":\"Second\"}");
    EXPECT_EQ(Value("delete_saved_meal", R"(["Oat porridge"])"), "OK");
    meals = Value("get_saved_meals", "[]");
    ASSERT_EQ(meals.size(), 1u);
    EXPECT_EQ(meals[0]["name"], "Second");
    EXPECT_EQ(Files().size(), 1u);
}

TEST_F(SavedMealsFixture, MalformedAndMisnamedFilesAreSkippedAndCrashLeftoversSwept) {
    ASSERT_EQ(Save(Porridge(), ""), "OK");
    const std::string kept = Files().begin()->first;
    testsupport::WriteText(Dir() + "/broken_00000000.xml", "<SavedMeal><Name>Broken</Name>");
    // A good document under another meal's file name does not count.
    testsupport::WriteText(Dir() + "/other_00000000.xml", testsupport::ReadText(Dir() + "/" + kept));
    const std::string leftover = Dir() + "/.x.xml.999999.1.tmp";  // a writer that died before its rename
    testsupport::WriteText(leftover, "left by a crash");
    Open(false);
    const Json meals = Value("get_saved_meals", "[]");
    ASSERT_EQ(meals.size(), 1u);
    EXPECT_EQ(meals[0], Porridge());
    EXPECT_FALSE(fs::exists(leftover));
}

}  // namespace
