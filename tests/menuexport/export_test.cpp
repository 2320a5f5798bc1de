// The whole export text of a menu.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "menuexport/menuexport.h"
#include "util/files.h"

namespace menuexport {
namespace {

model::FoodItem food(std::string id, std::string nameEN, std::array<double, 7> v) {
    model::FoodItem f;
    f.Id = std::move(id);
    f.NameEN = std::move(nameEN);
    f.Kcal = v[0];
    f.Proteins = v[1];
    f.TotalCarbs = v[2];
    f.TotalFat = v[3];
    f.Fibers = v[4];
    f.Sugars = v[5];
    f.SaturatedFat = v[6];
    return f;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
        out.push_back(text.substr(start, nl - start));
    }
    EXPECT_EQ(start, text.size()) << "text must end with a line feed";
    return out;
}

const std::string kSep = lineSep();
const std::string kZeroTotal = writeRow({"Total", "", "", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0"},
                                        {false, false, false, true, true, true, true, true, true, true});

TEST(ExportMenuToText, ReproducesTheWorkedExample) {
    model::Menu menu;
    menu.Name = "Monday";
    menu.Meals["mtBreakfast"] = {{"1001", 200}, {"1002", 40}};
    menu.Meals["mtLunch"] = {{"9999", 150}};
    menu.Foods = {food("1001", "Milk", {64, 3.3, 4.9, 3.6, 0, 4.9, 2.3}),
                  food("1002", "Oat flakes", {372, 13.5, 58.7, 7.0, 10.0, 1.2, 1.2})};

    auto golden = util::ReadFile(VMP_TEST_MENUEXPORT_DATA "/worked_example.txt");
    ASSERT_TRUE(golden.ok()) << golden.error();
    EXPECT_EQ(ExportMenuToText(menu), *golden);
}

TEST(ExportMenuToText, MenusWithNothingToShowGiveFiveLines) {
    model::Menu noMeals;
    model::Menu emptyMeals;
    for (const auto type : model::kMealTypes) emptyMeals.Meals[std::string(type)] = {};
    model::Menu otherTypes;
    otherTypes.Meals["mtBrunch"] = {{"1", 100}};
    otherTypes.Meals["breakfast"] = {{"1", 100}};
    otherTypes.Foods = {food("1", "Bread", {250, 8, 50, 1, 3, 2, 0.2})};

    for (const auto* menu : {&noMeals, &emptyMeals, &otherTypes}) {
        const auto got = lines(ExportMenuToText(*menu));
        ASSERT_EQ(got.size(), 5u);
        EXPECT_EQ(got[0], kSep);
        EXPECT_EQ(got[1].substr(0, 6), "|Meal ");
        EXPECT_EQ(got[2], kSep);
        EXPECT_EQ(got[3], kZeroTotal);
        EXPECT_EQ(got[4], kSep);
    }
}

TEST(ExportMenuToText, RowsFollowTheMealOrderAndLabelTheFirstPrintedRow) {
    model::Menu menu;
    menu.Meals["mtEveningSnack"] = {{"a", 100}};
    menu.Meals["mtMorningSnack"] = {{"missing", 100}, {"a", 50}, {"b", 100}};
    menu.Foods = {food("a", "Apple", {52, 0.3, 14, 0.2, 2.4, 10, 0}), food("b", "", {1, 0, 0, 0, 0, 0, 0}),
                  food("a", "Apple, later copy", {50, 0, 0, 0, 0, 0, 0})};
    const auto got = lines(ExportMenuToText(menu));
    ASSERT_EQ(got.size(), 10u);
    EXPECT_EQ(got[3].substr(0, 45), "|Morning Snac|Apple, later copy" + std::string(13, ' ') + "|");
    EXPECT_EQ(got[3].substr(45, 21), "50 g        |     25|");
    EXPECT_EQ(got[4].substr(0, 45), "|" + std::string(12, ' ') + "|b" + std::string(29, ' ') + "|");  // no name: the id
    EXPECT_EQ(got[5], kSep);
    EXPECT_EQ(got[6].substr(0, 21), "|Evening Snac|Apple, ");  // label cut to the column's 12
    EXPECT_EQ(got[7], kSep);
    EXPECT_EQ(got[8].substr(0, 66), "|Total       |                              |            |   76.0|");
}

TEST(ExportMenuToText, CutsLongNamesAndOverwideSums) {
    model::Menu menu;
    const std::string name31 = "Extra virgin olive oil, organic";  // 31 code points
    const std::string chinese(std::string("\xE7\x89\x9B\xE5\xA5\xB6") + "\xE7\x89\x9B\xE5\xA5\xB6");
    menu.Meals["mtDinner"] = {{"oil", 100}, {"zh", 100}, {"big", 100}};
    menu.Foods = {food("oil", name31, {884, 0, 0, 100, 0, 0, 14}), food("zh", "", {0, 0, 0, 0, 0, 0, 0}),
                  food("big", "Huge", {123456.7 - 884, 0, 0, 0, 0, 0, 0})};
    menu.Foods[1].NameZH = chinese;
    const auto got = lines(ExportMenuToText(menu));
    ASSERT_EQ(got.size(), 9u);
    EXPECT_EQ(got[3].substr(14, 31), name31.substr(0, 30) + "|");
    EXPECT_EQ(got[4].substr(14, chinese.size() + 27), chinese + std::string(26, ' ') + "|");
    EXPECT_EQ(got[5].substr(58, 8), " 122573|");
    EXPECT_EQ(got[7].substr(58, 8), "123456.|");
}

TEST(ExportMenuToText, WritesZeroNegativeAndNonFiniteValues) {
    const double inf = std::numeric_limits<double>::infinity();
    model::Menu menu;
    menu.Meals["mtLunch"] = {{"milk", 0}, {"milk", -50}, {"odd", 100}};
    menu.Foods = {food("milk", "Milk", {64, 3.3, 4.9, 3.6, 0, 4.9, 2.3}),
                  food("odd", "Odd", {std::nan(""), inf, -inf, 1, 1, 1, 1})};
    const auto got = lines(ExportMenuToText(menu));
    ASSERT_EQ(got.size(), 9u);
    EXPECT_EQ(got[3].substr(45), "0 g         |      0|          0.0|            0.0|         0.0|         0.0|"
                                 "             0.0|                0.0|");
    EXPECT_EQ(got[4].substr(45), "-50 g       |    -32|         -1.6|           -2.5|        -1.8|        -0.0|"
                                 "            -2.5|               -1.1|");
    EXPECT_EQ(got[5].substr(58, 51), "    NaN|         +Inf|           -Inf|         1.0|");
    EXPECT_EQ(got[7].substr(58, 51), "    NaN|         +Inf|           -Inf|        -0.8|");
}

}  // namespace
}  // namespace menuexport
