#pragma once
// The plain records the planner works on. They carry no storage or catalog
// types: whoever calls the planner (the bridge) fills them from the catalog,
// so the planner can be tested and measured over hand-made data.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/menu.h"
#include "model/menudate.h"
#include "model/nutrients.h"

namespace planner {

// A food the planner may use. Values are per 100 g; `Extras` holds further
// nutrients by their key (such as "vitamin_c"), only those known.
struct PlanFood {
    std::string Id;
    model::NutrientValues Values{};  // kcal, total_fat, ... in model::kNutrients order
    std::map<std::string, double, std::less<>> Extras;
    std::optional<double> PricePerGram;  // none: the food has no price
    bool Vegan = false;
    bool Vegetarian = false;
    bool VegetarianFish = false;
    std::vector<std::string> NationCodes;                // empty: sold everywhere
    std::set<model::MealType, std::less<>> SuitedMeals;  // empty: suits every meal
    std::optional<int64_t> PortionGrams;                 // the usual portion, when known
};

// One item of a meal: a food and its grams.
struct PlanItem {
    std::string FoodId;
    int64_t Grams = 0;
    bool operator==(const PlanItem&) const = default;
};

// A meal the user saved (or a recipe's serving) the planner may place whole.
struct SavedMeal {
    std::string Name;
    model::MealType MealType;
    std::vector<PlanItem> Items;
};

// The meals of one day, by meal code.
using DayMeals = std::map<model::MealType, std::vector<PlanItem>, std::less<>>;

// A target: either bound may be missing.
struct TargetRange {
    std::optional<double> Min;
    std::optional<double> Max;
    bool operator==(const TargetRange&) const = default;
};

// Targets by nutrient key ("kcal", "proteins", an extra's key, ...).
using Targets = std::map<std::string, TargetRange, std::less<>>;

// Everything the planner reads besides the request.
struct PlanInput {
    std::vector<PlanFood> Foods;
    std::vector<SavedMeal> SavedMeals;
    std::map<model::Date, DayMeals> Planned;  // meals already in the menus, by date
    Targets SavedTargets;                     // the user's daily targets
    std::vector<std::string> WorkingNations;  // empty: no nation rule
};

// The value of `key` in 100 g of the food: one of the eight nutrients, or an
// extra (0 when the food does not carry it).
double ValuePer100g(const PlanFood& food, std::string_view key);

}  // namespace planner
