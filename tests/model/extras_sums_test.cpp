#include "model/extras_sums.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace model {
namespace {

size_t at(std::string_view key) { return *ExtraNutrientIndex(key); }

FoodExtras WithIron(double iron, std::optional<FoodPrice> price = std::nullopt, bool partial = false) {
    FoodExtras e;
    e.Values[at("iron")] = iron;
    e.Partial[at("iron")] = partial;
    e.Price = price;
    return e;
}

// A recipe over foods by id, their extras in a map; an id the map lacks
// has nothing stored.
struct Kitchen {
    std::map<std::string, FoodExtras, std::less<>> stored;

    FoodExtras cook(std::vector<std::pair<std::string, double>> ingredients, double cooked = 0) const {
        Recipe r;
        r.Id = "r";
        r.CookedWeight = cooked;
        for (auto& [id, grams] : ingredients) r.Ingredients.push_back(RecipeIngredient{id, grams, {}, false});
        return RecipeExtras(r, [this](std::string_view id) -> const FoodExtras* {
            const auto it = stored.find(id);
            return it == stored.end() ? nullptr : &it->second;
        });
    }
};

TEST(RecipeExtras, SumsOverTheCookedWeight) {
    Kitchen k;
    k.stored["a"] = WithIron(2, FoodPrice{2.00, 1000});
    k.stored["b"] = WithIron(5, FoodPrice{3.00, 500});
    k.stored["b"].Values[at("vitamin_c")] = 40;
    // 200 g of a (4 mg, 0.40) and 100 g of b (5 mg, 0.60) cooked down to 250 g.
    const FoodExtras dish = k.cook({{"a", 200}, {"b", 100}}, 250);
    EXPECT_DOUBLE_EQ(dish.Values[at("iron")].value(), 9.0 / 2.5);
    EXPECT_FALSE(dish.Partial[at("iron")]);
    // a lacks vitamin C and is two thirds of the weight.
    EXPECT_FALSE(dish.Values[at("vitamin_c")].has_value());
    EXPECT_FALSE(dish.Values[at("zinc")].has_value());
    ASSERT_TRUE(dish.Price.has_value());
    EXPECT_DOUBLE_EQ(dish.Price->Amount, 1.00);
    EXPECT_EQ(dish.Price->Grams, 250);
    EXPECT_FALSE(dish.PricePartial);
    // Without a cooked weight the raw weight counts.
    EXPECT_DOUBLE_EQ(k.cook({{"a", 200}, {"b", 100}}).Values[at("iron")].value(), 9.0 / 3);
}

TEST(RecipeExtras, MissingIngredientsUnderFivePercentGiveAPartialValue) {
    struct Case {
        const char* what;
        double lackingGrams;  // of 100 g in all
        bool known;
        bool partial;
    } cases[] = {
        {"none lacking", 0, true, false},
        {"4.9 %", 4.9, true, true},
        {"just under 5 %", 4.999999, true, true},
        {"exactly 5 %", 5, false, false},
        {"30 %", 30, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Kitchen k;
        k.stored["known"] = WithIron(10, FoodPrice{1, 100});
        k.stored["bare"] = FoodExtras{};  // stored, but without iron or a price
        std::vector<std::pair<std::string, double>> ings = {{"known", 100 - c.lackingGrams}};
        if (c.lackingGrams > 0) ings.push_back({"bare", c.lackingGrams});
        const FoodExtras dish = k.cook(ings);
        ASSERT_EQ(dish.Values[at("iron")].has_value(), c.known);
        EXPECT_EQ(dish.Partial[at("iron")], c.partial);
        ASSERT_EQ(dish.Price.has_value(), c.known);
        EXPECT_EQ(dish.PricePartial, c.partial);
        if (c.known) {
            // Worked out from the rest only, over the whole weight.
            EXPECT_NEAR(*dish.Values[at("iron")], (100 - c.lackingGrams) * 10 / 100, 1e-12);
            EXPECT_NEAR(dish.Price->Amount, (100 - c.lackingGrams) / 100, 1e-12);
        }
    }
}

TEST(RecipeExtras, UnknownFoodsPartialIngredientsAndEmptyRecipes) {
    Kitchen k;
    k.stored["a"] = WithIron(10);
    k.stored["p"] = WithIron(10, FoodPrice{1, 100}, /*partial=*/true);
    k.stored["p"].PricePartial = true;
    // An ingredient with nothing stored lacks everything.
    EXPECT_FALSE(k.cook({{"a", 50}, {"gone", 50}}).Values[at("iron")].has_value());
    // A partial ingredient makes the recipe's value partial.
    const FoodExtras dish = k.cook({{"a", 50}, {"p", 50}});
    EXPECT_DOUBLE_EQ(dish.Values[at("iron")].value(), 10);
    EXPECT_TRUE(dish.Partial[at("iron")]);
    // a has no price and weighs half: no price.
    EXPECT_FALSE(dish.Price.has_value());
    EXPECT_TRUE(k.cook({{"p", 100}}).PricePartial);
    EXPECT_TRUE(k.cook({}).Empty());
    EXPECT_TRUE(k.cook({{"a", 0}}).Empty());
}

TEST(CostOf, PriceTimesGramsOverPricedGrams) {
    EXPECT_DOUBLE_EQ(CostOf(WithIron(1, FoodPrice{1.99, 500}), 250).value(), 0.995);
    EXPECT_DOUBLE_EQ(CostOf(WithIron(1, FoodPrice{1.99, 500}), 0).value(), 0);
    EXPECT_FALSE(CostOf(WithIron(1), 250).has_value());
}

TEST(ShownExtra, SodiumDerivedFromSaltWhenUnknown) {
    const size_t sodium = at("sodium");
    FoodExtras known;
    known.Values[sodium] = 300;
    struct Case {
        const char* what;
        FoodExtras extras;
        size_t index;
        std::optional<double> salt;
        std::optional<ShownValue> want;
    } cases[] = {
        {"salt 1.25 g gives 500 mg", FoodExtras{}, sodium, 1.25, ShownValue{500, true, false}},
        {"no salt gives 0 mg", FoodExtras{}, sodium, 0, ShownValue{0, true, false}},
        {"a known sodium wins", known, sodium, 1.25, ShownValue{300, false, false}},
        {"salt unknown", FoodExtras{}, sodium, std::nullopt, std::nullopt},
        {"only sodium is derived", FoodExtras{}, at("chloride"), 1.25, std::nullopt},
        {"partial mark shown", WithIron(3, std::nullopt, true), at("iron"), 1, ShownValue{3, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShownExtra(c.extras, c.index, c.salt), c.want);
    }
}

TEST(ExtrasDisplayDict, DerivedSodiumStaysOutOfTheValues) {
    FoodExtras e = WithIron(2);
    const util::Json shown = ExtrasDisplayDict(e, 0.5);
    EXPECT_EQ(util::DumpJSON(shown), R"({"derived":{"sodium":200},"nutrients":{"iron":2},"partial":[],"price":null})");
    // Sent back as it came, it stores iron alone.
    const ExtrasEdit back = ApplyExtrasDict(FoodExtras{}, shown);
    ASSERT_TRUE(std::holds_alternative<FoodExtras>(back));
    EXPECT_EQ(std::get<FoodExtras>(back), e);
    e.Values[at("sodium")] = 150;
    EXPECT_EQ(ExtrasDisplayDict(e, 0.5)["derived"], util::Json::object());
    EXPECT_EQ(ExtrasDisplayDict(WithIron(2), std::nullopt)["derived"], util::Json::object());
}

TEST(TotalExtras, SumsAndCountsWhatEachEntryLacks) {
    const FoodExtras bread = WithIron(2, FoodPrice{3, 1000});
    FoodExtras soup = WithIron(1, std::nullopt, /*partial=*/true);
    soup.Values[at("sodium")] = 400;
    const ExtrasTotals totals = TotalExtras({
        {&bread, 1.0, 200},   // iron 4 mg, sodium derived 800 mg, cost 0.60
        {nullptr, 0.5, 100},  // nothing stored: sodium derived 200 mg
        {&soup, 2.0, 300},    // iron 3 mg (partial), sodium 1200 mg
        {&bread, std::nullopt, 100},  // iron 2 mg, no salt given: no sodium, cost 0.30
    });
    EXPECT_EQ(totals.entries, 4u);
    const ExtraTotal& iron = totals.values[at("iron")];
    EXPECT_DOUBLE_EQ(iron.value, 9);
    EXPECT_EQ(iron.lacking, 1u);
    EXPECT_EQ(iron.partial, 1u);
    EXPECT_EQ(iron.derived, 0u);
    const ExtraTotal& sodium = totals.values[at("sodium")];
    EXPECT_DOUBLE_EQ(sodium.value, 2200);
    EXPECT_EQ(sodium.lacking, 1u);
    EXPECT_EQ(sodium.derived, 2u);
    EXPECT_EQ(totals.values[at("zinc")], (ExtraTotal{0, 4, 0, 0}));
    EXPECT_DOUBLE_EQ(totals.cost.value, 0.9);
    EXPECT_EQ(totals.cost.lacking, 2u);

    const util::Json dict = ExtrasTotalsToDict(totals);
    EXPECT_EQ(dict.size(), kExtraCount + 1);
    EXPECT_TRUE(dict["zinc"]["value"].is_null());
    EXPECT_EQ(dict["zinc"]["lacking"], 4);
    EXPECT_DOUBLE_EQ(dict["iron"]["value"].get<double>(), 9);
    EXPECT_EQ(dict["sodium"]["derived"], 2);
    EXPECT_DOUBLE_EQ(dict["cost"]["value"].get<double>(), 0.9);
    // Nothing to total is a total of 0, not an unknown one.
    EXPECT_EQ(ExtrasTotalsToDict(TotalExtras({}))["iron"]["value"], 0.0);
}

}  // namespace
}  // namespace model
