// Saved meals: meals the user keeps under a name for one meal type, to put
// in menus again and for the planner to place whole.
#include <algorithm>
#include <cmath>

#include "catalog/catalog.h"
#include "model/menu.h"
#include "util/unicode.h"

namespace catalog {

namespace {

bool knownMealType(std::string_view code) { return model::MealSortIndex(code) >= 0; }

}  // namespace

Outcome<std::vector<storage::SavedMeal>> Catalog::SavedMeals() {
    if (util::Status err = Refresh(); !err.ok()) return err;
    auto loaded = store_->LoadSavedMeals();
    if (!loaded.ok()) return loaded.status();
    std::vector<storage::SavedMeal> meals = std::move(*loaded);
    std::sort(meals.begin(), meals.end(),
              [](const storage::SavedMeal& a, const storage::SavedMeal& b) { return a.Name < b.Name; });
    return meals;
}

std::optional<Refusal> Catalog::savedMealRefusal(const storage::SavedMeal& meal) const {
    if (util::TrimSpace(meal.Name).empty()) return Refusal{"name_required_short", nullptr};
    if (!knownMealType(meal.MealType)) return Refusal{"unknown_meal_type", util::Json{{"value", meal.MealType}}};
    for (const storage::SavedMealItem& item : meal.Items) {
        const bool known = std::any_of(foods_.begin(), foods_.end(), [&](const model::FoodItem& f) { return f.Id == item.FoodId; });
        if (!known) return Refusal{"food_not_found", util::Json{{"id", item.FoodId}}};
        if (!std::isfinite(item.Grams) || !(item.Grams > 0)) {
            return Refusal{"invalid_item_grams", util::Json{{"id", item.FoodId}}};
        }
    }
    return std::nullopt;
}

Outcome<std::string> Catalog::SaveSavedMeal(storage::SavedMeal meal, const std::string& originalNameIn) {
    meal.Name = util::TrimSpace(meal.Name);
    meal.MealType = util::TrimSpace(meal.MealType);
    for (auto& item : meal.Items) item.FoodId = util::TrimSpace(item.FoodId);
    if (util::Status err = Refresh(); !err.ok()) return err;
    if (auto refused = savedMealRefusal(meal)) return *refused;
    auto loaded = store_->LoadSavedMeals();
    if (!loaded.ok()) return loaded.status();
    const std::string original = util::TrimSpace(originalNameIn);
    for (const storage::SavedMeal& other : *loaded) {
        if (other.Name == meal.Name && other.Name != original) {
            return Refusal{"saved_meal_name_taken", util::Json{{"name", meal.Name}}};
        }
    }
    if (!original.empty() && original != meal.Name) {
        const bool exists = std::any_of(loaded->begin(), loaded->end(),
                                        [&](const storage::SavedMeal& m) { return m.Name == original; });
        if (!exists) return Refusal{"saved_meal_not_found", util::Json{{"name", original}}};
    }
    if (util::Status err = store_->SaveSavedMeal(meal, original); !err.ok()) return err;
    return meal.Name;
}

Outcome<Done> Catalog::DeleteSavedMeal(const std::string& nameIn) {
    const std::string name = util::TrimSpace(nameIn);
    if (name.empty()) return Refusal{"name_required_short", nullptr};
    auto loaded = store_->LoadSavedMeals();
    if (!loaded.ok()) return loaded.status();
    const bool exists =
        std::any_of(loaded->begin(), loaded->end(), [&](const storage::SavedMeal& m) { return m.Name == name; });
    if (!exists) return Refusal{"saved_meal_not_found", util::Json{{"name", name}}};
    if (util::Status err = store_->DeleteSavedMeal(name); !err.ok()) return err;
    return Done{};
}

}  // namespace catalog
