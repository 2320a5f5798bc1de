// Recipe and portion operations of the bridge (the rules: catalog/recipe_ops.cpp).
#include <unordered_map>

#include "bridge/bridge.h"

namespace bridge {

util::Json Bridge::GetRecipes() {
    std::lock_guard lock(mu_);
    if (util::Status err = refresh(); !err.ok()) return genericError(err);
    auto recipes = catalog_->Recipes();
    if (!recipes.ok()) return genericError(recipes.status());
    const std::string locale = uiLocale();
    std::unordered_map<std::string_view, const model::FoodItem*> catalog;
    for (const auto& f : foods()) catalog.emplace(f.Id, &f);
    util::Json list = util::Json::array();
    for (const model::Recipe& recipe : *recipes) {
        util::Json dict = recipe.ToDict();
        dict["display_name"] = recipe.LocalizedName(locale);
        for (size_t i = 0; i < recipe.Ingredients.size(); ++i) {
            const model::RecipeIngredient& ing = recipe.Ingredients[i];
            auto it = catalog.find(ing.FoodId);
            const model::FoodItem* food = it != catalog.end() ? it->second : (ing.HasCopy ? &ing.Copy : nullptr);
            dict["ingredients"][i]["name"] = food ? food->LocalizedName(locale) : ing.FoodId;
        }
        list.push_back(std::move(dict));
    }
    return list;
}

util::Json Bridge::SaveRecipe(const util::Json& dict, const std::string& originalId) {
    model::Recipe recipe = model::RecipeFromDict(dict);
    std::lock_guard lock(mu_);
    return answerOf(catalog_->SaveRecipe(std::move(recipe), originalId, uiLocale()),
                    [](const std::string& id) { return util::Json(id); });
}

util::Json Bridge::DeleteRecipe(const std::string& id) {
    std::lock_guard lock(mu_);
    return answerOf(catalog_->DeleteRecipe(id), [](catalog::Done) { return util::Json("OK"); });
}

util::Json Bridge::GetPortions(const std::string& foodId) {
    std::lock_guard lock(mu_);
    return answerOf(catalog_->Portions(foodId),
                    [](const std::vector<model::Portion>& portions) { return model::PortionsToList(portions); });
}

util::Json Bridge::SavePortions(const std::string& foodId, const util::Json& list) {
    std::optional<std::vector<model::Portion>> portions;
    if (list.is_array() || list.is_null()) portions = model::PortionsFromList(list);
    std::lock_guard lock(mu_);
    return answerOf(catalog_->SavePortions(foodId, portions), [](catalog::Done) { return util::Json("OK"); });
}

}  // namespace bridge
