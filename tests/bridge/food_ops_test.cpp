#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "fixture.h"
#include "storage/menu_files.h"

namespace {

using bridgetest::BridgeFixture;
namespace fs = std::filesystem;

int CountXml(const std::string& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir)) n += e.path().extension() == ".xml";
    return n;
}

TEST_F(BridgeFixture, SaveFoodIdRules) {
    AddFood("41", "Apple", 52);
    AddFood("42", "Pear", 57);
    struct Case {
        const char* dict;
        const char* edited;
        const char* want;  // "" = a fresh 13-digit id
    };
    const Case cases[] = {
        {R"({"id": "57", "name_en": "Apple, edited"})", "41", "41"},  // keeps the edited food's identity
        {R"({"id": "41", "name_en": "Another apple"})", "", "43"},    // 41 and 42 taken
        {R"({"name_en": "Plum"})", "", ""},
    };
    for (const Case& c : cases) {
        const util::Json id = Value("save_food", std::string("[") + c.dict + ", \"" + c.edited + "\"]");
        ASSERT_TRUE(id.is_string());
        if (*c.want) {
            EXPECT_EQ(id, c.want) << c.dict;
        } else {
            EXPECT_EQ(id.get<std::string>().size(), 13u) << id;
        }
    }
    const util::Json foods = Value("get_foods", "[]");
    ASSERT_EQ(foods.size(), 4u);  // 41 replaced in place, 43 and a fresh id added
    int named41 = 0;
    for (const auto& f : foods) named41 += f["id"] == "41" && f["display_name"] == "Apple, edited";
    EXPECT_EQ(named41, 1);
}

TEST_F(BridgeFixture, FoodWithoutAnyNameIsRefusedAndNothingWritten) {
    EXPECT_EQ(Value("save_food", R"([{"id": "7", "kcal": 10}, ""])"), "ERROR:name_required");
    EXPECT_EQ(CountXml(FoodsDir()), 0);
    EXPECT_EQ(Value("delete_food", R"(["  "])"), "ERROR:name_required_short");
    EXPECT_EQ(Value("delete_menu", R"([""])"), "ERROR:name_required_short");
    EXPECT_EQ(Value("save_menu", R"([{"name": "  "}, "", false])"), "ERROR:menu_name_required");
}

TEST_F(BridgeFixture, FileDeletedByHandIsGoneAtTheNextCall) {
    AddFood("41", "Apple", 52);
    ASSERT_EQ(Value("get_foods", "[]").size(), 1u);
    for (const auto& e : fs::directory_iterator(FoodsDir())) fs::remove(e.path());
    EXPECT_EQ(Value("get_foods", "[]").size(), 0u);
}

TEST_F(BridgeFixture, MenuTotalsUseTheMenusOwnCopies) {
    AddFood("1", "Rice", 200);
    AddFood("2", "Milk", 80);
    const std::string menu = R"({"name": "Day", "meals": {"mtLunch": [{"food_id": "1", "quantity": 150}],
        "mtDinner": [{"food_id": "2", "quantity": 50}, {"food_id": "999", "quantity": 500}]}})";
    EXPECT_EQ(Value("save_menu", "[" + menu + ", \"\", true]"), "Day");
    const util::Json menus = Value("get_menus", "[]");
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_DOUBLE_EQ(menus[0]["totals"]["kcal"].get<double>(), 340);
    EXPECT_EQ(menus[0]["totals"].size(), 8u);
    // The copy of rice stays in the menu when the catalog food changes.
    ASSERT_EQ(UpdateFood("1", "Rice", 555), "1");
    EXPECT_DOUBLE_EQ(Value("get_menus", "[]")[0]["totals"]["kcal"].get<double>(), 340);
    EXPECT_EQ(bridge::menuTotals(nullptr), util::Json::parse(
        R"({"carbs":0.0,"fats":0.0,"fibers":0.0,"kcal":0.0,"proteins":0.0,"salt":0.0,"sat_fat":0.0,"sugars":0.0})"));
}

