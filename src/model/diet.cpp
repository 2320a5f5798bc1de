#include "model/diet.h"

#include <array>
#include <utility>

namespace model {

namespace {

constexpr std::array<std::pair<Diet, std::string_view>, 4> kDietNames = {{
    {Diet::Any, "any"},
    {Diet::Vegetarian, "vegetarian"},
    {Diet::VegetarianFish, "vegetarian_fish"},
    {Diet::Vegan, "vegan"},
}};

}  // namespace

std::string_view DietName(Diet diet) {
    for (const auto& [d, name] : kDietNames) {
        if (d == diet) return name;
    }
    return "any";
}

std::optional<Diet> DietFromName(std::string_view name) {
    for (const auto& [d, n] : kDietNames) {
        if (n == name) return d;
    }
    return std::nullopt;
}

bool FitsDiet(const FoodItem& food, Diet diet) {
    switch (diet) {
        case Diet::Any: return true;
        case Diet::VegetarianFish: return food.Vegan || food.Vegetarian || food.VegetarianFish;
        case Diet::Vegetarian: return food.Vegan || food.Vegetarian;
        case Diet::Vegan: return food.Vegan;
    }
    return false;
}

}  // namespace model
