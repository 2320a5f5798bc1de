#pragma once
// Values that cannot be true of a food per 100 g: what save_food refuses
// and what a food import leaves out. The rule only catches the impossible,
// never the merely unusual, so every food of a real composition table
// passes it.
//
// Carbohydrate is "total" in some composition tables (fibre included, the
// US convention the starter catalog follows) and "available" in others
// (fibre apart, the European one). A food's own record does not say which,
// so the mass of its parts counts carbohydrate and fibre as the larger of
// the two: fat + protein + salt + max(carbohydrate, fibre). That sum is at
// most 100 g under either reading; counting fibre beside a carbohydrate
// that already holds it would refuse real foods (dry pulses, nuts, seeds,
// crispbread, dark chocolate).
#include <string>
#include <string_view>
#include <vector>

#include "model/food.h"

namespace model {

// Rounding the tables' values (to 0.1 g or 0.01 g each) can push a sum of
// parts a little past 100 g: olive oil is listed as 100 g fat plus traces.
inline constexpr double kMassToleranceGrams = 0.5;
// 9 kcal per gram of fat over 100 g, with 1% for the tables' specific
// energy factors (9.02 kcal/g for animal fats: lard is listed at 902 kcal).
inline constexpr double kMaxKcalPer100g = 909;

// The kinds of impossible value.
enum class FoodProblemKind {
    NotFinite,         // NaN or an infinity
    Negative,          // below zero
    Above100g,         // one mass above 100 g per 100 g
    PartsAbove100g,    // fat, carbohydrate, protein, fibre and salt together
    EnergyAboveMax,    // above kMaxKcalPer100g
    SaturatedAboveFat, // saturated fat above total fat
    SugarsAboveCarbs,  // sugars above total carbohydrate
};

struct FoodProblem {
    std::string field;  // the value's dictionary key ("total_fat"...); "" for the parts' sum
    FoodProblemKind kind;
    double value;       // the value (or the sum) found
};

// The kind's code, lower snake case ("not_finite", "negative", "above_100g",
// "parts_above_100g", "energy_above_max", "saturated_above_fat",
// "sugars_above_carbs").
std::string_view FoodProblemCode(FoodProblemKind kind);

// Every problem of the food's values: first each value on its own, in
// nutrient table order (one problem per value at most); only when every
// value passes are the two pairs and the parts' sum judged. Empty: the
// food may be true.
std::vector<FoodProblem> CheckFoodValues(const FoodItem& food);

}  // namespace model
