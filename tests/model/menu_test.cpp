#include "model/menu.h"

#include <gtest/gtest.h>

#include "nations/catalog.h"

namespace model {
namespace {

using util::Json;

FoodItem food(std::string id, std::string nameEN = "", int64_t quantity = 100) {
    FoodItem f;
    f.Id = std::move(id);
    f.NameEN = std::move(nameEN);
    f.DefaultQuantity = quantity;
    return f;
}

Date ymd(int y, unsigned m, unsigned d) {
    return Date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

std::vector<std::string> ids(const std::vector<FoodItem>& foods) {
    std::vector<std::string> out;
    for (const FoodItem& f : foods) out.push_back(f.Id);
    return out;
}

TEST(MealTypes, FixedOrderLabelsAndDefs) {
    const std::vector<MealDef> defs = MealDefs();
    ASSERT_EQ(defs.size(), 6u);
    EXPECT_EQ(defs[0].Code, "mtBreakfast");
    EXPECT_EQ(defs[5].ToDict(), (Json{{"code", "mtEveningSnack"}, {"sort_index", 5}}));
    EXPECT_EQ(MealTypeLabels().at("mtAfternoonSnack"), "Afternoon Snack");
    EXPECT_EQ(MealSortIndex("mtLunch"), 2);
    EXPECT_EQ(MealSortIndex("mtBrunch"), -1);
}

TEST(MenuFoods, ReferencedFindUpsertPrune) {
    Menu m = NewMenu();
    m.Meals["mtBreakfast"] = {{"A", 1}, {"B", 2}};
    m.Meals["mtLunch"] = {{"B", 3}, {" C ", 4}};
    m.Meals["mtDinner"] = {{"", 5}};
    EXPECT_EQ(m.ReferencedFoodIDs(), (std::vector<std::string>{"A", "B", "C"}));

    m.Foods = {food("X"), food("A", "first"), food("A", "second"), food("B")};
    m.PruneFoods();
    EXPECT_EQ(ids(m.Foods), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(m.Foods[0].NameEN, "first");

    m.UpsertFood(food(" B ", "replaced"));
    EXPECT_EQ(ids(m.Foods), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(m.Foods[1].NameEN, "replaced");
    m.UpsertFood(food("  "));
    m.UpsertFood(food("C"));
    EXPECT_EQ(ids(m.Foods), (std::vector<std::string>{"A", "B", "C"}));

    ASSERT_NE(m.FindFood(" C "), nullptr);
    EXPECT_EQ(m.FindFood("c"), nullptr);
    EXPECT_EQ(m.FindFood(""), nullptr);

    m.Meals["mtBreakfast"].clear();
    m.Meals["mtLunch"].clear();
    m.PruneFoods();
    EXPECT_TRUE(m.Foods.empty());
}

TEST(MenuFoods, RealignFromCatalog) {
    Menu m = NewMenu();
    m.Meals["mtLunch"] = {{"1", 80}, {"2", 90}};
    m.Foods = {food("1", "old one", 50), food("2", "old two"), food("9", "unused")};
    EXPECT_EQ(m.RealignFoodsFromCatalog({food("7", "other")}), 0);
    EXPECT_EQ(m.Foods[0].NameEN, "old one");
    EXPECT_EQ(m.Foods.size(), 2u);  // pruned first

    const std::vector<FoodItem> catalog = {food(" 1 ", "stale"), food("1", "new one", 200), food("2", "old two")};
    EXPECT_EQ(m.RealignFoodsFromCatalog(catalog), 2);  // an equal copy counts too
    EXPECT_EQ(m.Foods[0].NameEN, "new one");
    EXPECT_EQ(m.Foods[0].DefaultQuantity, 200);
    EXPECT_EQ(m.Meals["mtLunch"][0].Quantity, 80);  // items never change
}

TEST(MenuDate, ParseMenuDateLayouts) {
    const Date today = Today();
    const std::pair<const char*, Date> cases[] = {
        {"31/12/2024", ymd(2024, 12, 31)}, {"12/31/2024", ymd(2024, 12, 31)},
        {"05/06/2024", ymd(2024, 6, 5)},   {" 2024-02-29 ", ymd(2024, 2, 29)},
        {"2024-02-30", today},             {"2023-02-29", today},
        {"2024-2-3", today},               {"", today},
        {"24-02-03", today},               {"31/12/24", today},
        {"2024-12-31T00", today},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(parseMenuDate(text), want) << text;
    EXPECT_EQ(FormatDateISO(ymd(2024, 6, 5)), "2024-06-05");
    EXPECT_EQ(FormatDateDMY(ymd(2024, 6, 5)), "05/06/2024");
}

TEST(MenuDict, FromDictItemsAndQuantities) {
    const Json dict = {
        {"name", " Week "},
        {"date", "31/12/2024"},
        {"meals",
         {{"mtBreakfast",
           Json::array({Json{{"food_id", "1"}},
                        Json{{"food_id", "2"}, {"quantity", "250"}},
                        Json{{"food_id", "1"}, {"quantity", 80.9}},
                        Json{{"food_id", "2"}, {"quantity", "80.5"}},
                        "not a map",
                        Json{{"quantity", 5.0}}})},
          {"mtBrunch", Json::array({Json{{"food_id", "3"}}})},
          {"mtLunch", "not a list"}}},
        {"foods", Json::array({food("1", "One").ToDict(), food("2", "Two").ToDict(), food("3").ToDict(),
                               food(" ", "blank").ToDict(), 7.0})},
    };
    Menu m = MenuFromDict(dict, nations::BuiltinCatalog());
    EXPECT_EQ(m.Name, " Week ");
    EXPECT_EQ(m.MenuDate, ymd(2024, 12, 31));
    EXPECT_EQ(m.Meals.size(), 6u);
    const std::vector<MealItem> want = {{"1", 100}, {"2", 250}, {"1", 80}, {"2", 100}, {"", 5}};
    EXPECT_EQ(m.Meals["mtBreakfast"], want);
    EXPECT_TRUE(m.Meals["mtLunch"].empty());
    EXPECT_EQ(ids(m.Foods), (std::vector<std::string>{"1", "2"}));  // 3 is used by no meal

    Menu listMeals = MenuFromDict({{"meals", Json::array({1.0})}}, nations::BuiltinCatalog());
    for (const auto& [code, items] : listMeals.Meals) EXPECT_TRUE(items.empty()) << code;
    EXPECT_EQ(listMeals.MenuDate, Today());
}

TEST(MenuDict, ToDictShapeAndRoundTrip) {
    Menu fresh = NewMenu();
    Json d = fresh.ToDict();
    EXPECT_EQ(d["meals"].size(), 6u);
    for (const auto& [code, list] : d["meals"].items()) EXPECT_EQ(list, Json::array()) << code;
    EXPECT_EQ(d["foods"], Json::array());
    EXPECT_EQ(d["name"], "");

    Menu m = NewMenu();
    m.Name = "Week 1";
    m.MenuDate = ymd(2024, 6, 5);
    m.Meals["mtDinner"] = {{"2", 150}, {"1", 30}};
    m.Foods = {food("1", "One"), food("2", "Two"), food("unused")};
    d = m.ToDict();
    EXPECT_EQ(ids(m.Foods), (std::vector<std::string>{"1", "2"}));  // ToDict pruned the menu
    EXPECT_EQ(d["date"], "2024-06-05");
    EXPECT_EQ(d["meals"]["mtDinner"][0], (Json{{"food_id", "2"}, {"quantity", 150}}));
    util::NumbersToFloat(d);
    Menu back = MenuFromDict(d, nations::BuiltinCatalog());
    EXPECT_EQ(back.Name, m.Name);
    EXPECT_EQ(back.MenuDate, m.MenuDate);
    EXPECT_EQ(back.Meals, m.Meals);
    EXPECT_EQ(back.Foods, m.Foods);
}

}  // namespace
}  // namespace model
