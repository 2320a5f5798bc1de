#pragma once
// Arithmetic over foods' extras (food_extras.h): a recipe's extras from its
// ingredients, the cost of a quantity, sodium derived from salt, and totals
// over a list of portions. Unknown values stay unknown all the way through:
// a sum says how many of its foods lacked the value instead of counting
// them as zero.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "model/food_extras.h"
#include "model/recipe.h"
#include "util/json.h"

namespace model {

// Milligrams of sodium in a gram of salt: the EU declares salt as sodium
// x 2.5 (Regulation (EU) No 1169/2011, Annex I, point 11).
inline constexpr double kSodiumMgPerGramSalt = 400;

// Ingredients missing a value must weigh under 1 / kPartialShareDivisor
// (5 %) of a recipe's raw weight for the value to be worked out from the
// rest; compared as lacking x 20 < raw, so that exactly 5 % is not under.
inline constexpr double kPartialShareDivisor = 20;

// Looks up a food's extras by id; nullptr when it has none stored.
using ExtrasLookup = std::function<const FoodExtras*(std::string_view foodId)>;

// The extras of a recipe's food, worked out like its eight values
// (RecipeFood): each value per 100 g = sum(value x grams / 100) over the
// ingredients that know it, divided by EffectiveWeight() / 100. When every
// ingredient knows it, it is exact (and marked partial only if an
// ingredient's own value is). When the ingredients that lack it weigh under
// 5 % of RawWeight(), it is computed from the rest and marked partial;
// otherwise it is unknown. The price follows the same rule: the cost of
// every priced ingredient's grams, for EffectiveWeight() grams. Nothing is
// known for a recipe without ingredients or with a weight not above 0.
// Ingredients of 0 g or less count for nothing.
FoodExtras RecipeExtras(const Recipe& recipe, const ExtrasLookup& extrasOf);

// The price of `grams` of the food: Amount x grams / Grams. None without a
// price.
std::optional<double> CostOf(const FoodExtras& extras, double grams);

// A value as shown: known, derived from another value, or marked partial.
struct ShownValue {
    double value = 0;
    bool derived = false;  // sodium worked out from salt
    bool partial = false;  // see FoodExtras::Partial

    bool operator==(const ShownValue&) const = default;
};

// The value of the nutrient at `index` in kExtraNutrients for display: the
// known value; for sodium, when unknown and the food's salt (grams per
// 100 g) is known, salt x kSodiumMgPerGramSalt, marked derived; otherwise
// none.
std::optional<ShownValue> ShownExtra(const FoodExtras& extras, size_t index, std::optional<double> saltPer100g);

// The dictionary form for display: ExtrasToDict, plus "derived": {"sodium":
// mg} when sodium is unknown and derived from the salt given ("derived" is
// {} otherwise). The derived value stays out of "nutrients", so the form
// sent back never stores it as a known value.
util::Json ExtrasDisplayDict(const FoodExtras& extras, std::optional<double> saltPer100g);

// One entry of a list to total: some grams of a food.
struct ExtrasPortion {
    const FoodExtras* extras = nullptr;  // nullptr: the food knows nothing beyond its eight
    std::optional<double> saltPer100g;   // the food's salt, for sodium derived from it
    double grams = 0;
};

struct ExtraTotal {
    double value = 0;    // sum over the entries that know it
    size_t lacking = 0;  // entries that do not
    size_t derived = 0;  // entries whose value was derived (sodium from salt)
    size_t partial = 0;  // entries whose value is marked partial

    bool operator==(const ExtraTotal&) const = default;
};

struct ExtrasTotals {
    size_t entries = 0;                            // the number of entries summed
    std::array<ExtraTotal, kExtraCount> values{};  // by position in kExtraNutrients
    ExtraTotal cost;                               // CostOf each entry; entries without a price lack it
};

// Sums each value (as ShownExtra gives it) x grams / 100 over the entries,
// in order, and the cost of every entry. Each entry counts once, so a food
// listed twice that lacks a value is counted twice among those lacking it.
ExtrasTotals TotalExtras(const std::vector<ExtrasPortion>& portions);

// {key: {"value", "lacking", "derived", "partial"}, ..., "cost": {...}} with
// every nutrient of the table; "value" is null when there were entries and
// none knew it (an empty list totals 0).
util::Json ExtrasTotalsToDict(const ExtrasTotals& totals);

}  // namespace model
