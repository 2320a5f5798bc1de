#include "planner/request.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace planner {
namespace {

using testing::Ymd;
using util::Json;

TEST(PlanRequestDefaults, EmptyObjectGivesTheNextSevenDaysAndTheFourUsualMeals) {
    auto r = ReadRequest(Json::object(), Ymd(2027, 2, 26));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->From, Ymd(2027, 2, 27));
    EXPECT_EQ(r->To, Ymd(2027, 3, 5));  // across the month's end
    const std::map<model::MealType, double, std::less<>> meals{
        {"mtBreakfast", 0.25}, {"mtLunch", 0.35}, {"mtDinner", 0.30}, {"mtAfternoonSnack", 0.10}};
    EXPECT_EQ(r->Meals, meals);
    EXPECT_EQ(r->PlanMode, Mode::kBalanced);
    EXPECT_EQ(r->PlanDiet, Diet::kAny);
    EXPECT_TRUE(r->KeepExisting);
    EXPECT_FALSE(r->TargetsOverride);
    EXPECT_DOUBLE_EQ(r->Tolerance, 0.05);
    EXPECT_FALSE(r->StepGrams);
    EXPECT_EQ(r->MaxGramsPerItem, 500);
    EXPECT_EQ(r->Seed, 1u);
    EXPECT_EQ(MaxFoodUses(*r), 3);
    EXPECT_EQ(MaxSavedMealUses(*r), 2);
    EXPECT_EQ(MinItems(*r, "mtLunch"), 2);
    EXPECT_EQ(MaxItems(*r, "mtLunch"), 5);
    EXPECT_EQ(MinItems(*r, "mtAfternoonSnack"), 1);
    EXPECT_EQ(MaxItems(*r, "mtAfternoonSnack"), 2);
}

TEST(PlanRequestDefaults, FromAloneGivesSevenDaysAndOneCapCoversBoth) {
    auto r =
        ReadRequest(Json{{"from", "2027-05-10"}, {"max_uses_per_week", 1}, {"min_items_per_meal", 3}}, Ymd(2027, 1, 1));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->To, Ymd(2027, 5, 16));
    EXPECT_EQ(MaxFoodUses(*r), 1);
    EXPECT_EQ(MaxSavedMealUses(*r), 1);
    EXPECT_EQ(MinItems(*r, "mtEveningSnack"), 3);
    EXPECT_EQ(MaxItems(*r, "mtEveningSnack"), 3);  // the snack's maximum rises to the minimum asked
}

TEST(PlanRequestRead, EveryKey) {
    auto r = ReadRequest(Json::parse(R"({
        "from": "2027-03-01", "to": "2027-03-03", "meals": {"mtLunch": 0.6, "mtDinner": 0.4},
        "mode": "cheapest", "diet": "vegetarian_fish", "exclude": ["a"], "prefer": ["b", "Soup"],
        "keep_existing": false, "lock": [{"date": "2027-03-02", "meal": "mtLunch", "food_id": "c", "grams": 120}],
        "targets": {"kcal": {"min": 1800, "max": 2000}, "salt": {"max": 5}, "fibers": {"min": 30, "max": null}},
        "tolerance": 0.1, "step_grams": 0, "max_grams_per_item": 300, "max_uses_per_week": 4,
        "min_items_per_meal": 1, "max_items_per_meal": 3, "seed": 42})"),
                         Ymd(2027, 1, 1));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->To, Ymd(2027, 3, 3));
    EXPECT_EQ(r->Meals.size(), 2u);
    EXPECT_EQ(r->PlanMode, Mode::kCheapest);
    EXPECT_EQ(r->PlanDiet, Diet::kVegetarianFish);
    EXPECT_EQ(r->Prefer.count("Soup"), 1u);
    EXPECT_FALSE(r->KeepExisting);
    ASSERT_EQ(r->Locks.size(), 1u);
    EXPECT_EQ(r->Locks[0].Date, Ymd(2027, 3, 2));
    EXPECT_EQ(r->Locks[0].Grams, 120);
    ASSERT_TRUE(r->TargetsOverride);
    EXPECT_EQ(r->TargetsOverride->at("salt"), (TargetRange{std::nullopt, 5.0}));
    EXPECT_EQ(r->TargetsOverride->at("fibers"), (TargetRange{30.0, std::nullopt}));
    EXPECT_EQ(r->StepGrams, 0);
    EXPECT_EQ(r->Seed, 42u);
}

TEST(PlanRequestRead, RefusalsNameTheFault) {
    struct Case {
        const char* json;
        const char* says;
    };
    const Case cases[] = {
        {R"({"colour": 1})", "unknown key: colour"},
        {R"({"from": 20270301})", "from must be a date"},
        {R"({"from": "2027-02-30"})", "from is not a date"},
        {R"({"from": "2027-03-05", "to": "2027-03-01"})", "to is before from"},
        {R"({"from": "2027-01-01", "to": "2028-06-01"})", "longer than a year"},
        {R"({"meals": {"mtBrunch": 0.5}})", "unknown meal code in meals: mtBrunch"},
        {R"({"meals": {"mtLunch": -0.5}})", "must not be negative"},
        {R"({"meals": ["mtLunch"]})", "meals must be an object"},
        {R"({"mode": "fastest"})", "unknown mode: fastest"},
        {R"({"diet": "keto"})", "unknown diet: keto"},
        {R"({"diet": 3})", "diet must be a text"},
        {R"({"exclude": "apple"})", "exclude must be a list"},
        {R"({"prefer": [1]})", "prefer must be a list"},
        {R"({"keep_existing": "yes"})", "keep_existing must be true or false"},
        {R"({"lock": [{"date": "2027-03-02", "meal": "mtTea", "food_id": "x", "grams": 5}]})", "unknown meal code"},
        {R"({"lock": [{"date": "2027-03-02", "meal": "mtLunch", "food_id": "x"}]})",
         "need date, meal, food_id and grams"},
        {R"({"lock": [{"date": "2027-03-02", "meal": "mtLunch", "food_id": "x", "grams": -5}]})",
         "must not be negative"},
        {R"({"targets": {"proteins": {"min": 80, "max": 60}}})", "target proteins: min is above max"},
        {R"({"targets": {"proteins": {"min": -1}}})", "must not be negative"},
        {R"({"targets": {"proteins": {"least": 1}}})", "unknown key in target proteins: least"},
        {R"({"targets": {"proteins": 60}})", "must be an object"},
        {R"({"tolerance": 1.5})", "tolerance must be below 1"},
        {R"({"step_grams": 2.5})", "must be a whole number"},
        {R"({"step_grams": -5})", "must not be negative"},
        {R"({"max_grams_per_item": 0})", "max_grams_per_item must be above 0"},
        {R"({"min_items_per_meal": 4, "max_items_per_meal": 2})", "min_items_per_meal is above max_items_per_meal"},
        {R"({"seed": "one"})", "seed must be a number"},
        {R"([1, 2])", "must be an object"},
    };
    for (const Case& c : cases) {
        auto r = ReadRequest(Json::parse(c.json), Ymd(2027, 1, 1));
        ASSERT_FALSE(r.ok()) << c.json;
        EXPECT_EQ(r.status().code(), util::Status::Code::kInvalidArgument) << c.json;
        EXPECT_NE(r.error().find(c.says), std::string::npos) << c.json << " -> " << r.error();
    }
}

}  // namespace
}  // namespace planner
