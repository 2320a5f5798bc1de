// The rule of values that cannot be true of a food per 100 g.
#include "model/food_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

namespace model {
namespace {

// A plain food that passes: 20 g fat (8 saturated), 10 g protein, 50 g
// carbohydrate (20 sugars, fibre included: 5 g), 1 g salt, 420 kcal.
FoodItem plainFood() {
    FoodItem f;
    f.NameEN = "Plain";
    f.Kcal = 420;
    f.TotalFat = 20;
    f.SaturatedFat = 8;
    f.Proteins = 10;
    f.TotalCarbs = 50;
    f.Sugars = 20;
    f.Fibers = 5;
    f.Salt = 1;
    return f;
}

struct Case {
    const char* what;
    std::function<void(FoodItem&)> change;
    const char* field;  // nullptr: no problem expected
    FoodProblemKind kind;
};

TEST(FoodChecks, FindsEachImpossibleValueWithItsFieldAndKind) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using K = FoodProblemKind;
    const Case cases[] = {
        {"plain food", [](FoodItem&) {}, nullptr, K::Negative},
        {"negative energy", [](FoodItem& f) { f.Kcal = -50; }, "kcal", K::Negative},
        {"negative fat", [](FoodItem& f) { f.TotalFat = -5; }, "total_fat", K::Negative},
        {"negative salt", [](FoodItem& f) { f.Salt = -0.1; }, "salt", K::Negative},
        {"fat of 1e9 g", [](FoodItem& f) { f.TotalFat = 1e9; }, "total_fat", K::Above100g},
        {"fibre above 100 g", [](FoodItem& f) { f.Fibers = 100.5; }, "fibers", K::Above100g},
        {"energy above the ceiling", [](FoodItem& f) { f.Kcal = 910; }, "kcal", K::EnergyAboveMax},
        {"infinite protein", [=](FoodItem& f) { f.Proteins = inf; }, "proteins", K::NotFinite},
        {"NaN sugars", [=](FoodItem& f) { f.Sugars = nan; }, "sugars", K::NotFinite},
        {"minus infinite energy", [=](FoodItem& f) { f.Kcal = -inf; }, "kcal", K::NotFinite},
        {"saturated above fat", [](FoodItem& f) { f.SaturatedFat = 20.5; }, "saturated_fat", K::SaturatedAboveFat},
        {"sugars above carbohydrate", [](FoodItem& f) { f.Sugars = 51; }, "sugars", K::SugarsAboveCarbs},
        {"parts above 100 g", [](FoodItem& f) { f.TotalCarbs = 70; }, "", K::PartsAbove100g},
        {"fibre larger than carbohydrate counts", [](FoodItem& f) {
             f.TotalCarbs = 10; f.Sugars = 0; f.Fibers = 80; }, "", K::PartsAbove100g},
    };
    for (const Case& c : cases) {
        FoodItem food = plainFood();
        c.change(food);
        const auto problems = CheckFoodValues(food);
        if (c.field == nullptr) {
            EXPECT_TRUE(problems.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_EQ(problems[0].field, c.field) << c.what;
        EXPECT_EQ(problems[0].kind, c.kind) << c.what;
    }
}

TEST(FoodChecks, LimitsThemselvesPass) {
    // Pure fat at the tables' own energy, a value of exactly 100 g, parts
    // rounded just past 100 g, carbohydrate that already holds its fibre.
    const std::function<void(FoodItem&)> cases[] = {
        [](FoodItem& f) { f = FoodItem{}; f.TotalFat = 100; f.SaturatedFat = 40; f.Kcal = 902; },
        [](FoodItem& f) { f = FoodItem{}; f.TotalCarbs = 100; f.Sugars = 100; f.Kcal = 400; },
        [](FoodItem& f) { f = FoodItem{}; f.TotalFat = 100; f.Proteins = 0.3; f.Salt = 0.1; f.Kcal = 884; },
        [](FoodItem& f) { f = FoodItem{}; f.TotalFat = 30.6; f.Proteins = 16.5; f.TotalCarbs = 42.1;
                          f.Fibers = 34.4; f.Kcal = 486; },
        [](FoodItem& f) { f = FoodItem{}; },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        FoodItem food;
        cases[i](food);
        EXPECT_TRUE(CheckFoodValues(food).empty()) << "case " << i;
    }
}

TEST(FoodChecks, EachValueIsJudgedAloneBeforeThePairsAndTheSum) {
    FoodItem food = plainFood();
    food.Kcal = -1;
    food.TotalFat = 1e9;
    food.SaturatedFat = 2e9;  // above fat too, but already above 100 g
    const auto problems = CheckFoodValues(food);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].field, "kcal");
    EXPECT_EQ(problems[1].field, "total_fat");
    EXPECT_EQ(problems[2].field, "saturated_fat");
    EXPECT_EQ(problems[2].kind, FoodProblemKind::Above100g);
}

TEST(FoodChecks, CodesAreDistinct) {
    using K = FoodProblemKind;
    const K kinds[] = {K::NotFinite, K::Negative, K::Above100g, K::PartsAbove100g,
                       K::EnergyAboveMax, K::SaturatedAboveFat, K::SugarsAboveCarbs};
    std::set<std::string_view> codes;
    for (K k : kinds) {
        EXPECT_FALSE(FoodProblemCode(k).empty());
        codes.insert(FoodProblemCode(k));
    }
    EXPECT_EQ(codes.size(), std::size(kinds));
}

}  // namespace
}  // namespace model