// Each nutrient gets a value of its own, so a nutrient whose names are
// mixed up with another's (in the file, the dictionary or the totals) puts
// a value in the wrong place: the page's dictionary goes to the food file,
// comes back from that file, and is summed into the menu's totals.
TEST_F(BridgeFixture, EachNutrientKeepsItsValueUnderEveryName) {
    struct Case {
        const char* key;        // dictionary key
        const char* element;    // food file element, in file order
        const char* totalsKey;  // key of the menu totals
        double value;           // per 100 g; exact in binary, so 2x is exact too
        const char* text;       // as the file writes it
    };
    const Case cases[] = {
        {"kcal", "Kcal", "kcal", 101.5, "101.5"},
        {"total_fat", "TotalFat", "fats", 3.5, "3.5"},
        {"saturated_fat", "SaturatedFat", "sat_fat", 2.25, "2.25"},
        {"proteins", "Proteins", "proteins", 4.75, "4.75"},
        {"total_carbs", "TotalCarbs", "carbs", 6.25, "6.25"},
        {"sugars", "Sugars", "sugars", 5.5, "5.5"},
        {"fibers", "Fibers", "fibers", 7.5, "7.5"},
        {"salt", "Salt", "salt", 8.75, "8.75"},
    };
    util::Json food{{"id", "1"}, {"name_en", "Bean"}, {"default_quantity", 100.0}};
    for (const Case& c : cases) food[c.key] = c.value;
    ASSERT_EQ(Value("save_food", "[" + util::DumpJSON(food) + ", \"\"]"), "1");
    EXPECT_EQ(Value("save_menu", R"([{"name": "Day", "meals": {"mtLunch": [{"food_id": "1", "quantity": 200}]}}, "", true])"),
              "Day");

    const std::string file = testsupport::ReadText(FoodsDir() + "/Bean_1.xml");
    const util::Json loaded = Value("get_foods", "[]");
    ASSERT_EQ(loaded.size(), 1u);
    const util::Json menus = Value("get_menus", "[]");
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0]["totals"].size(), std::size(cases));
    size_t previous = 0;
    for (const Case& c : cases) {
        const std::string line = std::string("<") + c.element + ">" + c.text + "</" + c.element + ">";
        const size_t at = file.find(line);
        ASSERT_NE(at, std::string::npos) << line << " missing from\n" << file;
        EXPECT_GT(at, previous) << line << " out of order in\n" << file;
        previous = at;
        EXPECT_EQ(loaded[0][c.key], c.value) << c.key;
        EXPECT_EQ(menus[0]["totals"][c.totalsKey], 2 * c.value) << c.totalsKey;
    }
}

TEST_F(BridgeFixture, SavedMenuTakesCopiesOfCatalogFoodsItUses) {
    AddFood("1", "Rice", 130);
    EXPECT_EQ(Value("save_menu", R"([{"name": "Plain", "meals": {"mtLunch": [{"food_id": "1", "quantity": 100}]}}, "", false])"), "Plain");
    const util::Json menu = Value("get_menu", R"(["Plain"])");
    ASSERT_EQ(menu["foods"].size(), 1u);
    EXPECT_EQ(menu["foods"][0]["id"], "1");
    EXPECT_EQ(Value("get_menu", R"(["plain"])"), "ERROR:menu_not_found:{\"name\":\"plain\"}");
    EXPECT_EQ(Value("get_menu", R"(["Plain "])"), "ERROR:menu_not_found:{\"name\":\"Plain \"}");
}

TEST_F(BridgeFixture, RenamesNeverLoseOrOverwriteMenus) {
    AddFood("1", "Rice", 130);
    const auto save = [&](const std::string& name, const std::string& edited, bool asNew) {
        const util::Json dict{{"name", name}, {"meals", {{"mtLunch", {{{"food_id", "1"}, {"quantity", 100.0}}}}}}};
        return Value("save_menu", "[" + util::DumpJSON(dict) + ", " + util::QuoteJSON(edited) + ", " + (asNew ? "true" : "false") + "]");
    };
    EXPECT_EQ(save("Lunch", "", true), "Lunch");
    EXPECT_EQ(save("Dinner", "", true), "Dinner");
    EXPECT_EQ(save("Dinner", "", true), "Dinner_1");  // save as new under a used name
    // Letter case only: the one menu is renamed, its old file gone.
    EXPECT_EQ(save("lunch", "Lunch", false), "lunch");
    // Onto another menu's name: saved under a free variant, Dinner kept.
    EXPECT_EQ(save("DINNER", "lunch", false), "DINNER_2");
    std::vector<std::string> names;
    for (const auto& m : Value("get_menus", "[]")) names.push_back(m["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"Dinner", "Dinner_1", "DINNER_2"}));
    EXPECT_EQ(CountXml(MenusDir()), 3);
}

TEST_F(BridgeFixture, RealignRefreshesEveryCopyTheCatalogHas) {
    AddFood("1", "Rice", 130);
    AddFood("2", "Beans", 100);
    Value("save_menu", R"([{"name": "M", "meals": {"mtLunch": [{"food_id": "1", "quantity": 100},
        {"food_id": "2", "quantity": 100}]}}, "", true])");
    Value("delete_food", R"(["2"])");
    // A copy counts as refreshed even when it already equals the catalog's food.
    util::Json answer = Value("realign_menu_foods", R"([" M "])");
    EXPECT_EQ(answer["realigned"], 1);
    EXPECT_EQ(answer["name"], "M");
    UpdateFood("1", "Rice", 200);
    answer = Value("realign_menu_foods", R"(["M"])");
    EXPECT_EQ(answer["realigned"], 1);
    EXPECT_EQ(answer["foods"].size(), 2u);  // the copy of the deleted food stays
    EXPECT_DOUBLE_EQ(answer["totals"]["kcal"].get<double>(), 300);
    EXPECT_EQ(Value("realign_menu_foods", R"([" Gone "])"), "ERROR:menu_not_found:{\"name\":\"Gone\"}");
}

