#pragma once
// A small hand-made catalog for the planner's tests: twenty everyday foods
// with values per 100 g close to the usual composition tables, their diet
// flags, the meals they suit and their portions; one food sold in one
// nation only; and daily targets a mixed diet meets easily.
#include <string>
#include <vector>

#include "planner/planner.h"
#include "planner/reasons.h"
#include "planner/rules.h"

namespace planner::testing {

inline model::Date Ymd(int y, unsigned m, unsigned d) {
    return model::Date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

enum Kind { kOmni, kFish, kVegetarian, kVegan };

// kcal, fat, saturated fat, proteins, carbs, sugars, fibers, salt.
inline PlanFood Food(std::string id, Kind kind, model::NutrientValues v, std::vector<std::string> meals,
                     std::optional<int64_t> portion = std::nullopt) {
    PlanFood f;
    f.Id = std::move(id);
    f.Values = v;
    f.Vegan = kind == kVegan;
    f.Vegetarian = kind == kVegetarian;
    f.VegetarianFish = kind == kFish;
    for (auto& m : meals) f.SuitedMeals.insert(m);
    f.PortionGrams = portion;
    return f;
}

inline PlanInput Catalog() {
    const std::vector<std::string> breakfast{"mtBreakfast"}, snack{"mtAfternoonSnack", "mtBreakfast"},
        main{"mtLunch", "mtDinner"}, any{};
    PlanInput in;
    in.Foods = {
        Food("oats", kVegan, {389, 6.9, 1.2, 16.9, 66.3, 1, 10.6, 0}, breakfast),
        Food("milk", kVegetarian, {64, 3.6, 2.3, 3.3, 4.8, 4.8, 0, 0.1}, breakfast),
        Food("yogurt", kVegetarian, {61, 3.3, 2.1, 3.5, 4.7, 4.7, 0, 0.1}, snack),
        Food("egg", kVegetarian, {143, 9.5, 3.1, 12.6, 0.7, 0.4, 0, 0.4}, any),
        Food("apple", kVegan, {52, 0.2, 0, 0.3, 13.8, 10.4, 2.4, 0}, snack),
        Food("banana", kVegan, {89, 0.3, 0.1, 1.1, 22.8, 12.2, 2.6, 0}, snack),
        Food("bread", kVegan, {247, 3.4, 0.7, 13, 41, 6, 7, 1.1}, any),
        Food("rice", kVegan, {130, 0.3, 0.1, 2.7, 28.2, 0.1, 0.4, 0}, main),
        Food("pasta", kVegan, {158, 0.9, 0.2, 5.8, 30.9, 0.6, 1.8, 0}, main),
        Food("lentils", kVegan, {116, 0.4, 0.1, 9, 20.1, 1.8, 7.9, 0}, main),
        Food("tofu", kVegan, {144, 8.7, 1.3, 17.3, 2.8, 0.6, 2.3, 0}, main),
        Food("chicken", kOmni, {165, 3.6, 1, 31, 0, 0, 0, 0.2}, main),
        Food("beef", kOmni, {250, 15, 6, 26, 0, 0, 0, 0.2}, main),
        Food("salmon", kFish, {208, 13, 3.1, 20, 0, 0, 0, 0.1}, main),
        Food("broccoli", kVegan, {34, 0.4, 0, 2.8, 6.6, 1.7, 2.6, 0}, main),
        Food("potato", kVegan, {77, 0.1, 0, 2, 17, 0.8, 2.2, 0}, main),
        Food("olive_oil", kVegan, {884, 100, 14, 0, 0, 0, 0, 0}, main, 10),
        Food("cheese", kVegetarian, {402, 33, 21, 25, 1.3, 0.5, 0, 1.8}, any),
        Food("almonds", kVegan, {579, 50, 3.8, 21, 22, 4.4, 12.5, 0}, snack, 30),
        Food("tortilla", kVegan, {218, 2.9, 0.4, 5.7, 44.6, 0.9, 6.3, 1}, main),
    };
    in.Foods.back().NationCodes = {"484"};
    in.SavedTargets = {{"kcal", {1800, 2200}},
                       {"proteins", {60, std::nullopt}},
                       {"fibers", {25, std::nullopt}},
                       {"salt", {std::nullopt, 6}}};
    return in;
}

// The request read from JSON text, today being 2027-03-01; fails the test on a refusal.
inline PlanRequest Request(const char* json) {
    auto r = ReadRequest(util::Json::parse(json), Ymd(2027, 3, 1));
    EXPECT_TRUE(r.ok()) << r.error();
    return r.ok() ? *r : PlanRequest{};
}

// The proposal's JSON form without its timing, for comparing plans.
inline util::Json PlanJson(const Proposal& p) {
    util::Json j = ProposalToJson(p);
    j.erase("solve_ms");
    return j;
}

inline const PlanFood* FindFood(const PlanInput& in, const std::string& id) {
    for (const PlanFood& f : in.Foods)
        if (f.Id == id) return &f;
    return nullptr;
}

}  // namespace planner::testing
