#include <gtest/gtest.h>

#include "fixture.h"

namespace planner {
namespace {

using testing::Food;
using testing::Request;

// A day 40 g of protein short: tofu in 100 g portions closes the gap at
// 300 g (51.9 g); chicken in 5 g steps at 130 g (40.3 g); the apple barely
// helps; the excluded food and the food already in the day are never named.
TEST(PlannerSuggest, FoodsThatCloseTheGapBestFirst) {
    PlanInput in;
    in.Foods = {Food("tofu", testing::kVegan, {144, 8.7, 1.3, 17.3, 2.8, 0.6, 2.3, 0}, {}, 100),
                Food("chicken", testing::kOmni, {165, 3.6, 1, 31, 0, 0, 0, 0.2}, {}),
                Food("apple", testing::kVegan, {52, 0.2, 0, 0.3, 13.8, 10.4, 2.4, 0}, {}, 150),
                Food("seitan", testing::kVegan, {370, 1.9, 0.3, 75, 14, 0, 0.6, 0}, {}),
                Food("rice", testing::kVegan, {130, 0.3, 0.1, 2.7, 28.2, 0.1, 0.4, 0}, {})};
    in.SavedTargets = {{"proteins", {50, std::nullopt}}};
    ProposalDay day;
    day.Meals["mtLunch"] = {{"rice", 370}};  // 10 g of protein
    const std::vector<PlanItem> out = SuggestFoods(in, day, Request(R"({"exclude": ["seitan"]})"));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], (PlanItem{"chicken", 130}));
    EXPECT_EQ(out[1], (PlanItem{"tofu", 300}));
    EXPECT_EQ(out[2].FoodId, "apple");
    // A vegan day gets no chicken; a day that meets its targets gets nothing.
    const std::vector<PlanItem> vegan = SuggestFoods(in, day, Request(R"({"diet": "vegan"})"));
    ASSERT_FALSE(vegan.empty());
    EXPECT_EQ(vegan[0].FoodId, "seitan");
    for (const PlanItem& item : vegan) EXPECT_NE(item.FoodId, "chicken");
    day.Meals["mtDinner"] = {{"chicken", 200}};
    EXPECT_TRUE(SuggestFoods(in, day, Request("{}")).empty());
}

}  // namespace
}  // namespace planner
