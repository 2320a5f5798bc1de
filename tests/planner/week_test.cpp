// Whole plans: determinism, keeping and locking, saved meals, and the
// unmet targets of requests that cannot be met.
#include <gtest/gtest.h>

#include "fixture.h"

namespace planner {
namespace {

using testing::Catalog;
using testing::PlanJson;
using testing::Request;
using testing::Ymd;

TEST(PlannerDeterminism, SameSeedSamePlanOtherSeedsDiffer) {
    const PlanInput in = Catalog();
    const util::Json first = PlanJson(PlanMenus(in, Request(R"({"seed": 7})")));
    EXPECT_EQ(PlanJson(PlanMenus(in, Request(R"({"seed": 7})"))), first);
    int differing = 0;
    for (int seed : {1, 2, 3, 4}) {
        const std::string request = "{\"seed\": " + std::to_string(seed) + "}";
        differing += PlanJson(PlanMenus(in, Request(request.c_str())))["days"] != first["days"];
    }
    EXPECT_GE(differing, 3);
}

TEST(PlannerExisting, KeptMealsStayAndOnlyEmptyMealsAreFilled) {
    PlanInput in = Catalog();
    const std::vector<PlanItem> breakfast{{"milk", 250}, {"banana", 120}};
    in.Planned[Ymd(2027, 3, 2)]["mtBreakfast"] = breakfast;
    in.Planned[Ymd(2027, 3, 2)]["mtEveningSnack"] = {{"cheese", 40}};  // a meal the request does not fill

    const Proposal kept = PlanMenus(in, Request("{}"));
    EXPECT_EQ(kept.Days[0].Meals.at("mtBreakfast"), breakfast);
    EXPECT_EQ(kept.Days[0].Meals.at("mtEveningSnack"), (std::vector<PlanItem>{{"cheese", 40}}));
    for (const auto& [meal, items] : kept.Days[0].Meals) {
        if (meal == "mtBreakfast" || meal == "mtEveningSnack") continue;
        for (const PlanItem& item : items) {
            EXPECT_NE(item.FoodId, "milk");  // still one food once a day
            EXPECT_NE(item.FoodId, "cheese");
        }
    }
    // The kept items count in the day's totals.
    EXPECT_GE(kept.Days[0].Totals.at("kcal"), 1900 - 1e-6);

    const Proposal replaced = PlanMenus(in, Request(R"({"keep_existing": false})"));
    EXPECT_NE(replaced.Days[0].Meals.at("mtBreakfast"), breakfast);
    EXPECT_EQ(replaced.Days[0].Meals.at("mtEveningSnack"), (std::vector<PlanItem>{{"cheese", 40}}));
}

TEST(PlannerLock, LockedItemsSurviveARegenerationWithAnotherSeed) {
    const PlanInput in = Catalog();
    const Proposal first = PlanMenus(in, Request(R"({"seed": 1})"));
    const PlanItem lunch = first.Days[2].Meals.at("mtLunch").front();
    const PlanItem dinner = first.Days[5].Meals.at("mtDinner").back();
    const std::string request = std::string(R"({"seed": 2, "lock": [)") +
                                R"({"date": "2027-03-04", "meal": "mtLunch", "food_id": ")" + lunch.FoodId +
                                R"(", "grams": )" + std::to_string(lunch.Grams) + "}," +
                                R"({"date": "2027-03-07", "meal": "mtDinner", "food_id": ")" + dinner.FoodId +
                                R"(", "grams": )" + std::to_string(dinner.Grams) + "}]}";
    const Proposal again = PlanMenus(in, Request(request.c_str()));
    auto holds = [](const ProposalDay& day, const std::string& meal, const PlanItem& item) {
        const auto& items = day.Meals.at(meal);
        return std::count(items.begin(), items.end(), item);
    };
    EXPECT_EQ(holds(again.Days[2], "mtLunch", lunch), 1);
    EXPECT_EQ(holds(again.Days[5], "mtDinner", dinner), 1);
    EXPECT_NE(PlanJson(again)["days"], PlanJson(first)["days"]);
    // A locked food is not proposed again elsewhere in its day.
    for (const auto& [meal, items] : again.Days[2].Meals) {
        if (meal == "mtLunch") continue;
        for (const PlanItem& item : items) EXPECT_NE(item.FoodId, lunch.FoodId);
    }
}

TEST(PlannerSavedMeals, APreferredSavedMealIsPlacedWholeAtMostTwiceAWeek) {
    PlanInput in = Catalog();
    in.SavedMeals = {{"Porridge", "mtBreakfast", {{"oats", 60}, {"milk", 250}, {"banana", 120}}},
                     {"Steak", "mtDinner", {{"beef", 200}, {"potato", 250}}}};
    const Proposal p = PlanMenus(in, Request(R"({"prefer": ["Porridge"]})"));
    int porridges = 0, steaks = 0;
    for (const ProposalDay& day : p.Days) {
        const auto& b = day.Meals.at("mtBreakfast");
        porridges += b == in.SavedMeals[0].Items;
        steaks += day.Meals.at("mtDinner") == in.SavedMeals[1].Items;
    }
    EXPECT_EQ(porridges, 2);
    EXPECT_LE(steaks, 2);
    // A vegan plan never places a saved meal with a food that does not fit.
    for (const ProposalDay& day : PlanMenus(in, Request(R"({"diet": "vegan", "prefer": ["Porridge"]})")).Days) {
        ASSERT_TRUE(day.Meals.count("mtBreakfast"));  // listed even when the week's vegan foods run out
        EXPECT_NE(day.Meals.at("mtBreakfast"), in.SavedMeals[0].Items);
    }
}

