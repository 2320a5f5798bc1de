#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "fixture.h"
#include "model/menudate.h"

namespace {

using bridgetest::BridgeFixture;

class ShoppingFixture : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        AddFood("1", "Rice", 130);
        AddFood("2", "olive oil", 884);
        AddFood("3", "Beans", 100);
        AddFood("4", "  Apple", 52);
        SaveMenu("Monday", "2026-03-02", R"({"mtLunch": [{"food_id": "1", "quantity": 100}, {"food_id": "2", "quantity": 10}]})");
        // Rice twice in one menu counts one menu; the date in another layout.
        SaveMenu("Tuesday", "03/03/2026",
                 R"({"mtLunch": [{"food_id": "1", "quantity": 150}, {"food_id": "3", "quantity": 80}],
                     "mtDinner": [{"food_id": "1", "quantity": 50}, {"food_id": "4", "quantity": 120}]})");
        SaveMenu("Next week", "2026-03-10", R"({"mtLunch": [{"food_id": "1", "quantity": 999}]})");
        SaveMenu("Undated", "2026-03-02", R"({"mtLunch": [{"food_id": "2", "quantity": 500}]})");
        // A date the menu reader cannot read: the menu is left out of every range.
        for (const auto& entry : std::filesystem::directory_iterator(MenusDir())) {
            std::string text = testsupport::ReadText(entry.path());
            if (text.find("Undated") == std::string::npos) continue;
            text = std::regex_replace(text, std::regex("<Date>[^<]*</Date>"), "<Date>sometime</Date>");
            testsupport::WriteText(entry.path(), text);
        }
    }
    void SaveMenu(const std::string& name, const std::string& date, const std::string& meals) {
        Value("save_menu", R"([{"name": ")" + name + R"(", "date": ")" + date + R"(", "meals": )" + meals + R"(}, "", true])");
    }
    util::Json List(const std::string& from, const std::string& to) {
        return Value("get_shopping_list", "[" + util::QuoteJSON(from) + ", " + util::QuoteJSON(to) + "]");
    }
};

TEST_F(ShoppingFixture, SumsTheMenusOfTheRange) {
    // Beans leaves the catalog: its name comes from the menu's own copy.
    Value("delete_food", R"(["3"])");
    const util::Json want = util::Json::parse(R"([
        {"food_id": "4", "name": "Apple", "grams": 120, "menus": 1, "cost": null},
        {"food_id": "3", "name": "Beans", "grams": 80, "menus": 1, "cost": null},
        {"food_id": "2", "name": "olive oil", "grams": 10, "menus": 1, "cost": null},
        {"food_id": "1", "name": "Rice", "grams": 300, "menus": 2, "cost": null}])");
    EXPECT_EQ(List("2026-03-02", "2026-03-03"), want);
    // The same range in the other layouts; a one-day range; a range with no menu.
    EXPECT_EQ(List("02/03/2026", "03/03/2026"), want);
    EXPECT_EQ(List("2026-03-10", "2026-03-10"),
              util::Json::parse(R"([{"food_id": "1", "name": "Rice", "grams": 999, "menus": 1, "cost": null}])"));
    EXPECT_EQ(List("2026-04-01", "2026-04-30"), util::Json::array());
}

TEST_F(ShoppingFixture, AMenuWhoseDateDoesNotReadIsInNoRange) {
    // The reader gives such a menu today's date; the list must not count it.
    const std::string today = model::FormatDateISO(model::Today());
    EXPECT_EQ(List(today, today), util::Json::array());
    const util::Json all = List("2000-01-01", "2099-12-31");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2], util::Json::parse(R"({"food_id": "2", "name": "olive oil", "grams": 10, "menus": 1, "cost": null})"));
    EXPECT_EQ(all[3], util::Json::parse(R"({"food_id": "1", "name": "Rice", "grams": 1299, "menus": 3, "cost": null})"));
}

TEST_F(ShoppingFixture, EachLineCostsItsGramsAtTheFoodsPrice) {
    // Rice: 2.00 for 500 g; oil 9.00 for 1000 g; beans and apple have no price
    // (the apple knows a nutrient only).
    Value("save_food_extras", R"(["1", {"price": {"amount": 2, "grams": 500}}])");
    Value("save_food_extras", R"(["2", {"price": {"amount": 9, "grams": 1000}}])");
    Value("save_food_extras", R"(["4", {"nutrients": {"vitamin_c": 4.6}}])");
    const util::Json list = List("2026-03-02", "2026-03-03");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_TRUE(list[0]["cost"].is_null()) << list[0];  // Apple
    EXPECT_TRUE(list[1]["cost"].is_null()) << list[1];  // Beans
    EXPECT_DOUBLE_EQ(list[2]["cost"].get<double>(), 0.09);  // 10 g of oil
    EXPECT_DOUBLE_EQ(list[3]["cost"].get<double>(), 1.2);   // 300 g of rice
    EXPECT_EQ(list[3]["grams"], 300);
}

TEST_F(ShoppingFixture, NamesInTheDisplayLanguage) {
    Value("save_food", R"([{"id": "1", "name_en": "Rice", "name_it": "Riso"}, "1"])");
    Value("save_app_settings", R"([{"display_language": "it", "working_nation_codes": ["380"]}])");
    const util::Json list = List("2026-03-02", "2026-03-02");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["name"], "olive oil");
    EXPECT_EQ(list[1]["name"], "Riso");
}

TEST_F(ShoppingFixture, RangeErrors) {
    EXPECT_EQ(List("2026-03-04", "2026-03-02"),
              R"(ERROR:date_range_reversed:{"from":"2026-03-04","to":"2026-03-02"})");
    EXPECT_EQ(List("someday", "2026-03-02"), R"(ERROR:invalid_date:{"value":"someday"})");
    EXPECT_EQ(List("2026-03-02", "2026-02-30"), R"(ERROR:invalid_date:{"value":"2026-02-30"})");
}

}  // namespace
