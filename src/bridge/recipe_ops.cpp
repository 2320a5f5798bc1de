// Recipe and portion operations of the bridge. A recipe is kept twice: as a
// recipe file (its ingredients, servings and cooked weight) and as the
// catalog food with the recipe's id that its values are computed into, so
// menus, totals and exports use recipes as they use any food.
#include <set>
#include <unordered_map>

#include "bridge/bridge.h"
#include "i18n/i18n.h"
#include "util/unicode.h"

namespace bridge {

namespace {

util::Json noRecipeStore() { return genericError("recipes are not available"); }

// The first refusal of a recipe as the page sent it, or null when it may be
// saved as far as it alone can tell.
util::Json refusal(const model::Recipe& r) {
    if (r.LocalizedName("en").empty()) return i18n::APIError("name_required");
    if (r.Ingredients.empty()) return i18n::APIError("recipe_no_ingredients");
    for (const model::RecipeIngredient& ing : r.Ingredients) {
        if (ing.FoodId.empty()) return i18n::APIError("recipe_unknown_ingredient", util::Json{{"id", ""}});
        if (!(ing.Grams > 0)) return i18n::APIError("recipe_grams_invalid");
    }
    if (r.Servings < 1) return i18n::APIError("recipe_servings_invalid");
    if (!(r.CookedWeight >= 0)) return i18n::APIError("recipe_weight_invalid");
    return nullptr;
}

}  // namespace

void Bridge::SetRecipeStore(std::unique_ptr<storage::RecipeStore> recipes) {
    std::lock_guard lock(mu_);
    recipeStore_ = std::move(recipes);
}

util::Status Bridge::refreshRecipes() {
    if (!recipeStore_) {
        recipes_.clear();
        return {};
    }
    auto loaded = recipeStore_->LoadRecipes();
    if (!loaded.ok()) return loaded.status();
    recipes_ = std::move(*loaded);
    return {};
}

util::Status Bridge::recomputeRecipesUsing(const std::string& foodId) {
    if (!recipeStore_) return {};
    const std::vector<std::string> order = model::RecipesToRecompute(foodId, recipes_);
    if (order.empty()) return {};
    // The catalog as the recomputation goes: a recipe later in the order
    // sees the values just computed for the recipes it uses.
    std::unordered_map<std::string, model::FoodItem> catalog;
    for (const auto& f : foods_) catalog[f.Id] = f;
    const model::FoodLookup lookup = [&catalog](std::string_view id) -> const model::FoodItem* {
        auto it = catalog.find(std::string(id));
        return it == catalog.end() ? nullptr : &it->second;
    };
    const std::string locale = uiLocale();
    for (const std::string& id : order) {
        for (model::Recipe& recipe : recipes_) {
            if (recipe.Id != id) continue;
            (void)model::ResolveIngredientCopies(recipe, lookup);
            const model::FoodItem food = model::RecipeFood(recipe);
            if (util::Status err = recipeStore_->SaveRecipe(recipe, locale); !err.ok()) return err;
            if (util::Status err = store_->SaveFoodItem(food, locale); !err.ok()) return err;
            catalog[food.Id] = food;
            break;
        }
    }
    return {};
}

util::Json Bridge::GetRecipes() {
    std::lock_guard lock(mu_);
    if (!recipeStore_) return noRecipeStore();
    if (util::Status err = refresh(); !err.ok()) return genericError(err);
    if (util::Status err = refreshRecipes(); !err.ok()) return genericError(err);
    const std::string locale = uiLocale();
    std::unordered_map<std::string_view, const model::FoodItem*> catalog;
    for (const auto& f : foods_) catalog.emplace(f.Id, &f);
    util::Json list = util::Json::array();
    for (const model::Recipe& recipe : recipes_) {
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
    if (util::Json refused = refusal(recipe); !refused.is_null()) return refused;
    std::lock_guard lock(mu_);
    if (!recipeStore_) return noRecipeStore();
    if (util::Status err = refresh(); !err.ok()) return genericError(err);
    if (util::Status err = refreshRecipes(); !err.ok()) return genericError(err);

    // Ids as saving a food gives them: a recipe is a catalog food too.
    std::set<std::string> ids;
    for (const auto& f : foods_) ids.insert(f.Id);
    for (const auto& r : recipes_) ids.insert(r.Id);
    const std::string edited = util::TrimSpace(originalId);
    if (!edited.empty()) {
        recipe.Id = edited;
        ids.erase(edited);
    }
    if (recipe.Id.empty()) {
        recipe.Id = model::NextUniqueFoodID(model::NewFoodID(), ids);
    } else if (ids.count(recipe.Id) != 0) {
        recipe.Id = model::NextUniqueFoodID(recipe.Id, ids);
    }

    // Ingredient values: the catalog's food, else the copy the recipe kept
    // when it was last saved.
    const model::Recipe* previous = nullptr;
    for (const auto& r : recipes_) {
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
    if (!missing.empty()) return i18n::APIError("recipe_unknown_ingredient", util::Json{{"id", missing.front()}});

    const model::RecipeLookup recipes = [this, &recipe](std::string_view id) -> const model::Recipe* {
        if (id == recipe.Id) return &recipe;
        for (const auto& r : recipes_) {
            if (r.Id == id) return &r;
        }
        return nullptr;
    };
    if (model::RecipeContains(recipe, recipe.Id, recipes)) {
        return i18n::APIError("recipe_cycle", util::Json{{"name", recipe.LocalizedName(uiLocale())}});
    }

    const std::string locale = uiLocale();
    if (util::Status err = recipeStore_->SaveRecipe(recipe, locale); !err.ok()) return genericError(err);
    if (util::Status err = store_->SaveFoodItem(model::RecipeFood(recipe), locale); !err.ok()) {
        return genericError(err);
    }
    // Recipes that use this one follow it.
    if (util::Status err = refresh(); !err.ok()) return genericError(err);
    if (util::Status err = refreshRecipes(); !err.ok()) return genericError(err);
    if (util::Status err = recomputeRecipesUsing(recipe.Id); !err.ok()) return genericError(err);
    (void)refresh();
    return recipe.Id;
}

util::Json Bridge::DeleteRecipe(const std::string& idIn) {
    const std::string id = util::TrimSpace(idIn);
    if (id.empty()) return i18n::APIError("name_required_short");
    std::lock_guard lock(mu_);
    if (!recipeStore_) return noRecipeStore();
    if (util::Status err = refreshRecipes(); !err.ok()) return genericError(err);
    bool known = false;
    for (const auto& r : recipes_) known = known || r.Id == id;
    if (!known) return i18n::APIError("recipe_not_found", util::Json{{"id", id}});
    if (util::Status err = recipeStore_->DeleteRecipe(id); !err.ok()) return genericError(err);
    // Recipes and menus that used it keep their copies of its food.
    if (util::Status err = store_->DeleteFood(id); !err.ok()) return genericError(err);
    if (util::Status err = refresh(); !err.ok()) return genericError(err);
    if (util::Status err = refreshRecipes(); !err.ok()) return genericError(err);
    return "OK";
}

util::Json Bridge::GetPortions(const std::string& foodIdIn) {
    const std::string foodId = util::TrimSpace(foodIdIn);
    std::lock_guard lock(mu_);
    if (!recipeStore_) return noRecipeStore();
    auto stored = recipeStore_->LoadPortions(foodId);
    if (!stored.ok()) return genericError(stored.status());
    std::vector<model::Portion> portions = std::move(*stored);
    if (util::Status err = refreshRecipes(); !err.ok()) return genericError(err);
    for (const auto& r : recipes_) {
        if (r.Id != foodId) continue;
        bool own = false;
        for (const auto& p : portions) own = own || p.Label == model::kServingLabel;
        const double weight = r.EffectiveWeight();
        if (!own && weight > 0) {
            portions.push_back(model::Portion{model::kServingLabel, weight / static_cast<double>(std::max<int64_t>(r.Servings, 1))});
        }
        break;
    }
    return model::PortionsToList(portions);
}

util::Json Bridge::SavePortions(const std::string& foodIdIn, const util::Json& list) {
    const std::string foodId = util::TrimSpace(foodIdIn);
    if (foodId.empty()) return i18n::APIError("name_required_short");
    if (!list.is_array() && !list.is_null()) return genericError("portions must be a list");
    const std::vector<model::Portion> portions = model::PortionsFromList(list);
    for (const model::Portion& p : portions) {
        if (p.Label.empty()) return i18n::APIError("portion_label_required");
        if (!(p.Grams > 0)) return i18n::APIError("portion_grams_invalid", util::Json{{"label", p.Label}});
    }
    std::lock_guard lock(mu_);
    if (!recipeStore_) return noRecipeStore();
    if (util::Status err = refresh(); !err.ok()) return genericError(err);
    bool known = false;
    for (const auto& f : foods_) known = known || f.Id == foodId;
    if (!known) return i18n::APIError("food_not_found", util::Json{{"id", foodId}});
    if (util::Status err = recipeStore_->SavePortions(foodId, portions); !err.ok()) return genericError(err);
    return "OK";
}

}  // namespace bridge
