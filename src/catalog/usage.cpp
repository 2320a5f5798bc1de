// Which menus and recipes use a food, so the page can warn before the food
// is deleted or changed.
#include <algorithm>

#include "catalog/catalog.h"
#include "util/unicode.h"

namespace catalog {

Outcome<FoodUsage> Catalog::UsageOfFood(const std::string& idIn) {
    const std::string id = util::TrimSpace(idIn);
    if (id.empty()) return Refusal{"name_required_short", nullptr};
    if (util::Status err = Refresh(); !err.ok()) return err;
    FoodUsage usage;
    for (const auto& menu : *menus_) {
        const std::vector<std::string> used = menu->ReferencedFoodIDs();
        if (std::find(used.begin(), used.end(), id) != used.end()) usage.menus.push_back(menu->Name);
    }
    std::sort(usage.menus.begin(), usage.menus.end());
    auto recipes = Recipes();
    if (!recipes.ok()) return recipes.status();
    for (const model::Recipe& r : *recipes) {
        const bool uses = std::any_of(r.Ingredients.begin(), r.Ingredients.end(),
                                      [&id](const model::RecipeIngredient& ing) { return ing.FoodId == id; });
        if (uses) usage.recipes.push_back(r.Id);
    }
    return usage;
}

}  // namespace catalog
