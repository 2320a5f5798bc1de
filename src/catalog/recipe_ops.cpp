// Saving and deleting recipes, and the food portions. A recipe is kept
// twice: as a recipe file (its ingredients, servings and cooked weight) and
// as the catalog food with the recipe's id that its values are computed
// into, so menus, totals and exports use recipes as they use any food.
#include <algorithm>
#include <set>
#include <unordered_map>

#include "catalog/catalog.h"
#include "catalog/ids.h"
#include "model/food_checks.h"
#include "util/unicode.h"

namespace catalog {

namespace {

// The first refusal of a recipe as the page sent it, if any, as far as it
// alone can tell.
std::optional<Refusal> refusal(const model::Recipe& r) {
    if (r.LocalizedName("en").empty()) return Refusal{"name_required", nullptr};
    if (r.Ingredients.empty()) return Refusal{"recipe_no_ingredients", nullptr};
    for (const model::RecipeIngredient& ing : r.Ingredients) {
        if (ing.FoodId.empty()) return Refusal{"recipe_unknown_ingredient", util::Json{{"id", ""}}};
        if (!(ing.Grams > 0)) return Refusal{"recipe_grams_invalid", nullptr};
    }
    if (r.Servings < 1) return Refusal{"recipe_servings_invalid", nullptr};
    if (!(r.CookedWeight >= 0)) return Refusal{"recipe_weight_invalid", nullptr};
    return std::nullopt;
}

}  // namespace

Outcome<std::string> Catalog::SaveRecipe(model::Recipe recipe, const std::string& originalId, const std::string& locale) {
    if (std::optional<Refusal> refused = refusal(recipe)) return *refused;
    if (util::Status err = Refresh(); !err.ok()) return err;
    auto loaded = Recipes();
    if (!loaded.ok()) return loaded.status();
    const std::vector<model::Recipe>& recipes = *recipes_;

    std::set<std::string> taken;
    for (const auto& f : foods_) taken.insert(f.Id);
    for (const auto& r : recipes) taken.insert(r.Id);
    recipe.Id = IdHandout::ForSave(std::move(taken), originalId, recipe.Id);

    // Ingredient values: the catalog's food, else the copy the recipe kept
    // when it was last saved.
    const model::Recipe* previous = nullptr;
    for (const auto& r : recipes) {
        if (r.Id == recipe.Id) previous = &r;
    }
    if (previous != nullptr) {
        for (model::RecipeIngredient& ing : recipe.Ingredients) {
            for (const model::RecipeIngredient& old : previous->Ingredients) {
                if (old.FoodId == ing.FoodId && old.HasCopy) {
                    ing.Copy = old.Copy;
                    ing.HasCopy = true;
                    break;
                }
            }
        }
    }
    std::unordered_map<std::string_view, const model::FoodItem*> catalog;
    for (const auto& f : foods_) catalog.emplace(f.Id, &f);
    const std::vector<std::string> missing =
        model::ResolveIngredientCopies(recipe, [&catalog](std::string_view id) -> const model::FoodItem* {
            auto it = catalog.find(id);
            return it == catalog.end() ? nullptr : it->second;
        });
    if (!missing.empty()) return Refusal{"recipe_unknown_ingredient", util::Json{{"id", missing.front()}}};

    const model::RecipeLookup lookup = [&recipes, &recipe](std::string_view id) -> const model::Recipe* {
        if (id == recipe.Id) return &recipe;
        for (const auto& r : recipes) {
            if (r.Id == id) return &r;
        }
        return nullptr;
    };
    if (model::RecipeContains(recipe, recipe.Id, lookup)) {
        return Refusal{"recipe_cycle", util::Json{{"name", recipe.LocalizedName(locale)}}};
    }

    // Foods that pass the values rule average into a dish that passes it at
    // its raw weight; a cooked weight below the dish's dry mass (or an
    // ingredient copy kept from before the rule) would not, and is refused.
    const model::FoodItem food = model::RecipeFood(recipe);
    if (const auto problems = model::CheckFoodValues(food); !problems.empty()) {
        return Refusal{"recipe_food_impossible", util::Json{{"field", problems.front().field},
                                                            {"kind", model::FoodProblemCode(problems.front().kind)}}};
    }
    if (util::Status err = store_->SaveRecipe(recipe, locale); !err.ok()) return err;
    if (util::Status err = store_->SaveFoodItem(food, locale); !err.ok()) return err;
    if (util::Status err = writeRecipeExtras(recipe); !err.ok()) return err;
    // The loaded recipes as written, then the recipes that use this one follow it.
    std::vector<model::Recipe>& mine = *recipes_;
    if (auto it = std::find_if(mine.begin(), mine.end(), [&](const model::Recipe& r) { return r.Id == recipe.Id; });
        it != mine.end()) {
        *it = recipe;
    } else {
        mine.push_back(recipe);
    }
    if (util::Status err = foodsChanged({food}, {}, locale); !err.ok()) return err;
    return recipe.Id;
}

Outcome<Done> Catalog::DeleteRecipe(const std::string& idIn) {
    const std::string id = util::TrimSpace(idIn);
    if (id.empty()) return Refusal{"name_required_short", nullptr};
    if (util::Status err = Refresh(); !err.ok()) return err;
    auto recipes = Recipes();
    if (!recipes.ok()) return recipes.status();
    bool known = false;
    for (const auto& r : *recipes) known = known || r.Id == id;
    if (!known) return Refusal{"recipe_not_found", util::Json{{"id", id}}};
    if (util::Status err = store_->DeleteRecipe(id); !err.ok()) return err;
    // Recipes and menus that used it keep their copies of its food.
    if (util::Status err = store_->DeleteFood(id); !err.ok()) return err;
    return Done{};
}

Outcome<std::vector<model::Portion>> Catalog::Portions(const std::string& foodIdIn) {
    const std::string foodId = util::TrimSpace(foodIdIn);
    if (util::Status err = Refresh(); !err.ok()) return err;
    auto stored = store_->LoadPortions(foodId);
    if (!stored.ok()) return stored.status();
    std::vector<model::Portion> portions = std::move(*stored);
    auto recipes = Recipes();
    if (!recipes.ok()) return recipes.status();
    for (const auto& r : *recipes) {
        if (r.Id != foodId) continue;
        bool own = false;
        for (const auto& p : portions) own = own || p.Label == model::kServingLabel;
        const double weight = r.EffectiveWeight();
        if (!own && weight > 0) {
            portions.push_back(
                model::Portion{model::kServingLabel, weight / static_cast<double>(std::max<int64_t>(r.Servings, 1))});
        }
        break;
    }
    return portions;
}

Outcome<Done> Catalog::SavePortions(const std::string& foodIdIn,
                                    const std::optional<std::vector<model::Portion>>& list) {
    const std::string foodId = util::TrimSpace(foodIdIn);
    if (foodId.empty()) return Refusal{"name_required_short", nullptr};
    if (!list) return util::Status::Failed("portions must be a list");
    const std::vector<model::Portion>& portions = *list;
    for (const model::Portion& p : portions) {
        if (p.Label.empty()) return Refusal{"portion_label_required", nullptr};
        if (!(p.Grams > 0)) return Refusal{"portion_grams_invalid", util::Json{{"label", p.Label}}};
    }
    if (util::Status err = Refresh(); !err.ok()) return err;
    bool known = false;
    for (const auto& f : foods_) known = known || f.Id == foodId;
    if (!known) return Refusal{"food_not_found", util::Json{{"id", foodId}}};
    if (util::Status err = store_->SavePortions(foodId, portions); !err.ok()) return err;
    return Done{};
}

}  // namespace catalog
