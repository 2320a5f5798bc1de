#pragma once
// What the user asks the planner for, and its reading from the page's JSON.
// Every key of the JSON form is optional; ReadRequest fills the defaults.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/menudate.h"
#include "planner/records.h"
#include "util/json.h"
#include "util/result.h"

namespace planner {

enum class Mode { kBalanced, kCheapest };
enum class Diet { kAny, kVegetarian, kVegetarianFish, kVegan };

// An item of an earlier proposal kept when the plan is made again. It is
// kept as given and counts in the day's totals, uses and item counts.
struct LockedItem {
    model::Date Date{};
    model::MealType Meal;
    std::string FoodId;
    int64_t Grams = 0;
};

struct PlanRequest {
    model::Date From{};
    model::Date To{};  // inclusive
    // Meals to fill and their share of the day's energy.
    std::map<model::MealType, double, std::less<>> Meals;
    Mode PlanMode = Mode::kBalanced;
    Diet PlanDiet = Diet::kAny;
    std::set<std::string, std::less<>> Exclude;
    std::set<std::string, std::less<>> Prefer;  // food ids and saved meal names
    bool KeepExisting = true;
    std::vector<LockedItem> Locks;
    std::optional<Targets> TargetsOverride;  // replaces the saved targets when given
    double Tolerance = 0.05;                 // energy's relative band around its target
    std::optional<int64_t> StepGrams;        // none: the food's portion, else 5; 0: any amount
    int64_t MaxGramsPerItem = 500;
    std::optional<int64_t> MaxUsesPerWeek;   // none: 2 for a saved meal, 3 for a food
    std::optional<int64_t> MinItemsPerMeal;  // none: 2 (1 for snacks)
    std::optional<int64_t> MaxItemsPerMeal;  // none: 5 (2 for snacks)
    uint64_t Seed = 1;
};

// The request with every default: the seven days after `today`, the four
// usual meals and their shares, balanced mode, any diet.
PlanRequest DefaultRequest(model::Date today);

// Reads the JSON form over the defaults (`from` alone: seven days from it;
// `to` alone: from the default start, or from `to` when that is earlier).
// Refuses, naming the key: a key it
// does not know, a value of the wrong type, a negative number, a target whose
// min is above its max, an unknown meal code, a date that does not read,
// `to` before `from`, a range longer than 366 days.
util::Result<PlanRequest> ReadRequest(const util::Json& json, model::Date today);

// The effective limits of the request for one meal code.
int64_t MinItems(const PlanRequest& request, std::string_view meal);
int64_t MaxItems(const PlanRequest& request, std::string_view meal);
int64_t MaxFoodUses(const PlanRequest& request);
int64_t MaxSavedMealUses(const PlanRequest& request);

// Whether a meal code names a snack (the three snack meals).
bool IsSnack(std::string_view meal);

}  // namespace planner
