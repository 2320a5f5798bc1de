// Saving and deleting foods.
#include <set>

#include "catalog/catalog.h"
#include "catalog/ids.h"
#include "model/food_checks.h"
#include "util/unicode.h"

namespace catalog {

std::optional<Refusal> ImpossibleFoodRefusal(const model::FoodItem& food) {
    const std::vector<model::FoodProblem> problems = model::CheckFoodValues(food);
    if (problems.empty()) return std::nullopt;
    const model::FoodProblem& p = problems.front();
    const std::string code = "food_" + std::string(model::FoodProblemCode(p.kind));
    if (p.kind == model::FoodProblemKind::PartsAbove100g) return Refusal{code, nullptr};
    util::Json params{{"field", p.field}};
    if (p.kind == model::FoodProblemKind::EnergyAboveMax) params["limit"] = model::kMaxKcalPer100g;
    return Refusal{code, std::move(params)};
}

Outcome<std::string> Catalog::SaveFood(model::FoodItem food, const std::string& editedId, const std::string& locale) {
    if (food.LocalizedName("en").empty()) return Refusal{"name_required", nullptr};
    if (std::optional<Refusal> impossible = ImpossibleFoodRefusal(food)) return *impossible;
    if (util::Status err = Refresh(); !err.ok()) return err;
    std::set<std::string> taken;
    for (const auto& f : foods_) taken.insert(f.Id);
    food.Id = IdHandout::ForSave(std::move(taken), editedId, food.Id);
    // The recipes made with it follow its new values; one cooked down so far
    // that they would make it impossible refuses the food, with nothing
    // written.
    auto recomputed = recomputedRecipes({food}, {});
    if (!recomputed.ok()) return recomputed.status();
    for (const RecomputedRecipe& r : *recomputed) {
        if (const auto problems = model::CheckFoodValues(r.food); !problems.empty()) {
            return Refusal{"food_makes_recipe_impossible",
                           util::Json{{"recipe", r.recipe.LocalizedName(locale)},
                                      {"field", problems.front().field},
                                      {"kind", model::FoodProblemCode(problems.front().kind)}}};
        }
    }
    if (util::Status err = store_->SaveFoodItem(food, locale); !err.ok()) return err;
    if (util::Status err = writeRecomputed(*recomputed, locale); !err.ok()) return err;
    return food.Id;
}

Outcome<Done> Catalog::DeleteFood(const std::string& idIn, const std::string& locale) {
    const std::string id = util::TrimSpace(idIn);
    if (id.empty()) return Refusal{"name_required_short", nullptr};
    if (util::Status err = Refresh(); !err.ok()) return err;
    // A recipe's food is written from its recipe file; deleting only the
    // food would bring it back with the next recompute, so the recipe goes
    // first. A recipe that cannot be removed leaves both in place.
    auto recipes = Recipes();
    if (!recipes.ok()) return recipes.status();
    for (const auto& r : *recipes) {
        if (r.Id != id) continue;
        if (util::Status err = store_->DeleteRecipe(id); !err.ok()) return err;
        std::erase_if(*recipes_, [&id](const model::Recipe& gone) { return gone.Id == id; });
        break;
    }
    if (util::Status err = store_->DeleteFood(id); !err.ok()) return err;
    // Its extras go with it, so a later food given the same id does not
    // start out with them.
    if (auto stored = storedExtras(); !stored.ok()) {
        return stored.status();
    } else if ((*stored)->count(id) != 0) {
        if (util::Status err = writeExtras(id, model::FoodExtras{}); !err.ok()) return err;
    }
    // Recipes made with it keep their copies of it.
    if (util::Status err = foodsChanged({}, {id}, locale); !err.ok()) return err;
    return Done{};
}

}  // namespace catalog
