#include "model/recipe.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "model/coerce.h"
#include "model/nutrients.h"
#include "util/unicode.h"

namespace model {

namespace {

// Dictionary keys of the eleven names, in kNameLanguages order (the food
// dictionary's keys).
constexpr std::array<std::string_view, 11> kNameKeys = {"name_it", "name_en", "name_fr", "name_de",
                                                        "name_sp", "name_zh", "name_ja", "name_ar",
                                                        "name_pt", "name_hi", "name_ru"};

}  // namespace

double Recipe::RawWeight() const {
    double sum = 0;
    for (const RecipeIngredient& ing : Ingredients) sum += ing.Grams;
    return sum;
}

double Recipe::EffectiveWeight() const { return CookedWeight > 0 ? CookedWeight : RawWeight(); }

FoodItem Recipe::NamesAsFood() const {
    FoodItem f;
    f.Id = Id;
    for (size_t i = 0; i < kNameLanguages.size(); ++i) *f.NameField(kNameLanguages[i]) = Names[i];
    f.Notes = Notes;
    f.DefaultQuantity = 100;
    return f;
}

util::Json Recipe::ToDict() const {
    util::Json d = util::Json::object();
    d["id"] = Id;
    for (size_t i = 0; i < kNameKeys.size(); ++i) d[std::string(kNameKeys[i])] = Names[i];
    d["notes"] = Notes;
    d["servings"] = Servings;
    d["cooked_weight"] = CookedWeight;
    util::Json list = util::Json::array();
    for (const RecipeIngredient& ing : Ingredients) list.push_back(util::Json{{"food_id", ing.FoodId}, {"grams", ing.Grams}});
    d["ingredients"] = std::move(list);
    return d;
}

Recipe RecipeFromDict(const util::Json& dict) {
    Recipe r;
    r.Id = util::TrimSpace(strVal(entry(dict, "id")));
    for (size_t i = 0; i < kNameKeys.size(); ++i) r.Names[i] = util::TrimSpace(strVal(entry(dict, kNameKeys[i])));
    r.Notes = strVal(entry(dict, "notes"));
    // A fractional count of servings is not a whole number: it is read as 0
    // so that it is refused rather than silently truncated. So is a whole
    // number outside the 64-bit range (1e300), which no cast could convert.
    const util::Json& servings = entry(dict, "servings");
    if (servings.is_number_float()) {
        const double s = servings.get<double>();
        constexpr double kRange = 9223372036854775808.0;  // 2^63, exact as a double
        r.Servings = std::floor(s) == s && s >= -kRange && s < kRange ? static_cast<int64_t>(s) : 0;
    } else {
        r.Servings = intVal(servings, 1);
    }
    r.CookedWeight = floatVal(entry(dict, "cooked_weight"));
    const util::Json& list = entry(dict, "ingredients");
    if (list.is_array()) {
        for (const util::Json& item : list) {
            RecipeIngredient ing;
            ing.FoodId = util::TrimSpace(strVal(entry(item, "food_id")));
            ing.Grams = floatVal(entry(item, "grams"));
            r.Ingredients.push_back(std::move(ing));
        }
    }
    return r;
}

std::vector<std::string> RecipeNationCodes(const std::vector<const FoodItem*>& ingredients) {
    std::map<std::string, size_t> allowedBy;  // code -> ingredients naming it
    size_t restricted = 0;                    // ingredients that name nations
    for (const FoodItem* food : ingredients) {
        if (food == nullptr || food->NationCodes.empty()) continue;
        ++restricted;
        const std::set<std::string> own(food->NationCodes.begin(), food->NationCodes.end());
        for (const std::string& code : own) ++allowedBy[code];
    }
    std::vector<std::string> common, all;
    for (const auto& [code, count] : allowedBy) {
        all.push_back(code);
        if (count == restricted) common.push_back(code);
    }
    return common.empty() ? all : common;
}

FoodItem RecipeFood(const Recipe& recipe) {
    FoodItem food = recipe.NamesAsFood();
    const double weight = recipe.EffectiveWeight();
    std::vector<const FoodItem*> used;
    for (const RecipeIngredient& ing : recipe.Ingredients) {
        if (!ing.HasCopy) continue;
        used.push_back(&ing.Copy);
        if (weight <= 0) continue;
        for (const Nutrient& n : kNutrients) food.*n.member += ing.Copy.*n.member * ing.Grams / 100.0;
    }
    if (weight > 0) {
        for (const Nutrient& n : kNutrients) food.*n.member /= weight / 100.0;
    }
    const int64_t servings = std::max<int64_t>(recipe.Servings, 1);
    food.DefaultQuantity = static_cast<int64_t>(std::llround(weight / static_cast<double>(servings)));
    const bool any = !recipe.Ingredients.empty() && used.size() == recipe.Ingredients.size();
    food.Vegan = any && std::all_of(used.begin(), used.end(), [](const FoodItem* f) { return f->Vegan; });
    food.Vegetarian = any && std::all_of(used.begin(), used.end(), [](const FoodItem* f) { return f->Vegetarian; });
    food.VegetarianFish =
        any && std::all_of(used.begin(), used.end(), [](const FoodItem* f) { return f->VegetarianFish; });
    food.Validated = false;
    food.NationCodes = RecipeNationCodes(used);
    return food;
}

std::vector<std::string> ResolveIngredientCopies(Recipe& recipe, const FoodLookup& catalog) {
    std::vector<std::string> missing;
    for (RecipeIngredient& ing : recipe.Ingredients) {
        if (const FoodItem* food = catalog ? catalog(ing.FoodId) : nullptr) {
            ing.Copy = *food;
            ing.HasCopy = true;
        } else if (!ing.HasCopy) {
            missing.push_back(ing.FoodId);
        }
    }
    return missing;
}

namespace {

bool containsFrom(const Recipe& recipe, std::string_view id, const RecipeLookup& recipes,
                  std::unordered_set<std::string>& onPath) {
    for (const RecipeIngredient& ing : recipe.Ingredients) {
        if (ing.FoodId == id) return true;
        if (onPath.count(ing.FoodId) != 0) continue;
        const Recipe* inner = recipes ? recipes(ing.FoodId) : nullptr;
        if (inner == nullptr) continue;
        onPath.insert(ing.FoodId);
        const bool found = containsFrom(*inner, id, recipes, onPath);
        onPath.erase(ing.FoodId);
        if (found) return true;
    }
    return false;
}

}  // namespace

bool RecipeContains(const Recipe& recipe, std::string_view id, const RecipeLookup& recipes) {
    std::unordered_set<std::string> onPath{recipe.Id};
    return containsFrom(recipe, id, recipes, onPath);
}

std::vector<std::string> RecipesToRecompute(std::string_view foodId, const std::vector<Recipe>& recipes) {
    // Users of each food id.
    std::unordered_map<std::string, std::vector<const Recipe*>> users;
    for (const Recipe& r : recipes) {
        std::set<std::string> seen;
        for (const RecipeIngredient& ing : r.Ingredients) {
            if (seen.insert(ing.FoodId).second) users[ing.FoodId].push_back(&r);
        }
    }
    // Every recipe reached from the food.
    std::set<std::string> affected;
    std::vector<std::string> todo{std::string(foodId)};
    while (!todo.empty()) {
        const std::string id = todo.back();
        todo.pop_back();
        auto it = users.find(id);
        if (it == users.end()) continue;
        for (const Recipe* r : it->second) {
            if (affected.insert(r->Id).second) todo.push_back(r->Id);
        }
    }
    // Depth-first order over the affected recipes' ingredients: a recipe is
    // listed after the affected recipes it uses. A cycle (which saving
    // refuses, but files can hold) is cut where it closes.
    std::unordered_map<std::string, const Recipe*> byId;
    for (const Recipe& r : recipes) byId.emplace(r.Id, &r);
    std::vector<std::string> order;
    std::set<std::string> done, active;
    std::function<void(const std::string&)> visit = [&](const std::string& id) {
        if (done.count(id) != 0 || active.count(id) != 0) return;
        active.insert(id);
        if (auto it = byId.find(id); it != byId.end()) {
            for (const RecipeIngredient& ing : it->second->Ingredients) {
                if (affected.count(ing.FoodId) != 0) visit(ing.FoodId);
            }
        }
        active.erase(id);
        done.insert(id);
        order.push_back(id);
    };
    for (const std::string& id : affected) visit(id);
    return order;
}

}  // namespace model
