// What a new user needs before changing the catalog: where a food is used,
// and the diet the user follows (settings key "diet").
#include "bridge/bridge.h"
#include "i18n/i18n.h"
#include "model/coerce.h"
#include "model/diet.h"

namespace bridge {

namespace {

constexpr const char* kDietKey = "diet";

}  // namespace

util::Json Bridge::GetFoodUsage(const std::string& foodId) {
    std::lock_guard lock(mu_);
    return answerOf(catalog_->UsageOfFood(foodId), [](const catalog::FoodUsage& usage) {
        return util::Json{{"menus", usage.menus},
                          {"recipes", usage.recipes},
                          {"menu_count", usage.menus.size()},
                          {"recipe_count", usage.recipes.size()}};
    });
}

util::Json Bridge::GetDiet() { return DietOf(repo_->LoadState()); }

util::Json DietOf(const util::Json& settings) {
    const auto it = settings.find(kDietKey);
    // A missing, ill-typed or unknown value reads as no diet.
    if (it == settings.end() || !it->is_string()) return model::DietName(model::Diet::Any);
    const auto diet = model::DietFromName(it->get_ref<const std::string&>());
    return model::DietName(diet.value_or(model::Diet::Any));
}

util::Json Bridge::SaveDiet(const util::Json& value) {
    const auto diet = value.is_string() ? model::DietFromName(value.get_ref<const std::string&>()) : std::nullopt;
    if (!diet) return i18n::APIError("invalid_diet", util::Json{{"value", model::toString(value)}});
    std::lock_guard lock(mu_);
    const util::Status status = repo_->UpdateState(util::Json{{kDietKey, model::DietName(*diet)}});
    if (!status.ok()) return genericError(status.message());
    return "OK";
}

}  // namespace bridge
