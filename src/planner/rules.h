#pragma once
// The rules every part of the planner applies the same way: which foods a
// request allows, the grams steps of a food, the daily bands the targets
// give, and the seeded numbers that vary a plan.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planner/records.h"
#include "planner/request.h"

namespace planner {

// Whether a food fits the diet: vegan foods fit every diet, vegetarian foods
// the vegetarian ones and vegetarian_fish, vegetarian_fish foods only that.
bool FitsDiet(const PlanFood& food, Diet diet);

// Whether the food is sold in one of the nations (always, when either list is
// empty).
bool SoldIn(const PlanFood& food, const std::vector<std::string>& nations);

// The hard rules on a food: diet, exclusions, working nations, and in the
// cheapest mode a price.
bool Allowed(const PlanFood& food, const PlanRequest& request, const PlanInput& input);

// Whether the food suits the meal (a food that names no meal suits all).
bool Suits(const PlanFood& food, std::string_view meal);

// The grams of one step of the food: the request's step, else the food's
// portion, else 5; 0 means any amount.
int64_t StepOf(const PlanFood& food, const PlanRequest& request);

// The grams an item of the food may have: whole steps (StepOf; any whole
// number of grams for step 0) from the smallest of at least 40 g, or one
// portion, up to the request's item limit and three portions when the food
// has a portion, so no plan holds a pinch of chicken or a cup of oil.
struct ItemRange {
    int64_t Step = 0;  // 0: any amount
    int64_t MinGrams = 0;
    int64_t MaxGrams = 0;  // below MinGrams: the food cannot be an item
};
ItemRange ItemRangeOf(const PlanFood& food, const PlanRequest& request);

// One target as a band over a day's total of `Key`; energy's band is the
// tolerance around its target (EnergyTarget), in place of its bounds.
struct Band {
    std::string Key;
    std::optional<double> Lo, Hi;
    double Scale = 1;  // the size of the target, for weighing misses against each other
};

// The day's energy target: the middle of a kcal target with both bounds,
// else its one bound; none without a kcal target.
std::optional<double> EnergyTarget(const Targets& targets);

// The bands of the targets in force (the request's, else the saved ones), in
// key order.
std::vector<Band> DailyBands(const PlanInput& input, const PlanRequest& request);

// A number in [0, 1) fixed by the seed and the texts and numbers given.
double Jitter(uint64_t seed, std::string_view text, uint64_t a, uint64_t b = 0);

// Adds to each key of `totals` (the keys it holds already) the meals'
// values, and to `cost` when given the price of the items whose food has one.
// Items whose food is not in `index` count nothing.
void AddTotals(const PlanInput& input, const std::map<std::string, size_t, std::less<>>& index, const DayMeals& meals,
               std::map<std::string, double, std::less<>>& totals, double* cost);

// How far a total lies outside a band, relative to the band's scale (0 inside).
double Miss(const Band& band, double total);

}  // namespace planner