TEST(PlannerUnmet, AnImpossibleTargetIsNamedWithTheClosestValueAndWhy) {
    const PlanInput in = Catalog();
    const Proposal p = PlanMenus(in, Request(R"({"diet": "vegan", "from": "2027-03-02", "to": "2027-03-02",
        "targets": {"kcal": {"min": 2000, "max": 2000}, "proteins": {"min": 200}}})"));
    ASSERT_EQ(p.Days.size(), 1u);
    ASSERT_EQ(p.UnmetTargets.size(), 1u) << ProposalToJson(p)["unmet"].dump();
    const Unmet& u = p.UnmetTargets[0];
    EXPECT_EQ(u.Key, "proteins");
    EXPECT_EQ(u.Date, Ymd(2027, 3, 2));
    EXPECT_DOUBLE_EQ(u.Target, 200);
    EXPECT_DOUBLE_EQ(u.Reached, p.Days[0].Totals.at("proteins"));
    // Tofu, the richest vegan food per kcal here, gives 12 g per 100 kcal,
    // but only once a day and at most 500 g (86.5 g); the other vegan foods
    // give at most 7.8 g per 100 kcal: 2,100 kcal cannot hold 200 g.
    EXPECT_LT(u.Reached, 200);
    EXPECT_GT(u.Reached, 100);
    EXPECT_NE(u.Why.Text.find("at most " + ReasonNumber(u.Reached) +
                            " g of proteins a day with vegan foods within 1,900-2,100 kcal"),
              std::string::npos)
        << u.Why.Text;
    // The energy target still holds: the miss is the protein's alone.
    EXPECT_GE(p.Days[0].Totals.at("kcal"), 1900 - 1e-6);
}

TEST(PlannerUnmet, AMealWithTooFewFoodsSaysSo) {
    const PlanInput in = Catalog();
    const Proposal p = PlanMenus(in, Request(R"({"from": "2027-03-02", "to": "2027-03-02",
        "exclude": ["oats", "milk", "egg", "bread", "cheese", "yogurt", "apple", "banana"],
        "meals": {"mtBreakfast": 0.3, "mtLunch": 0.7}, "min_items_per_meal": 2})"));
    const util::Json unmet = ProposalToJson(p)["unmet"];
    ASSERT_EQ(unmet.size(), 1u) << unmet.dump();
    EXPECT_EQ(unmet[0]["key"], "items");
    EXPECT_EQ(unmet[0]["meal"], "mtBreakfast");
    EXPECT_EQ(unmet[0]["reached"], 1.0);  // almonds only
    EXPECT_NE(unmet[0]["reason"].get<std::string>().find("only 1 of the 2 items asked for the Breakfast"),
              std::string::npos)
        << unmet[0]["reason"];
    EXPECT_EQ(unmet[0]["reason_id"], "items_short");
    EXPECT_EQ(unmet[0]["reason_args"]["count"], 1);
    EXPECT_EQ(unmet[0]["reason_args"]["excluded"], true);
}

TEST(PlannerUnmet, KeptItemsAlonePastAnUpperBound) {
    PlanInput in = Catalog();
    in.Planned[Ymd(2027, 3, 2)]["mtLunch"] = {{"cheese", 400}};  // 7.2 g of salt
    const Proposal p = PlanMenus(in, Request(R"({"from": "2027-03-02", "to": "2027-03-02"})"));
    bool salt = false;
    for (const Unmet& u : p.UnmetTargets)
        if (u.Key == "salt") {
            salt = true;
            EXPECT_DOUBLE_EQ(u.Target, 6);
            EXPECT_EQ(u.Why.Text, "the kept and locked items alone give 7.2 g of salt a day");
            EXPECT_EQ(u.Why.Id, "fixed_over");
            EXPECT_NEAR(u.Why.Args["amount"].get<double>(), 7.2, 0.05);
        }
    EXPECT_TRUE(salt) << ProposalToJson(p)["unmet"].dump();
}

TEST(PlannerJson, ProposalForm) {
    Proposal p;
    p.Days.push_back({Ymd(2027, 3, 2), {{"mtLunch", {{"rice", 150}}}}, {{"kcal", 195.0}}, 0.3});
    p.TotalCost = 0.3;
    p.UnmetTargets.push_back(
        {Ymd(2027, 3, 2), "proteins", "", 60, 4, {"at most 4 g", "band_low", {{"key", "proteins"}, {"amount", 4}}}});
    p.SolveMs = 12;
    EXPECT_EQ(ProposalToJson(p), util::Json::parse(R"({"days": [{"date": "2027-03-02",
        "meals": {"mtLunch": [{"food_id": "rice", "grams": 150}]}, "totals": {"kcal": 195.0}, "cost": 0.3}],
        "total_cost": 0.3, "unmet": [{"date": "2027-03-02", "key": "proteins", "target": 60.0, "reached": 4.0,
        "reason": "at most 4 g", "reason_id": "band_low", "reason_args": {"key": "proteins", "amount": 4}}],
        "solve_ms": 12.0})"));
}

}  // namespace
}  // namespace planner
