// Saved meals: meals kept under a name for one meal type.
#include <limits>

#include "bridge/bridge.h"
#include "i18n/i18n.h"

namespace bridge {

namespace {

std::string textMember(const util::Json& dict, const char* key) {
    const auto it = dict.find(key);
    return it != dict.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The meal the page sent: members of the wrong type read as blank, grams
// that are not a number as NaN, so the catalog refuses them by its rules.
storage::SavedMeal readMeal(const util::Json& dict) {
    storage::SavedMeal meal;
    if (!dict.is_object()) return meal;
    meal.Name = textMember(dict, "name");
    meal.MealType = textMember(dict, "meal_type");
    const auto items = dict.find("items");
    if (items == dict.end() || !items->is_array()) return meal;
    for (const util::Json& item : *items) {
        storage::SavedMealItem read;
        read.Grams = std::numeric_limits<double>::quiet_NaN();
        if (item.is_object()) {
            read.FoodId = textMember(item, "food_id");
            const auto grams = item.find("grams");
            if (grams != item.end() && grams->is_number()) read.Grams = grams->get<double>();
        }
        meal.Items.push_back(std::move(read));
    }
    return meal;
}

util::Json savedMealToJson(const storage::SavedMeal& meal) {
    util::Json items = util::Json::array();
    for (const auto& item : meal.Items) items.push_back(util::Json{{"food_id", item.FoodId}, {"grams", item.Grams}});
    return util::Json{{"name", meal.Name}, {"meal_type", meal.MealType}, {"items", std::move(items)}};
}

}  // namespace

util::Json Bridge::GetSavedMeals() {
    std::lock_guard lock(mu_);
    return answerOf(catalog_->SavedMeals(), [](const std::vector<storage::SavedMeal>& meals) {
        util::Json list = util::Json::array();
        for (const auto& meal : meals) list.push_back(savedMealToJson(meal));
        return list;
    });
}

util::Json Bridge::SaveSavedMeal(const util::Json& meal, const std::string& originalName) {
    std::lock_guard lock(mu_);
    return answerOf(catalog_->SaveSavedMeal(readMeal(meal), originalName),
                    [](const std::string&) { return util::Json("OK"); });
}

util::Json Bridge::DeleteSavedMeal(const std::string& name) {
    std::lock_guard lock(mu_);
    return answerOf(catalog_->DeleteSavedMeal(name), [](const catalog::Done&) { return util::Json("OK"); });
}

}  // namespace bridge
