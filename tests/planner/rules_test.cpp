// The hard rules and the quantities, checked on every item of whole plans.
#include <gtest/gtest.h>

#include "fixture.h"

namespace planner {
namespace {

using testing::Catalog;
using testing::FindFood;
using testing::Request;

// Every proposed item, with its date and meal.
template <typename Fn>
void eachItem(const Proposal& p, Fn fn) {
    for (const ProposalDay& day : p.Days)
        for (const auto& [meal, items] : day.Meals)
            for (const PlanItem& item : items) fn(day, meal, item);
}

TEST(PlannerHardRules, EveryItemKeepsTheRule) {
    PlanInput in = Catalog();
    in.WorkingNations = {"380"};
    struct Case {
        const char* name;
        const char* request;
        std::vector<std::string> working;
        std::function<bool(const PlanFood&)> holds;
    };
    const Case cases[] = {
        {"vegan", R"({"diet": "vegan"})", {}, [](const PlanFood& f) { return f.Vegan; }},
        {"vegetarian", R"({"diet": "vegetarian"})", {}, [](const PlanFood& f) { return f.Vegan || f.Vegetarian; }},
        {"vegetarian_fish",
         R"({"diet": "vegetarian_fish"})",
         {},
         [](const PlanFood& f) { return f.Vegan || f.Vegetarian || f.VegetarianFish; }},
        {"exclude",
         R"({"exclude": ["chicken", "oats", "bread", "egg"]})",
         {},
         [](const PlanFood& f) { return f.Id != "chicken" && f.Id != "oats" && f.Id != "bread" && f.Id != "egg"; }},
        {"nations", R"({"prefer": ["tortilla"]})", {"380"}, [](const PlanFood& f) { return f.Id != "tortilla"; }},
    };
    for (const Case& c : cases) {
        in.WorkingNations = c.working;
        const Proposal p = PlanMenus(in, Request(c.request));
        ASSERT_EQ(p.Days.size(), 7u) << c.name;
        int items = 0;
        eachItem(p, [&](const ProposalDay&, const std::string&, const PlanItem& item) {
            const PlanFood* f = FindFood(in, item.FoodId);
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(c.holds(*f)) << c.name << ": " << item.FoodId;
            ++items;
        });
        EXPECT_GT(items, 7 * 4) << c.name;
    }
    // The food sold in one nation is used when the working nations hold it.
    in.WorkingNations = {"484"};
    int tortillas = 0;
    eachItem(
        PlanMenus(in, Request(R"({"prefer": ["tortilla"]})")),
        [&](const ProposalDay&, const std::string&, const PlanItem& item) { tortillas += item.FoodId == "tortilla"; });
    EXPECT_GT(tortillas, 0);
}

TEST(PlannerHardRules, NoFoodTwiceInADayAndTheWeeklyCapHolds) {
    const PlanInput in = Catalog();
    for (const char* request :
         {R"({})", R"({"max_uses_per_week": 2, "seed": 3})", R"({"from": "2027-03-01", "to": "2027-03-14"})"}) {
        const Proposal p = PlanMenus(in, Request(request));
        const int64_t cap = Request(request).MaxUsesPerWeek.value_or(3);
        std::map<std::pair<size_t, std::string>, int> perWeek;
        for (size_t d = 0; d < p.Days.size(); ++d) {
            std::set<std::string> today;
            for (const auto& [meal, items] : p.Days[d].Meals)
                for (const PlanItem& item : items) {
                    EXPECT_TRUE(today.insert(item.FoodId).second) << request << " day " << d << ": " << item.FoodId;
                    ++perWeek[{d / 7, item.FoodId}];
                }
        }
        for (const auto& [key, uses] : perWeek) EXPECT_LE(uses, cap) << request << " " << key.second;
    }
}

TEST(PlannerQuantities, GramsLieOnTheirSteps) {
    const PlanInput in = Catalog();
    struct Case {
        const char* request;
        std::function<int64_t(const PlanFood&)> step;  // 0: any whole number of grams
    };
    const Case cases[] = {
        {R"({})", [](const PlanFood& f) { return f.PortionGrams.value_or(5); }},
        {R"({"step_grams": 25})", [](const PlanFood&) { return int64_t{25}; }},
        {R"({"step_grams": 0, "seed": 2})", [](const PlanFood&) { return int64_t{0}; }},
    };
    for (const Case& c : cases) {
        const PlanRequest r = Request(c.request);
        eachItem(PlanMenus(in, r), [&](const ProposalDay&, const std::string&, const PlanItem& item) {
            const PlanFood* f = FindFood(in, item.FoodId);
            ASSERT_NE(f, nullptr);
            const int64_t step = c.step(*f);
            EXPECT_GT(item.Grams, 0) << c.request;
            EXPECT_LE(item.Grams, r.MaxGramsPerItem) << c.request;
            if (step > 0) {
                EXPECT_EQ(item.Grams % step, 0) << c.request << " " << item.FoodId << " " << item.Grams;
            } else {
                // No pinch of a food: 40 g, or one portion when that is smaller.
                EXPECT_GE(item.Grams, std::min<int64_t>(40, f->PortionGrams.value_or(40)))
                    << c.request << " " << item.FoodId;
            }
        });
    }
}

TEST(PlannerQuantities, MaxGramsPerItemBoundsEveryItem) {
    const PlanInput in = Catalog();
    eachItem(PlanMenus(in, Request(R"({"max_grams_per_item": 120})")),
             [&](const ProposalDay&, const std::string&, const PlanItem& item) { EXPECT_LE(item.Grams, 120); });
}

TEST(PlannerDefaults, FillsTheFourMealsWithTheirItemCountsAndMeetsTheTargets) {
    const PlanInput in = Catalog();
    const PlanRequest r = Request("{}");
    const Proposal p = PlanMenus(in, r);
    ASSERT_EQ(p.Days.size(), 7u);
    EXPECT_EQ(p.Days.front().Date, testing::Ymd(2027, 3, 2));
    EXPECT_EQ(p.Days.back().Date, testing::Ymd(2027, 3, 8));
    for (const ProposalDay& day : p.Days) {
        ASSERT_EQ(day.Meals.size(), 4u);
        for (const auto& [meal, items] : day.Meals) {
            EXPECT_TRUE(r.Meals.count(meal)) << meal;
            EXPECT_GE(int64_t(items.size()), MinItems(r, meal)) << meal;
            EXPECT_LE(int64_t(items.size()), MaxItems(r, meal)) << meal;
        }
        // Energy within 5% of the middle of 1,800-2,200 kcal.
        EXPECT_GE(day.Totals.at("kcal"), 1900 - 1e-6);
        EXPECT_LE(day.Totals.at("kcal"), 2100 + 1e-6);
        EXPECT_GE(day.Totals.at("proteins"), 60 - 1e-6);
        EXPECT_GE(day.Totals.at("fibers"), 25 - 1e-6);
        EXPECT_LE(day.Totals.at("salt"), 6 + 1e-6);
    }
    EXPECT_TRUE(p.UnmetTargets.empty()) << ProposalToJson(p)["unmet"].dump();
}

}  // namespace
}  // namespace planner
