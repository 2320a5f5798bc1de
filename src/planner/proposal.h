#pragma once
// The planner's answer: the proposed days, their totals and cost, and the
// targets that could not be met with the reason in words.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/menudate.h"
#include "planner/reasons.h"
#include "planner/records.h"
#include "util/json.h"

namespace planner {

struct ProposalDay {
    model::Date Date{};
    DayMeals Meals;                                     // every meal of the day: kept, locked and proposed items
    std::map<std::string, double, std::less<>> Totals;  // by nutrient key, over all the day's items
    double Cost = 0;                                    // over the items whose food has a price
};

// A target the plan misses on one day: `Target` is the bound missed,
// `Reached` the closest value the plan reaches, `Why` says why (in words,
// and as a sentence shape with its values; see reasons.h).
// Key "items" stands for a meal that gets fewer items than asked; `Meal`
// then names it.
struct Unmet {
    model::Date Date{};
    std::string Key;
    std::string Meal;
    double Target = 0;
    double Reached = 0;
    Reason Why;
};

// Size of the largest model solved, for benchmarks.
struct ModelSize {
    int Columns = 0;
    int Rows = 0;
    int NonZeros = 0;
};

struct Proposal {
    std::vector<ProposalDay> Days;
    double TotalCost = 0;
    std::vector<Unmet> UnmetTargets;
    double SolveMs = 0;
    ModelSize Largest;
    int DaysStoppedByTime = 0;  // days whose search the time limit ended (their choice may vary by machine speed)
};

// {"days": [{"date", "meals": {code: [{"food_id", "grams"}]}, "totals",
// "cost"}], "total_cost", "unmet": [{"date", "key", "target", "reached",
// "reason", "reason_id", "reason_args"} plus "meal" for key "items"],
// "solve_ms"}.
util::Json ProposalToJson(const Proposal& proposal);

}  // namespace planner
