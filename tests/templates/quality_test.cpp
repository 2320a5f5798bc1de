// Plausibility of the starter catalog's values and flags. Carbohydrate in
// the catalog is total carbohydrate with fibre included, so the available
// part is TotalCarbs - Fibers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "generated_catalog.h"
#include "model/food_checks.h"

namespace templategen {
namespace {

// Foods whose energy the general factors cannot explain, by English name,
// with the reason.
const std::map<std::string, std::string> kEnergyExceptions = {
    {"Beer (lager)", "alcohol, 7 kcal/g"},
    {"Red wine", "alcohol, 7 kcal/g"},
    {"White wine", "alcohol, 7 kcal/g"},
    {"Wine vinegar", "acetic acid, about 3.6 kcal/g"},
};

// 4 kcal/g protein and available carbohydrate, 9 kcal/g fat, 2 kcal/g fibre.
double atwaterKcal(const model::FoodItem& f) {
    return 4 * f.Proteins + 4 * (f.TotalCarbs - f.Fibers) + 9 * f.TotalFat + 2 * f.Fibers;
}

bool agreesWithAtwater(const model::FoodItem& f) {
    return std::abs(f.Kcal - atwaterKcal(f)) <= std::max(0.15 * f.Kcal, 15.0);
}

class CatalogQualityTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Generated().error, "") << "the generated catalog could not be read"; }
    const GeneratedCatalog& c = Generated();
};

TEST_F(CatalogQualityTest, EnergyAgreesWithTheAtwaterEstimate) {
    for (const model::FoodItem& f : c.foods) {
        if (kEnergyExceptions.count(f.NameEN)) continue;
        EXPECT_TRUE(agreesWithAtwater(f)) << f.NameEN << ": " << f.Kcal << " kcal given, " << atwaterKcal(f)
                                          << " kcal from protein, carbohydrate, fat and fibre";
    }
}

TEST_F(CatalogQualityTest, EnergyExceptionsAreRealAndNeeded) {
    for (const auto& [name, reason] : kEnergyExceptions) {
        const model::FoodItem* f = FoodNamed(name);
        ASSERT_NE(f, nullptr) << "no food named " << name;
        EXPECT_FALSE(agreesWithAtwater(*f)) << name << " (" << reason << ") no longer needs an exception";
    }
}

// Every starter food passes the rule save_food and the import apply; the
// catalog counts fibre inside carbohydrate, and counting it again would
// refuse dry pulses, nuts and seeds.
TEST_F(CatalogQualityTest, EveryFoodPassesTheImpossibleValuesRule) {
    ASSERT_FALSE(c.foods.empty());
    for (const model::FoodItem& f : c.foods) {
        for (const model::FoodProblem& p : model::CheckFoodValues(f)) {
            ADD_FAILURE() << f.NameEN << ": " << (p.field.empty() ? "parts" : p.field) << " "
                          << model::FoodProblemCode(p.kind) << " (" << p.value << ")";
        }
    }
}

TEST_F(CatalogQualityTest, PartsNeverExceedTheirWhole) {
    for (const model::FoodItem& f : c.foods) {
        for (double v : {f.Kcal, f.TotalFat, f.SaturatedFat, f.Proteins, f.TotalCarbs, f.Sugars, f.Fibers, f.Salt}) {
            EXPECT_GE(v, 0) << f.NameEN;
        }
        EXPECT_LE(f.SaturatedFat, f.TotalFat) << f.NameEN;
        EXPECT_LE(f.Sugars, f.TotalCarbs) << f.NameEN;
        EXPECT_LE(f.Fibers, f.TotalCarbs) << f.NameEN;
        EXPECT_LE(f.TotalFat + f.Proteins + f.TotalCarbs + f.Salt, 100.5) << f.NameEN << ": more than 100 g in 100 g";
    }
}

TEST_F(CatalogQualityTest, DietFlagsNest) {
    for (const model::FoodItem& f : c.foods) {
        if (f.Vegan) {
            EXPECT_TRUE(f.Vegetarian) << f.NameEN << " is vegan but not vegetarian";
        }
        if (f.Vegetarian) {
            EXPECT_TRUE(f.VegetarianFish) << f.NameEN << " is vegetarian but does not fit with fish";
        }
    }
}

TEST_F(CatalogQualityTest, DietMenusUseOnlyFoodsOfThatDiet) {
    const std::map<std::string, std::function<bool(const model::FoodItem&)>> diets = {
        {"Vegan day", [](const model::FoodItem& f) { return f.Vegan; }},
        {"Vegetarian day", [](const model::FoodItem& f) { return f.Vegetarian; }},
        {"Pescatarian day", [](const model::FoodItem& f) { return f.VegetarianFish; }},
    };
    for (const auto& [name, fits] : diets) {
        bool found = false;
        for (const auto& menu : c.menusOwnCopies) {
            if (menu->Name != name) continue;
            found = true;
            for (const model::FoodItem& f : menu->Foods) EXPECT_TRUE(fits(f)) << name << " uses " << f.NameEN;
        }
        EXPECT_TRUE(found) << "no menu named " << name;
    }
}

TEST_F(CatalogQualityTest, PortionsAndSpecialtiesArePlausible) {
    size_t specialties = 0;
    for (const model::FoodItem& f : c.foods) {
        EXPECT_GT(f.DefaultQuantity, 0) << f.NameEN;
        EXPECT_LE(f.DefaultQuantity, 500) << f.NameEN;
        if (!f.NationCodes.empty()) ++specialties;
    }
    // Most foods are sold everywhere; a few dozen specialties name their nations.
    EXPECT_GE(specialties, 24u);
    EXPECT_LE(specialties, c.foods.size() / 5);
}

}  // namespace
}  // namespace templategen
