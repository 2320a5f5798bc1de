// The unmet reasons in both forms: each sentence shape the planner builds,
// its English words and its id with the named values a page words it from.
// The two forms must tell the same thing, so each case checks both.
#include "planner/reasons.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace planner {
namespace {

using testing::Request;

struct BandCase {
    const char* name;
    Band band;
    double reached;
    double fixedOnly;
    const char* request;
    bool withEnergy;
    const char* text;
    const char* id;
    const char* args;
};

const Band kEnergy{"kcal", 1900, 2100, 2000};

TEST(PlannerReasons, EachBandShapeHasItsIdAndValues) {
    const BandCase cases[] = {
        {"locked items past an upper bound", {"salt", std::nullopt, 6, 6}, 7.25, 7.25, "{}", true,
         "the kept and locked items alone give 7.3 g of salt a day", "fixed_over",
         R"({"key": "salt", "unit": "g", "amount": 7.25})"},
        {"a nutrient short, no energy range", {"proteins", 60, std::nullopt, 60}, 41.5, 0, R"({"diet": "vegan"})",
         false, "at most 41.5 g of proteins a day with vegan foods", "band_low",
         R"({"key": "proteins", "unit": "g", "amount": 41.5, "diet": "vegan", "priced": false, "excluded": false})"},
        {"a nutrient short within the energy range", {"total_fat", 70, 90, 70}, 45.5, 0,
         R"({"diet": "vegetarian_fish", "mode": "cheapest", "exclude": ["oats"]})", true,
         "at most 45.5 g of total fat a day with vegetarian and fish foods that have a price, without the excluded "
         "ones within 1,900-2,100 kcal",
         "band_low_in_energy",
         R"({"key": "total_fat", "unit": "g", "amount": 45.5, "diet": "vegetarian_fish", "priced": true,
             "excluded": true, "energy_lo": 1900, "energy_hi": 2100})"},
        {"an extra nutrient's own unit", {"vitamin_c", 80, std::nullopt, 80}, 12, 0, "{}", true,
         "at most 12 mg of vitamin c a day with the allowed foods within 1,900-2,100 kcal", "band_low_in_energy",
         R"({"key": "vitamin_c", "unit": "mg", "amount": 12, "diet": "any", "priced": false, "excluded": false,
             "energy_lo": 1900, "energy_hi": 2100})"},
        {"energy short names the item limits", kEnergy, 1450, 0, R"({"diet": "vegetarian", "max_grams_per_item": 300})",
         true, "at most 1,450 kcal a day with vegetarian foods, at most 300 g an item and the meals' item limits",
         "energy_low",
         R"({"key": "kcal", "unit": "kcal", "amount": 1450, "diet": "vegetarian", "priced": false, "excluded": false,
             "max_grams": 300})"},
        {"energy over, no range clause for energy itself", kEnergy, 2400, 300, "{}", true,
         "at least 2,400 kcal a day with the allowed foods", "band_high",
         R"({"key": "kcal", "unit": "kcal", "amount": 2400, "diet": "any", "priced": false, "excluded": false})"},
        {"a nutrient over, the fixed part within the bound", {"sugars", std::nullopt, 50, 50}, 64, 20, "{}", true,
         "at least 64 g of sugars a day with the allowed foods within 1,900-2,100 kcal", "band_high_in_energy",
         R"({"key": "sugars", "unit": "g", "amount": 64, "diet": "any", "priced": false, "excluded": false,
             "energy_lo": 1900, "energy_hi": 2100})"},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Reason r = BandReason(c.band, c.reached, c.fixedOnly, Request(c.request),
                                    c.withEnergy ? std::optional<Band>(kEnergy) : std::nullopt);
        EXPECT_EQ(r.Text, c.text);
        EXPECT_EQ(r.Id, c.id);
        EXPECT_EQ(r.Args, util::Json::parse(c.args)) << r.Args.dump();
    }
}

TEST(PlannerReasons, MealShortOfItemsAndNoPlanInTime) {
    struct Case {
        const char* name;
        const char* request;
        const char* text;
        const char* args;
    } cases[] = {
        {"no food rules", "{}",
         "only 1 of the 3 items asked for the Breakfast: no other food that suits it is sold in the working nations, "
         "is not in the day yet and is used fewer than 3 times this week",
         R"({"meal": "mtBreakfast", "count": 1, "wanted": 3, "max_uses": 3, "diet": "any", "priced": false,
             "excluded": false})"},
        {"every rule", R"({"diet": "vegan", "mode": "cheapest", "exclude": ["milk"], "max_uses_per_week": 5})",
         "only 1 of the 3 items asked for the Breakfast: no other food that suits it fits the diet, is not excluded, "
         "has a price, is sold in the working nations, is not in the day yet and is used fewer than 5 times this week",
         R"({"meal": "mtBreakfast", "count": 1, "wanted": 3, "max_uses": 5, "diet": "vegan", "priced": true,
             "excluded": true})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reason r = ItemsReason("mtBreakfast", 1, 3, Request(c.request));
        EXPECT_EQ(r.Text, c.text);
        EXPECT_EQ(r.Id, "items_short");
        EXPECT_EQ(r.Args, util::Json::parse(c.args)) << r.Args.dump();
    }
    const Reason late = NoPlanReason("mtDinner");
    EXPECT_EQ(late.Text, "the solver found no plan for this day within its time limit");
    EXPECT_EQ(late.Id, "no_plan_in_time");
    EXPECT_EQ(late.Args, util::Json::parse(R"({"meal": "mtDinner"})"));
}

}  // namespace
}  // namespace planner
