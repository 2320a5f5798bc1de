#include "model/totals.h"

namespace model {

FoodCopies IndexFoodCopies(const Menu& menu) {
    FoodCopies copies;
    for (const FoodItem& food : menu.Foods) copies[food.Id] = &food;
    return copies;
}

NutrientValues MenuTotals(const Menu& menu) {
    NutrientValues sums{};
    const FoodCopies copies = IndexFoodCopies(menu);
    for (std::string_view type : kMealTypes) {
        const auto meal = menu.Meals.find(type);
        if (meal == menu.Meals.end()) continue;
        for (const MealItem& item : meal->second) {
            const auto copy = copies.find(item.FoodId);
            if (copy == copies.end()) continue;
            const NutrientValues values = NutrientsFor(*copy->second, item.Quantity);
            for (size_t i = 0; i < sums.size(); ++i) sums[i] += values[i];
        }
    }
    return sums;
}

}  // namespace model
