#pragma once
// A recipe: a dish made of catalog foods in given grams, cooked down (or up)
// to a cooked weight and shared out in servings. Its values per 100 g are
// worked out from its ingredients, and the result is kept as an ordinary
// catalog food with the recipe's id, so everything that plans with foods
// plans with recipes unchanged.
//
// Each ingredient keeps a copy of its food as it was when the recipe was
// last computed, so a recipe stays computable when an ingredient food is
// deleted from the catalog (the same idea as a menu's food copies).
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/food.h"
#include "util/json.h"

namespace nations {
class Catalog;
}  // namespace nations

namespace model {

struct RecipeIngredient {
    std::string FoodId;
    double Grams = 0;
    // The food as last used; HasCopy false when the recipe never saw it
    // (a recipe that came from the page and was not resolved yet).
    FoodItem Copy;
    bool HasCopy = false;

    bool operator==(const RecipeIngredient&) const = default;
};

struct Recipe {
    std::string Id;
    std::array<std::string, kNameLanguages.size()> Names;  // in kNameLanguages order
    std::string Notes;
    int64_t Servings = 1;     // whole number >= 1 once accepted
    double CookedWeight = 0;  // grams; 0: the sum of the ingredients' grams
    std::vector<RecipeIngredient> Ingredients;

    // The sum of the ingredients' grams.
    double RawWeight() const;
    // CookedWeight when it is above 0, else RawWeight().
    double EffectiveWeight() const;

    // The recipe's names, notes and id on an otherwise empty food, for the
    // display-name rules of FoodItem::LocalizedName.
    FoodItem NamesAsFood() const;
    std::string LocalizedName(std::string_view language) const { return NamesAsFood().LocalizedName(language); }

    // Dictionary form: "id", "name_it"..."name_ru", "notes", "servings",
    // "cooked_weight", "ingredients" (maps "food_id", "grams"). The copies
    // do not travel to the page.
    util::Json ToDict() const;

    bool operator==(const Recipe&) const = default;
};

// Never fails: missing or ill-typed entries give defaults (servings 1 when
// absent; a servings value that is given is kept as read so the caller can
// refuse it). Ingredient maps without a food id are kept with an empty id
// for the same reason. Names and ids are trimmed.
Recipe RecipeFromDict(const util::Json& dict);

// The catalog food of a recipe, computed from the ingredients' copies:
// - each value per 100 g = sum(value x grams / 100) / (weight / 100), with
//   weight = EffectiveWeight(); all 0 when that weight is not above 0;
// - DefaultQuantity = weight / Servings rounded to whole grams (Servings
//   below 1 counts as 1);
// - Vegan, Vegetarian, VegetarianFish: true only when every ingredient has
//   it (false for a recipe without ingredients); Validated false;
// - NationCodes: see RecipeNationCodes.
// Names, notes and id come from the recipe; no brand.
// An ingredient without a copy contributes its grams to the weight and
// nothing else: callers resolve copies first (ResolveIngredientCopies).
FoodItem RecipeFood(const Recipe& recipe);

// The nations a dish can be made in: the codes that every ingredient allows
// (an ingredient without codes is universal and allows every nation). When
// every ingredient is universal the recipe is universal (no codes). When the
// ingredients that name nations have no code in common, the union of their
// codes. Sorted ascending, without repeats.
std::vector<std::string> RecipeNationCodes(const std::vector<const FoodItem*>& ingredients);

// Looks a food up by id in the catalog; nullptr when it has none.
using FoodLookup = std::function<const FoodItem*(std::string_view id)>;

// Refreshes each ingredient's copy from the catalog where the catalog has
// the food; ingredients the catalog lacks keep the copy they have. Returns
// the ids of ingredients that have neither (the recipe cannot be computed).
std::vector<std::string> ResolveIngredientCopies(Recipe& recipe, const FoodLookup& catalog);

// Looks a recipe up by id; nullptr when the id is not a recipe.
using RecipeLookup = std::function<const Recipe*(std::string_view id)>;

// True when `recipe` would contain the recipe `id`: one of its ingredients
// is `id`, or is a recipe that contains it, at any depth. Recipes already
// on the path are not followed again, so a cycle among other recipes does
// not hang the search.
bool RecipeContains(const Recipe& recipe, std::string_view id, const RecipeLookup& recipes);

// The recipes that must be computed again after the food `foodId` changed:
// every recipe using it directly or through other recipes, each once, in an
// order where a recipe comes after every recipe it uses that is in the list.
std::vector<std::string> RecipesToRecompute(std::string_view foodId, const std::vector<Recipe>& recipes);

}  // namespace model
