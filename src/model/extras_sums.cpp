#include "model/extras_sums.h"

#include <string>
#include <utility>

namespace model {

namespace {

const size_t kSodium = *ExtraNutrientIndex("sodium");

// A sum over a recipe's ingredients: the part of the raw weight that
// contributed and the part that lacked the value.
struct IngredientSum {
    double sum = 0;
    double lackingGrams = 0;
    bool partial = false;  // some contribution was itself partial

    // The sum when it may stand for the recipe, with its partial mark.
    std::optional<std::pair<double, bool>> usable(double rawWeight) const {
        if (lackingGrams == 0) return std::pair{sum, partial};
        if (lackingGrams * kPartialShareDivisor < rawWeight) return std::pair{sum, true};
        return std::nullopt;
    }
};

// A total's dictionary; its value null when there were entries and none knew it.
util::Json totalDict(const ExtraTotal& t, size_t entries) {
    const bool noneKnew = entries > 0 && t.lacking == entries;
    return util::Json{{"value", noneKnew ? util::Json(nullptr) : util::Json(t.value)},
                      {"lacking", t.lacking},
                      {"derived", t.derived},
                      {"partial", t.partial}};
}

}  // namespace

FoodExtras RecipeExtras(const Recipe& recipe, const ExtrasLookup& extrasOf) {
    FoodExtras out;
    const double weight = recipe.EffectiveWeight();
    if (recipe.Ingredients.empty() || !(weight > 0)) return out;
    std::array<IngredientSum, kExtraCount> values{};
    IngredientSum cost;
    double rawWeight = 0;
    for (const RecipeIngredient& ing : recipe.Ingredients) {
        if (!(ing.Grams > 0)) continue;
        rawWeight += ing.Grams;
        const FoodExtras* e = extrasOf ? extrasOf(ing.FoodId) : nullptr;
        for (size_t i = 0; i < kExtraCount; ++i) {
            if (e != nullptr && e->Values[i]) {
                values[i].sum += *e->Values[i] * ing.Grams / 100;
                values[i].partial = values[i].partial || e->Partial[i];
            } else {
                values[i].lackingGrams += ing.Grams;
            }
        }
        if (const std::optional<double> c = e ? CostOf(*e, ing.Grams) : std::nullopt) {
            cost.sum += *c;
            cost.partial = cost.partial || e->PricePartial;
        } else {
            cost.lackingGrams += ing.Grams;
        }
    }
    if (!(rawWeight > 0)) return out;
    for (size_t i = 0; i < kExtraCount; ++i) {
        if (const auto usable = values[i].usable(rawWeight)) {
            out.Values[i] = usable->first / (weight / 100);
            out.Partial[i] = usable->second;
        }
    }
    if (const auto usable = cost.usable(rawWeight)) {
        out.Price = FoodPrice{usable->first, weight};
        out.PricePartial = usable->second;
    }
    return out;
}

std::optional<double> CostOf(const FoodExtras& extras, double grams) {
    if (!extras.Price || !(extras.Price->Grams > 0)) return std::nullopt;
    return extras.Price->Amount * grams / extras.Price->Grams;
}

std::optional<ShownValue> ShownExtra(const FoodExtras& extras, size_t index, std::optional<double> saltPer100g) {
    if (index >= kExtraCount) return std::nullopt;
    if (extras.Values[index]) return ShownValue{*extras.Values[index], false, extras.Partial[index]};
    if (index == kSodium && saltPer100g) return ShownValue{*saltPer100g * kSodiumMgPerGramSalt, true, false};
    return std::nullopt;
}

util::Json ExtrasDisplayDict(const FoodExtras& extras, std::optional<double> saltPer100g) {
    util::Json dict = ExtrasToDict(extras);
    util::Json derived = util::Json::object();
    if (const std::optional<ShownValue> sodium = ShownExtra(extras, kSodium, saltPer100g); sodium && sodium->derived) {
        derived[std::string(kExtraNutrients[kSodium].key)] = sodium->value;
    }
    dict["derived"] = derived;
    return dict;
}

ExtrasTotals TotalExtras(const std::vector<ExtrasPortion>& portions) {
    static const FoodExtras kNothing;
    ExtrasTotals totals;
    totals.entries = portions.size();
    for (const ExtrasPortion& p : portions) {
        const FoodExtras& e = p.extras ? *p.extras : kNothing;
        for (size_t i = 0; i < kExtraCount; ++i) {
            ExtraTotal& t = totals.values[i];
            const std::optional<ShownValue> v = ShownExtra(e, i, p.saltPer100g);
            if (!v) {
                ++t.lacking;
                continue;
            }
            t.value += v->value * p.grams / 100;
            if (v->derived) ++t.derived;
            if (v->partial) ++t.partial;
        }
        if (const std::optional<double> c = CostOf(e, p.grams)) {
            totals.cost.value += *c;
            if (e.PricePartial) ++totals.cost.partial;
        } else {
            ++totals.cost.lacking;
        }
    }
    return totals;
}

util::Json ExtrasTotalsToDict(const ExtrasTotals& totals) {
    util::Json out = util::Json::object();
    for (size_t i = 0; i < kExtraCount; ++i) {
        out[std::string(kExtraNutrients[i].key)] = totalDict(totals.values[i], totals.entries);
    }
    out["cost"] = totalDict(totals.cost, totals.entries);
    return out;
}

}  // namespace model
