// Which foods fit which diet, from the three flags.
#include "model/diet.h"

#include <gtest/gtest.h>

namespace model {
namespace {

FoodItem flagged(bool vegan, bool vegetarian, bool fish) {
    FoodItem f;
    f.Vegan = vegan;
    f.Vegetarian = vegetarian;
    f.VegetarianFish = fish;
    return f;
}

TEST(Diet, FitsTable) {
    struct Case {
        const char* what;
        FoodItem food;
        bool any, vegetarianFish, vegetarian, vegan;
    };
    const Case cases[] = {
        {"no flag (meat)", flagged(false, false, false), true, false, false, false},
        {"fish only", flagged(false, false, true), true, true, false, false},
        {"vegetarian and fish (cheese)", flagged(false, true, true), true, true, true, false},
        {"vegetarian only", flagged(false, true, false), true, true, true, false},
        {"all three (lentils)", flagged(true, true, true), true, true, true, true},
        {"vegan only", flagged(true, false, false), true, true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitsDiet(c.food, Diet::Any), c.any) << c.what;
        EXPECT_EQ(FitsDiet(c.food, Diet::VegetarianFish), c.vegetarianFish) << c.what;
        EXPECT_EQ(FitsDiet(c.food, Diet::Vegetarian), c.vegetarian) << c.what;
        EXPECT_EQ(FitsDiet(c.food, Diet::Vegan), c.vegan) << c.what;
    }
}

TEST(Diet, NamesReadBackAndNothingElseReads) {
    for (Diet d : {Diet::Any, Diet::Vegetarian, Diet::VegetarianFish, Diet::Vegan}) {
        EXPECT_EQ(DietFromName(DietName(d)), d) << DietName(d);
    }
    EXPECT_EQ(DietName(Diet::VegetarianFish), "vegetarian_fish");
    for (const char* other : {"", "Vegan", " vegan", "pescatarian", "omnivore", "vegetarian-fish"}) {
        EXPECT_FALSE(DietFromName(other).has_value()) << other;
    }
}

}  // namespace
}  // namespace model
