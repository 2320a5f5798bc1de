#pragma once
// Pruning before the solver: per meal, the few dozen foods and the few saved
// meals the day's model chooses from, so a catalog of thousands of foods
// still gives a model GLPK solves in a fraction of a second.
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "planner/day_model.h"

namespace planner {

// How many foods and saved meals one meal offers the model at most.
inline constexpr size_t kFoodsPerMeal = 36;
inline constexpr size_t kSavedPerMeal = 8;

// Everything a meal's candidates are drawn from on one day.
struct CandidatePool {
    const PlanInput* Input = nullptr;
    const PlanRequest* Request = nullptr;
    const std::vector<size_t>* Allowed = nullptr;  // foods that pass the hard rules, by index
    const std::vector<Band>* Bands = nullptr;
    const Usage* Used = nullptr;               // the week's uses so far
    std::set<std::string, std::less<>> Today;  // foods the day holds already
    uint64_t DayIndex = 0;
};

// The foods offered to `meal`, by index, ascending: those that suit the
// meal, are not in the day yet, are under the week's cap and can be an item
// (ItemRangeOf). When more than kFoodsPerMeal qualify: the richest
// few in each nutrient with a lower target, then the best by preference,
// explicit suitability and seeded jitter (cheapness in the cheapest mode).
std::vector<size_t> FoodCandidates(const CandidatePool& pool, std::string_view meal);

// The saved meals of `meal`'s type whose every food passes the hard rules
// and is not in the day yet, under the week's cap; the best kSavedPerMeal
// by preference and seeded jitter, by index, ascending.
std::vector<size_t> SavedCandidates(const CandidatePool& pool, std::string_view meal,
                                    const std::map<std::string, size_t, std::less<>>& index);

}  // namespace planner
