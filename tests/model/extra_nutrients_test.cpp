#include "model/extra_nutrients.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace model {
namespace {

// The list of Regulation (EU) No 1169/2011, Annex XIII, Part A, point 1, as
// printed there (vitamins, then minerals), followed by the nutrients the
// annex gives no NRV; units as the table states them.
struct Expected {
    const char* key;
    const char* unit;
    double nrv;  // -1: none
    ExtraGroup group;
};
const Expected kRegulation[] = {
    {"vitamin_a", "µg RAE", 800, ExtraGroup::kVitamins},   {"vitamin_d", "µg", 5, ExtraGroup::kVitamins},
    {"vitamin_e", "mg α-TE", 12, ExtraGroup::kVitamins},   {"vitamin_k", "µg", 75, ExtraGroup::kVitamins},
    {"vitamin_c", "mg", 80, ExtraGroup::kVitamins},        {"thiamin", "mg", 1.1, ExtraGroup::kVitamins},
    {"riboflavin", "mg", 1.4, ExtraGroup::kVitamins},      {"niacin", "mg NE", 16, ExtraGroup::kVitamins},
    {"vitamin_b6", "mg", 1.4, ExtraGroup::kVitamins},      {"folate", "µg DFE", 200, ExtraGroup::kVitamins},
    {"vitamin_b12", "µg", 2.5, ExtraGroup::kVitamins},     {"biotin", "µg", 50, ExtraGroup::kVitamins},
    {"pantothenic_acid", "mg", 6, ExtraGroup::kVitamins},  {"potassium", "mg", 2000, ExtraGroup::kMinerals},
    {"chloride", "mg", 800, ExtraGroup::kMinerals},        {"calcium", "mg", 800, ExtraGroup::kMinerals},
    {"phosphorus", "mg", 700, ExtraGroup::kMinerals},      {"magnesium", "mg", 375, ExtraGroup::kMinerals},
    {"iron", "mg", 14, ExtraGroup::kMinerals},             {"zinc", "mg", 10, ExtraGroup::kMinerals},
    {"copper", "mg", 1, ExtraGroup::kMinerals},            {"manganese", "mg", 2, ExtraGroup::kMinerals},
    {"fluoride", "mg", 3.5, ExtraGroup::kMinerals},        {"selenium", "µg", 55, ExtraGroup::kMinerals},
    {"chromium", "µg", 40, ExtraGroup::kMinerals},         {"molybdenum", "µg", 50, ExtraGroup::kMinerals},
    {"iodine", "µg", 150, ExtraGroup::kMinerals},          {"sodium", "mg", -1, ExtraGroup::kMinerals},
    {"cholesterol", "mg", -1, ExtraGroup::kFats},          {"caffeine", "mg", -1, ExtraGroup::kOther},
    {"mono_fat", "g", -1, ExtraGroup::kFats},              {"poly_fat", "g", -1, ExtraGroup::kFats},
    {"trans_fat", "g", -1, ExtraGroup::kFats},             {"omega3", "g", -1, ExtraGroup::kFats},
    {"omega6", "g", -1, ExtraGroup::kFats},                {"alcohol", "g", -1, ExtraGroup::kOther},
    {"organic_acids", "g", -1, ExtraGroup::kOther},        {"polyols", "g", -1, ExtraGroup::kOther},
    {"water", "g", -1, ExtraGroup::kOther},
};

TEST(ExtraNutrients, OrderUnitsAndReferenceValuesFollowTheRegulation) {
    ASSERT_EQ(kExtraNutrients.size(), std::size(kRegulation));
    for (size_t i = 0; i < kExtraNutrients.size(); ++i) {
        const Expected& want = kRegulation[i];
        const ExtraNutrient& got = kExtraNutrients[i];
        SCOPED_TRACE(want.key);
        EXPECT_EQ(got.key, want.key);
        EXPECT_EQ(got.unit, want.unit);
        EXPECT_EQ(got.group, want.group);
        if (want.nrv < 0) {
            EXPECT_FALSE(got.nrv.has_value());
        } else {
            ASSERT_TRUE(got.nrv.has_value());
            EXPECT_EQ(*got.nrv, want.nrv);
        }
    }
}

TEST(ExtraNutrients, LookupIsExactAndColumnsAreDistinct) {
    for (size_t i = 0; i < kExtraNutrients.size(); ++i) {
        EXPECT_EQ(ExtraNutrientIndex(kExtraNutrients[i].key), i);
        EXPECT_EQ(FindExtraNutrient(kExtraNutrients[i].key), &kExtraNutrients[i]);
    }
    for (const char* key : {"Iron", "iron ", "", "salt", "kcal", "vitamin-a"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(FindExtraNutrient(key), nullptr);
        EXPECT_FALSE(ExtraNutrientIndex(key).has_value());
    }
    std::set<std::string_view> columns;
    for (const ExtraNutrient& n : kExtraNutrients) {
        if (n.offScale == OffScale::kNone) {
            EXPECT_EQ(n.offColumn, "") << n.key;
            continue;
        }
        EXPECT_TRUE(n.offColumn.ends_with("_100g")) << n.key;
        EXPECT_TRUE(columns.insert(n.offColumn).second) << "column used twice: " << n.offColumn;
    }
}

TEST(ExtraNutrients, OpenFoodFactsGramsBecomeEachKeysUnit) {
    // The export gives grams per 100 g; 100 g of the product hold...
    struct Case {
        const char* key;
        double column;
        std::optional<double> want;
    } cases[] = {
        {"iron", 0.0012, 1.2},              // mg
        {"calcium", 0.12, 120},             // mg
        {"vitamin_c", 0.035, 35},           // mg
        {"vitamin_d", 0.0000025, 2.5},      // µg
        {"vitamin_b12", 0.0000009, 0.9},    // µg
        {"folate", 0.00011, 110},           // µg DFE from folates_100g
        {"selenium", 0.00003, 30},          // µg
        {"sodium", 0.4, 400},               // mg
        {"cholesterol", 0.21, 210},         // mg
        {"caffeine", 0.032, 32},            // mg
        {"omega3", 2.5, 2.5},               // g stays g
        {"polyols", 40, 40},                // g stays g
        {"alcohol", 5, 5 * 0.789},          // % vol: grams per 100 ml
        {"organic_acids", 3, std::nullopt}, // no column
        {"water", 90, std::nullopt},        // no column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const ExtraNutrient* n = FindExtraNutrient(c.key);
        ASSERT_NE(n, nullptr);
        const std::optional<double> got = FromOpenFoodFacts(*n, c.column);
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (c.want) {
            EXPECT_NEAR(*got, *c.want, 1e-9 * *c.want);
        }
    }
    EXPECT_EQ(FindExtraNutrient("folate")->offColumn, "folates_100g");
    EXPECT_EQ(FindExtraNutrient("niacin")->offColumn, "vitamin-pp_100g");
    EXPECT_EQ(FindExtraNutrient("alcohol")->offScale, OffScale::kPercentByVolume);
}

FoodItem Food(double fat, double protein, double carbs, double fibre) {
    FoodItem f;
    f.TotalFat = fat;
    f.Proteins = protein;
    f.TotalCarbs = carbs;
    f.Fibers = fibre;
    return f;
}

TEST(AnnexXivEnergy, ConversionFactorsOfTheRegulation) {
    const std::optional<double> none;
    struct Case {
        const char* what;
        FoodItem food;
        std::optional<double> alcohol, organicAcids, polyols;
        double kcal;
    } cases[] = {
        {"fat 9, protein 4, carbohydrate 4, fibre 2", Food(10, 5, 20, 3), none, none, none, 90 + 20 + 80 + 6},
        {"beer: 0.5 g protein, 3.6 g carbohydrate, 3.9 g alcohol at 7", Food(0, 0.5, 3.6, 0), 3.9, none, none,
         2 + 14.4 + 27.3},
        {"alcohol unknown counts as none", Food(0, 0.5, 3.6, 0), none, none, none, 2 + 14.4},
        {"vinegar: 5 g organic acids at 3", Food(0, 0, 0.6, 0), none, 5, none, 2.4 + 15},
        {"gum: 70 g carbohydrate of which 65 g polyols at 2.4", Food(0, 0, 70, 0), none, none, 65,
         5 * 4 + 65 * 2.4},
        {"gum with polyols unknown: all carbohydrate at 4", Food(0, 0, 70, 0), none, none, none, 280},
        {"polyols above carbohydrate leave none of it at 4", Food(0, 0, 10, 0), none, none, 12, 12 * 2.4},
        {"everything at once", Food(1, 2, 30, 4), 1, 0.5, 10, 9 + 8 + 80 + 8 + 7 + 1.5 + 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(AnnexXivKcal(c.food, c.alcohol, c.organicAcids, c.polyols), c.kcal, 1e-9);
    }
}

}  // namespace
}  // namespace model