TEST_F(BridgeFixture, DeletedCatalogFoodStaysInMenus) {
    AddFood("1", "Rice", 130);
    Value("save_menu", R"([{"name": "M", "meals": {"mtLunch": [{"food_id": "1", "quantity": 100}]}}, "", true])");
    EXPECT_EQ(Value("delete_food", R"(["1"])"), "OK");
    EXPECT_EQ(Value("get_foods", "[]").size(), 0u);
    EXPECT_DOUBLE_EQ(Value("get_menus", "[]")[0]["totals"]["kcal"].get<double>(), 130);
    EXPECT_EQ(Value("delete_menu", R"([" m "])"), "OK");
    EXPECT_EQ(Value("get_menus", "[]").size(), 0u);
}

// A delete that leaves an entry of the food or menu behind (here a folder
// under one of its file names, which no removal takes away) answers the
// generic error naming it, and the food or menu is still there.
TEST_F(BridgeFixture, DeletesThatLeaveAFileBehindAnswerAnError) {
    AddFood("7", "Rice", 130);
    Value("save_menu", R"([{"name": "Week"}, "", true])");
    const std::string foodBlock = FoodsDir() + "/Aaa_7.xml";
    const std::string menuBlock = MenusDir() + "/" + fs::path(storage::MenuFilePath(MenusDir(), "Week")).filename().string();
    fs::rename(menuBlock, MenusDir() + "/Week.xml");  // the menu now lives under its legacy name
    fs::create_directory(foodBlock);
    fs::create_directory(menuBlock);

    const std::string food = Value("delete_food", R"(["7"])").get<std::string>();
    EXPECT_EQ(food, "ERROR:generic:" + util::DumpJSON(util::Json{{"detail", "remove " + foodBlock + ": Is a directory"}}));
    EXPECT_EQ(Value("get_foods", "[]").size(), 1u);
    const std::string menu = Value("delete_menu", R"(["Week"])").get<std::string>();
    EXPECT_EQ(menu, "ERROR:generic:" + util::DumpJSON(util::Json{{"detail", "remove " + menuBlock + ": Is a directory"}}));
    EXPECT_EQ(Value("get_menus", "[]").size(), 1u);

    fs::remove(foodBlock);
    fs::remove(menuBlock);
    EXPECT_EQ(Value("delete_food", R"(["7"])"), "OK");
    EXPECT_EQ(Value("delete_menu", R"(["Week"])"), "OK");
    EXPECT_EQ(Value("get_foods", "[]").size(), 0u);
    EXPECT_EQ(Value("get_menus", "[]").size(), 0u);
}

}  // namespace

