#include "model/food_extras.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace model {

void PrintTo(const ExtrasRefusal& r, std::ostream* os) { *os << r.code << " " << r.key; }

namespace {

using util::DumpJSON;
using util::Json;

size_t at(std::string_view key) { return *ExtraNutrientIndex(key); }

// Iron 1.2 mg, vitamin C 30 mg (marked partial), 1.99 for 500 g.
FoodExtras Stored() {
    FoodExtras e;
    e.Values[at("iron")] = 1.2;
    e.Values[at("vitamin_c")] = 30;
    e.Partial[at("vitamin_c")] = true;
    e.Price = FoodPrice{1.99, 500};
    return e;
}

Json Parsed(const char* text) {
    auto parsed = util::ParseJSONFloats(text);
    EXPECT_TRUE(parsed.ok()) << text;
    return parsed.ok() ? *parsed : Json();
}

TEST(ApplyExtrasDict, RefusesWhatTheRecordMayNotHold) {
    struct Case {
        const char* input;
        ExtrasRefusal want;
    } cases[] = {
        {R"({"nutrients": {"vitamin_x": 1}})", {"unknown_nutrient", "vitamin_x"}},
        {R"({"nutrients": {"Iron": 1}})", {"unknown_nutrient", "Iron"}},
        {R"({"nutrients": {"salt": 1}})", {"unknown_nutrient", "salt"}},
        {R"({"nutrients": {"iron": -0.5}})", {"invalid_nutrient_value", "iron"}},
        {R"({"nutrients": {"iron": "much"}})", {"invalid_nutrient_value", "iron"}},
        {R"({"nutrients": {"iron": "-1"}})", {"invalid_nutrient_value", "iron"}},
        {R"({"nutrients": {"iron": true}})", {"invalid_nutrient_value", "iron"}},
        {R"({"nutrients": {"iron": [1]}})", {"invalid_nutrient_value", "iron"}},
        {R"({"price": {"amount": 1, "grams": 0}})", {"invalid_price_grams", "grams"}},
        {R"({"price": {"amount": 1, "grams": -100}})", {"invalid_price_grams", "grams"}},
        {R"({"price": {"amount": 1}})", {"invalid_price_grams", "grams"}},
        {R"({"price": {"amount": -0.01, "grams": 100}})", {"invalid_price_amount", "amount"}},
        {R"({"price": {"grams": 100}})", {"invalid_price_amount", "amount"}},
        {R"({"price": {"amount": "cheap", "grams": 100}})", {"invalid_price_amount", "amount"}},
        {R"({"price": {"amount": 1, "grams": 100, "currency": "EUR"}})", {"invalid_extras", "currency"}},
        {R"({"price": 3})", {"invalid_extras", "price"}},
        {R"({"nutrients": [1, 2]})", {"invalid_extras", "nutrients"}},
        {R"({"prices": {"amount": 1, "grams": 1}})", {"invalid_extras", "prices"}},
        {R"([1, 2])", {"invalid_extras", ""}},
        {R"(null)", {"invalid_extras", ""}},
        // A good part does not save a bad one.
        {R"({"nutrients": {"iron": 2, "zinc": -1}, "price": null})", {"invalid_nutrient_value", "zinc"}},
        {R"({"nutrients": {"iron": 2}, "price": {"amount": 1, "grams": 0}})", {"invalid_price_grams", "grams"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const ExtrasEdit edit = ApplyExtrasDict(Stored(), Parsed(c.input));
        ASSERT_TRUE(std::holds_alternative<ExtrasRefusal>(edit));
        EXPECT_EQ(std::get<ExtrasRefusal>(edit), c.want);
    }
}

// JSON text cannot carry them, but a dictionary built in code can.
TEST(ApplyExtrasDict, RefusesValuesThatAreNotFinite) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ExtrasRefusal value{"invalid_nutrient_value", "iron"};
    EXPECT_EQ(std::get<ExtrasRefusal>(ApplyExtrasDict({}, Json{{"nutrients", {{"iron", inf}}}})), value);
    EXPECT_EQ(std::get<ExtrasRefusal>(ApplyExtrasDict({}, Json{{"nutrients", {{"iron", nan}}}})), value);
    EXPECT_EQ(std::get<ExtrasRefusal>(ApplyExtrasDict({}, Json{{"price", {{"amount", 1}, {"grams", inf}}}})),
              (ExtrasRefusal{"invalid_price_grams", "grams"}));
    EXPECT_EQ(std::get<ExtrasRefusal>(ApplyExtrasDict({}, Json{{"price", {{"amount", -inf}, {"grams", 5}}}})),
              (ExtrasRefusal{"invalid_price_amount", "amount"}));
}

TEST(ApplyExtrasDict, NullRemovesAndLeftOutKeeps) {
    struct Case {
        const char* input;
        FoodExtras want;
    };
    FoodExtras noIron = Stored();
    noIron.Values[at("iron")].reset();
    FoodExtras noPrice = Stored();
    noPrice.Price.reset();
    FoodExtras noValues;
    noValues.Price = Stored().Price;
    FoodExtras changed = Stored();
    changed.Values[at("vitamin_c")] = 35;  // set anew: no longer partial
    changed.Partial[at("vitamin_c")] = false;
    changed.Values[at("zinc")] = 0;
    changed.Values[at("water")] = 88.5;
    changed.Price = FoodPrice{0, 1000};
    const Case cases[] = {
        {R"({})", Stored()},
        {R"({"nutrients": {}})", Stored()},
        {R"({"nutrients": {"iron": null}})", noIron},
        {R"({"nutrients": {"calcium": null}})", Stored()},
        {R"({"price": null})", noPrice},
        {R"({"nutrients": null})", noValues},
        {R"({"nutrients": {"vitamin_c": 35, "zinc": -0.0, "water": " 88.5 "},
             "price": {"amount": 0, "grams": 1000}})",
         changed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const ExtrasEdit edit = ApplyExtrasDict(Stored(), Parsed(c.input));
        ASSERT_TRUE(std::holds_alternative<FoodExtras>(edit));
        const FoodExtras& got = std::get<FoodExtras>(edit);
        EXPECT_EQ(got, c.want) << DumpJSON(ExtrasToDict(got));
        // -0 is kept as 0, so no file or dictionary shows "-0".
        if (got.Values[at("zinc")]) {
            EXPECT_FALSE(std::signbit(*got.Values[at("zinc")]));
        }
    }
}

TEST(ExtrasDict, RoundTripsValuesAndPrice) {
    const FoodExtras stored = Stored();
    const Json dict = ExtrasToDict(stored);
    EXPECT_EQ(DumpJSON(dict),
              R"({"nutrients":{"iron":1.2,"vitamin_c":30},"partial":["vitamin_c"],)"
              R"("price":{"amount":1.99,"grams":500}})");
    // Sent back over an empty record: the same values and price, no marks.
    const ExtrasEdit back = ApplyExtrasDict(FoodExtras{}, util::ParseJSONFloats(DumpJSON(dict)).value());
    ASSERT_TRUE(std::holds_alternative<FoodExtras>(back));
    FoodExtras unmarked = stored;
    unmarked.Partial = {};
    EXPECT_EQ(std::get<FoodExtras>(back), unmarked);

    FoodExtras none;
    EXPECT_TRUE(none.Empty());
    EXPECT_EQ(DumpJSON(ExtrasToDict(none)), R"({"nutrients":{},"partial":[],"price":null})");
    const ExtrasEdit empty = ApplyExtrasDict(Stored(), ExtrasToDict(none));
    ASSERT_TRUE(std::holds_alternative<FoodExtras>(empty));
    EXPECT_EQ(std::get<FoodExtras>(empty).Price, std::nullopt);

    FoodExtras recipe = Stored();
    recipe.PricePartial = true;
    EXPECT_EQ(ExtrasToDict(recipe)["partial"], Json::parse(R"(["vitamin_c", "price"])"));
}

TEST(ValidateExtras, RefusesRecordsFromOtherSources) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        std::string key;  // "" for the price
        double value;
        FoodPrice price;
        std::optional<ExtrasRefusal> want;
    } cases[] = {
        {"fine", "iron", 1, {1, 100}, std::nullopt},
        {"zero is a value", "iron", 0, {0, 100}, std::nullopt},
        {"negative", "selenium", -1, {1, 100}, ExtrasRefusal{"invalid_nutrient_value", "selenium"}},
        {"infinite", "water", inf, {1, 100}, ExtrasRefusal{"invalid_nutrient_value", "water"}},
        {"not a number", "omega3", nan, {1, 100}, ExtrasRefusal{"invalid_nutrient_value", "omega3"}},
        {"grams 0", "iron", 1, {1, 0}, ExtrasRefusal{"invalid_price_grams", "grams"}},
        {"grams NaN", "iron", 1, {1, nan}, ExtrasRefusal{"invalid_price_grams", "grams"}},
        {"amount negative", "iron", 1, {-1, 100}, ExtrasRefusal{"invalid_price_amount", "amount"}},
        {"amount infinite", "iron", 1, {inf, 100}, ExtrasRefusal{"invalid_price_amount", "amount"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FoodExtras e;
        e.Values[at(c.key)] = c.value;
        e.Price = c.price;
        EXPECT_EQ(ValidateExtras(e), c.want);
    }
}

}  // namespace
}  // namespace model
