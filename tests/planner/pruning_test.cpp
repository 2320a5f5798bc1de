// Catalogs larger than a meal's candidates, and targets on extra nutrients.
#include <gtest/gtest.h>

#include "fixture.h"

namespace planner {
namespace {

using testing::Food;
using testing::Request;

// 150 starchy foods with little protein and one protein powder: a meal offers
// the model only a few dozen foods, and the powder must be among them or the
// day cannot reach 60 g of protein within its energy.
TEST(PlannerPruning, TheRichestFoodOfALowerTargetStaysACandidate) {
    PlanInput in;
    for (int i = 0; i < 150; ++i)
        in.Foods.push_back(Food("starch" + std::to_string(i), testing::kVegan, {350, 1, 0.2, 2, 80, 1, 3, 0}, {}));
    in.Foods.push_back(Food("whey", testing::kVegetarian, {370, 5, 3, 80, 5, 5, 0, 0.5}, {"mtLunch", "mtDinner"}));
    in.SavedTargets = {{"kcal", {2000, 2000}}, {"proteins", {60, std::nullopt}}};
    for (int seed = 1; seed <= 5; ++seed) {
        const std::string request =
            R"({"from": "2027-03-02", "to": "2027-03-02", "seed": )" + std::to_string(seed) + "}";
        const Proposal p = PlanMenus(in, Request(request.c_str()));
        EXPECT_TRUE(p.UnmetTargets.empty()) << seed << ": " << ProposalToJson(p)["unmet"].dump();
        EXPECT_GE(p.Days[0].Totals.at("proteins"), 60 - 1e-6) << seed;
    }
}

// An extra nutrient is a target like the eight: summed from the foods that
// carry it, unknown counting nothing, its unit in the reason.
TEST(PlannerExtras, ExtraNutrientTargetsAreSummedAndNamedInTheirUnit) {
    PlanInput in = testing::Catalog();
    for (PlanFood& f : in.Foods) {
        if (f.Id == "broccoli") f.Extras["vitamin_c"] = 89;
        if (f.Id == "apple") f.Extras["vitamin_c"] = 4.6;
    }
    const Proposal met = PlanMenus(in, Request(R"({"from": "2027-03-02", "to": "2027-03-02",
        "targets": {"kcal": {"min": 2000, "max": 2000}, "vitamin_c": {"min": 80}}})"));
    EXPECT_TRUE(met.UnmetTargets.empty()) << ProposalToJson(met)["unmet"].dump();
    EXPECT_GE(met.Days[0].Totals.at("vitamin_c"), 80 - 1e-6);

    // 500 g of apple and 500 g of broccoli, each once a day, hold at most 468 mg.
    const Proposal short_ = PlanMenus(in, Request(R"({"from": "2027-03-02", "to": "2027-03-02",
        "targets": {"kcal": {"min": 2000, "max": 2000}, "vitamin_c": {"min": 1000}}})"));
    ASSERT_EQ(short_.UnmetTargets.size(), 1u) << ProposalToJson(short_)["unmet"].dump();
    EXPECT_LE(short_.UnmetTargets[0].Reached, 468 + 1e-6);
    EXPECT_GT(short_.UnmetTargets[0].Reached, 400);
    EXPECT_NE(short_.UnmetTargets[0].Why.Text.find("mg of vitamin c a day"), std::string::npos)
        << short_.UnmetTargets[0].Why.Text;
}

}  // namespace
}  // namespace planner