namespace {

// get_foods is written straight from the records: its text must be exactly
// what the dictionaries dump to, for every kind of value a food holds.
TEST_F(BridgeFixture, FoodsAnswerIsTheDumpOfTheDictionaries) {
    const char* foods[] = {
        R"({"id": "1", "name_en": "Plain", "kcal": 52})",
        R"({"id": "2", "name_en": "Tags <b> & \"quotes\"\\", "name_it": "Mela\u2028riga", "name_zh": "苹果",
            "name_ar": "تفاح", "brand": "  Acme  ", "fats": 0.1, "sat_fat": 1e-7, "carbs": 123456789.25,
            "proteins": 0.30000000000000004, "sugars": 2.5, "fibers": 0, "salt": 0.0001,
            "vegan": true, "vegetarian": true, "vegetarian_fish": false, "validated": true,
            "default_quantity": 250, "notes": "line one\nline\ttwo", "nation_codes": ["IT", "FR"]})",
        R"({"id": "3", "name_en": "Placeholder brand", "brand": "n/a", "nation_codes": []})",
    };
    for (const char* f : foods) {
        ASSERT_TRUE(Value("save_food", std::string("[") + f + ", \"\"]").is_string()) << f;
    }
    for (const char* language : {"en", "it", "zh"}) {
        ASSERT_EQ(Value("save_app_settings", std::string(R"([{"working_nation_codes": ["IT"], "display_language": ")") +
                                                language + "\"}]"), "OK");
        const bridge::CallAnswer answer = Call("get_foods", "[]");
        ASSERT_EQ(answer.status, 0);
        EXPECT_EQ(answer.json, util::DumpJSON(bridge_->GetFoods())) << language;
    }
}

// get_menus is written straight from the loaded menus: its text must be
// exactly what the menus' dictionaries with their totals dump to, for names
// that need escaping, meals empty and full, quantities, fractional totals,
// food copies of every kind, a menu with no items at all, and no menus.
TEST_F(BridgeFixture, MenusAnswerIsTheDumpOfTheDictionaries) {
    EXPECT_EQ(Call("get_menus", "[]").json, util::DumpJSON(bridge_->GetMenus()));
    const char* foods[] = {
        R"({"id": "1", "name_en": "Plain", "kcal": 52, "default_quantity": 80})",
        R"({"id": "2", "name_en": "Tags <b> & \"quotes\"\\", "name_it": "Mela\u2028riga", "name_zh": "苹果",
            "brand": "n/a", "fats": 0.1, "sat_fat": 1e-7, "carbs": 123456789.25, "proteins": 0.30000000000000004,
            "salt": 0.0001, "vegan": true, "validated": true, "notes": "line one\nline\ttwo",
            "nation_codes": ["IT", "FR"]})",
    };
    for (const char* f : foods) {
        ASSERT_TRUE(Value("save_food", std::string("[") + f + ", \"\"]").is_string()) << f;
    }
    const char* menus[] = {
        R"({"name": "Day <1> & \"more\"", "date": "2024-02-29", "meals": {"mtLunch": [{"food_id": "1", "quantity": 150},
            {"food_id": "2", "quantity": 33}], "mtEveningSnack": [{"food_id": "2", "quantity": 7}]}})",
        R"({"name": "Empty day", "date": "2023-12-31", "meals": {}})",
        R"({"name": "Ünïcode 菜单", "meals": {"mtBreakfast": [{"food_id": "1", "quantity": 1}]}})",
    };
    for (const char* m : menus) {
        ASSERT_TRUE(Value("save_menu", std::string("[") + m + ", \"\", true]").is_string()) << m;
    }
    const bridge::CallAnswer answer = Call("get_menus", "[]");
    ASSERT_EQ(answer.status, 0);
    EXPECT_EQ(util::Json::parse(answer.json).size(), std::size(menus));
    EXPECT_EQ(answer.json, util::DumpJSON(bridge_->GetMenus()));
}

// The encoded answer is kept while nothing changes and written afresh when a
// food file or the display language changes.
TEST_F(BridgeFixture, FoodsAnswerIsKeptUntilFoodsOrLanguageChange) {
    AddFood("41", "Apple", 52);
    // Files written in the last seconds are read again at every load (their
    // times may not tell a quick second write apart); older ones are not.
    for (const auto& e : fs::directory_iterator(FoodsDir())) {
        fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::seconds(10));
    }
    const auto first = bridge_->GetFoodsJSON();
    EXPECT_EQ(bridge_->GetFoodsJSON(), first);

    AddFood("42", "Pear", 57);
    const auto afterSave = bridge_->GetFoodsJSON();
    EXPECT_NE(afterSave, first);
    EXPECT_EQ(util::Json::parse(*afterSave).size(), 2u);

    ASSERT_EQ(Value("save_app_settings", R"([{"working_nation_codes": ["IT"], "display_language": "it"}])"), "OK");
    EXPECT_NE(bridge_->GetFoodsJSON(), afterSave);

    for (const auto& e : fs::directory_iterator(FoodsDir())) fs::remove(e.path());
    EXPECT_EQ(*bridge_->GetFoodsJSON(), "[]");
}

}  // namespace
