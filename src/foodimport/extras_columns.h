#pragma once
// The columns of a food's extras (extra nutrient values and price) in the
// files the import reads. Our own CSV has one column per nutrient key
// (values in the table's unit per 100 g) and "price_amount" with
// "price_grams"; the Open Food Facts export has the nutrient columns of
// model::kExtraNutrients (grams per 100 g, alcohol in % vol). An empty or
// missing cell is an unknown value, never 0.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foodimport/food_import.h"
#include "util/json.h"

namespace foodimport {

inline constexpr std::string_view kPriceAmountColumn = "price_amount";
inline constexpr std::string_view kPriceGramsColumn = "price_grams";

// The cell of a record under a column, or nullptr when the file has none.
using CellOf = std::function<const std::string*(std::string_view column)>;

// What one record holds of the extras.
struct ExtrasCells {
    // model::ApplyExtrasDict's page form, {"nutrients": {...}, "price":
    // {...}}, with the members that have something; null when nothing is
    // known.
    util::Json extras;
    // Set when the record must be left out: "bad_number" (a cell that is
    // not a number >= 0; params column, value) or "bad_price" (a price
    // without an amount, or with grams not above 0; params column, value).
    std::optional<ImportNote> problem;
    // "alcohol_by_volume" (params value): alcohol taken from % vol as
    // value x model::kEthanolGramsPerMl grams per 100 ml, which is the
    // value per 100 g only at a density of 1 g/ml.
    std::vector<ImportNote> warnings;
};

// Our own CSV's extras columns of the record on `line`.
ExtrasCells ReadOwnExtras(const CellOf& cell, int line);
// The Open Food Facts columns of the record on `line`, converted to the
// table's units.
ExtrasCells ReadOpenFoodFactsExtras(const CellOf& cell, int line);

}  // namespace foodimport
