#pragma once
// The user's diet and which foods fit it, from the foods' three diet flags.
// Each flag says the food is compatible with that diet; a stricter diet's
// flag implies the looser ones (a vegan food is vegetarian, a vegetarian
// food fits a vegetarian diet that admits fish), so a food marked only
// vegan still fits every diet.
#include <optional>
#include <string_view>

#include "model/food.h"

namespace model {

enum class Diet { Any, Vegetarian, VegetarianFish, Vegan };

// The settings value of a diet: "any", "vegetarian", "vegetarian_fish",
// "vegan".
std::string_view DietName(Diet diet);
// The diet of a settings value, exact; none for anything else.
std::optional<Diet> DietFromName(std::string_view name);

// True when the food may be eaten on the diet: every food on Any; on
// VegetarianFish a food flagged vegan, vegetarian or vegetarian_fish; on
// Vegetarian one flagged vegan or vegetarian; on Vegan one flagged vegan.
bool FitsDiet(const FoodItem& food, Diet diet);

}  // namespace model
