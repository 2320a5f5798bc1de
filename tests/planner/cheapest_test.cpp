// The cheapest mode against a problem small enough to solve by hand.
#include <gtest/gtest.h>

#include "fixture.h"

namespace planner {
namespace {

using testing::Food;
using testing::Request;

// Three priced foods and one without a price, one lunch of exactly 900 kcal
// with at least 60 g of protein, in 50 g steps up to 1,000 g an item.
//
//   a: 200 kcal, 10 g protein per 100 g, 0.002 a gram
//   b: 100 kcal, 20 g protein per 100 g, 0.004 a gram
//   c: 400 kcal,  0 g protein per 100 g, 0.001 a gram
//
// With c filled in for the energy, c = (900 - 2a - b) / 4 and the cost is
// 0.225 + 0.0015 a + 0.00375 b: protein costs 0.015 a gram through a and
// 0.01875 through b, so a is used as far as the energy allows. Both rows
// bind at 2a + b = 900 and a + 2b = 600: a = 400, b = 100, c = 0, cost
// 0.8 + 0.4 = 1.2. The other vertex, a = 0, b = 300, c = 150, costs 1.35;
// a alone needs 600 g, 1,200 kcal. The food without a price (free, and the
// best source of protein) is never used.
TEST(PlannerCheapest, FindsTheHandComputedOptimum) {
    PlanInput in;
    in.Foods = {Food("a", testing::kVegan, {200, 0, 0, 10, 0, 0, 0, 0}, {}),
                Food("b", testing::kVegan, {100, 0, 0, 20, 0, 0, 0, 0}, {}),
                Food("c", testing::kVegan, {400, 0, 0, 0, 0, 0, 0, 0}, {}),
                Food("free", testing::kVegan, {100, 0, 0, 40, 0, 0, 0, 0}, {})};
    in.Foods[0].PricePerGram = 0.002;
    in.Foods[1].PricePerGram = 0.004;
    in.Foods[2].PricePerGram = 0.001;
    const Proposal p = PlanMenus(in, Request(R"({"mode": "cheapest", "from": "2027-03-02", "to": "2027-03-02",
        "meals": {"mtLunch": 1}, "tolerance": 0, "step_grams": 50, "max_grams_per_item": 1000,
        "targets": {"kcal": {"min": 900, "max": 900}, "proteins": {"min": 60}}})"));
    ASSERT_EQ(p.Days.size(), 1u);
    EXPECT_TRUE(p.UnmetTargets.empty()) << ProposalToJson(p)["unmet"].dump();
    EXPECT_EQ(p.Days[0].Meals.at("mtLunch"), (std::vector<PlanItem>{{"a", 400}, {"b", 100}}));
    EXPECT_NEAR(p.Days[0].Cost, 1.2, 1e-9);
    EXPECT_NEAR(p.TotalCost, 1.2, 1e-9);
    EXPECT_NEAR(p.Days[0].Totals.at("kcal"), 900, 1e-9);
    EXPECT_NEAR(p.Days[0].Totals.at("proteins"), 60, 1e-9);
}

// A balanced plan's cost is what its priced items cost; the cheapest plan of
// the same catalog costs no more.
TEST(PlannerCheapest, CostsNoMoreThanTheBalancedPlan) {
    PlanInput in = testing::Catalog();
    for (size_t i = 0; i < in.Foods.size(); ++i) in.Foods[i].PricePerGram = 0.001 * double(1 + (i * 7) % 11);
    const Proposal balanced = PlanMenus(in, Request(R"({"from": "2027-03-02", "to": "2027-03-04"})"));
    const Proposal cheapest =
        PlanMenus(in, Request(R"({"mode": "cheapest", "from": "2027-03-02", "to": "2027-03-04"})"));
    double sum = 0;
    for (const ProposalDay& day : balanced.Days)
        for (const auto& [meal, items] : day.Meals)
            for (const PlanItem& item : items)
                sum += *testing::FindFood(in, item.FoodId)->PricePerGram * double(item.Grams);
    EXPECT_NEAR(balanced.TotalCost, sum, 1e-9);
    EXPECT_TRUE(cheapest.UnmetTargets.empty()) << ProposalToJson(cheapest)["unmet"].dump();
    EXPECT_LT(cheapest.TotalCost, balanced.TotalCost);
}

}  // namespace
}  // namespace planner
