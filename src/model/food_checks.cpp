#include "model/food_checks.h"

#include <algorithm>
#include <cmath>

#include "model/nutrients.h"

namespace model {

std::string_view FoodProblemCode(FoodProblemKind kind) {
    switch (kind) {
        case FoodProblemKind::NotFinite: return "not_finite";
        case FoodProblemKind::Negative: return "negative";
        case FoodProblemKind::Above100g: return "above_100g";
        case FoodProblemKind::PartsAbove100g: return "parts_above_100g";
        case FoodProblemKind::EnergyAboveMax: return "energy_above_max";
        case FoodProblemKind::SaturatedAboveFat: return "saturated_above_fat";
        case FoodProblemKind::SugarsAboveCarbs: return "sugars_above_carbs";
    }
    return "";
}

std::vector<FoodProblem> CheckFoodValues(const FoodItem& food) {
    std::vector<FoodProblem> problems;
    for (const Nutrient& n : kNutrients) {
        const double v = food.*n.member;
        const std::string key(n.key);
        if (!std::isfinite(v)) {
            problems.push_back({key, FoodProblemKind::NotFinite, v});
        } else if (v < 0) {
            problems.push_back({key, FoodProblemKind::Negative, v});
        } else if (n.member == &FoodItem::Kcal) {
            if (v > kMaxKcalPer100g) problems.push_back({key, FoodProblemKind::EnergyAboveMax, v});
        } else if (v > 100) {
            problems.push_back({key, FoodProblemKind::Above100g, v});
        }
    }
    // The pairs and the sum say nothing new about a value already refused
    // on its own.
    if (!problems.empty()) return problems;
    if (food.SaturatedFat > food.TotalFat) {
        problems.push_back({"saturated_fat", FoodProblemKind::SaturatedAboveFat, food.SaturatedFat});
    }
    if (food.Sugars > food.TotalCarbs) {
        problems.push_back({"sugars", FoodProblemKind::SugarsAboveCarbs, food.Sugars});
    }
    const double parts = food.TotalFat + food.Proteins + food.Salt + std::max(food.TotalCarbs, food.Fibers);
    if (parts > 100 + kMassToleranceGrams) problems.push_back({"", FoodProblemKind::PartsAbove100g, parts});
    return problems;
}

}  // namespace model
