#include "foodimport/extras_columns.h"

#include <charconv>
#include <cmath>

#include "model/extra_nutrients.h"
#include "model/food_extras.h"
#include "util/unicode.h"

namespace foodimport {

namespace {

enum class Cell { kEmpty, kNumber, kBad };

// A cell: empty (unknown), or a decimal number with a point, finite and
// not negative.
Cell readCell(const std::string* text, double& value) {
    if (text == nullptr) return Cell::kEmpty;
    const std::string t = util::TrimSpace(*text);
    if (t.empty()) return Cell::kEmpty;
    const char* end = t.data() + t.size();
    const auto res = std::from_chars(t.data(), end, value);
    if (res.ec != std::errc() || res.ptr != end || !std::isfinite(value) || value < 0) return Cell::kBad;
    return Cell::kNumber;
}

ImportNote badNumber(int line, std::string_view column, const std::string& text) {
    return ImportNote{line, "bad_number", std::string(column) + ": not a number >= 0: " + text,
                      util::Json{{"column", column}, {"value", text}}};
}

// Reads one nutrient column into out.extras["nutrients"][key]; false (and
// the problem) when the cell does not read.
bool nutrient(const CellOf& cell, int line, std::string_view column, std::string_view key,
              const model::ExtraNutrient* off, ExtrasCells& out) {
    const std::string* text = cell(column);
    double v = 0;
    switch (readCell(text, v)) {
        case Cell::kEmpty: return true;
        case Cell::kBad: out.problem = badNumber(line, column, *text); return false;
        case Cell::kNumber: break;
    }
    if (off != nullptr) {
        if (off->offScale == model::OffScale::kPercentByVolume) {
            out.warnings.push_back(ImportNote{line, "alcohol_by_volume",
                                              "alcohol taken from % vol as grams per 100 ml: " + util::TrimSpace(*text),
                                              util::Json{{"value", util::TrimSpace(*text)}}});
        }
        v = model::FromOpenFoodFacts(*off, v).value_or(v);
    }
    out.extras["nutrients"][std::string(key)] = v;
    return true;
}

// The price columns; both empty is no price.
void price(const CellOf& cell, int line, ExtrasCells& out) {
    const std::string* amountText = cell(kPriceAmountColumn);
    const std::string* gramsText = cell(kPriceGramsColumn);
    double amount = 0, grams = 0;
    const Cell a = readCell(amountText, amount);
    const Cell g = readCell(gramsText, grams);
    if (a == Cell::kBad) {
        out.problem = badNumber(line, kPriceAmountColumn, *amountText);
        return;
    }
    if (g == Cell::kBad) {
        out.problem = badNumber(line, kPriceGramsColumn, *gramsText);
        return;
    }
    if (a == Cell::kEmpty && g == Cell::kEmpty) return;
    if (a == Cell::kEmpty || g == Cell::kEmpty || !(grams > 0)) {
        const bool amountMissing = a == Cell::kEmpty;
        const std::string_view column = amountMissing ? kPriceAmountColumn : kPriceGramsColumn;
        const std::string* text = amountMissing ? amountText : gramsText;
        const std::string shown = text == nullptr ? std::string() : util::TrimSpace(*text);
        out.problem = ImportNote{line, "bad_price", "a price needs an amount >= 0 and grams above 0",
                                 util::Json{{"column", column}, {"value", shown}}};
        return;
    }
    out.extras["price"] = util::Json{{"amount", amount}, {"grams", grams}};
}

// The whole record checked as the record would be stored.
void check(int line, ExtrasCells& out) {
    if (out.problem || out.extras.is_null()) return;
    const model::ExtrasEdit applied = model::ApplyExtrasDict(model::FoodExtras{}, out.extras);
    if (const auto* refused = std::get_if<model::ExtrasRefusal>(&applied)) {
        out.problem = ImportNote{line, "bad_number", refused->code + ": " + refused->key,
                                 util::Json{{"column", refused->key}, {"value", ""}}};
    }
}

}  // namespace

ExtrasCells ReadOwnExtras(const CellOf& cell, int line) {
    ExtrasCells out;
    for (const model::ExtraNutrient& n : model::kExtraNutrients) {
        if (!nutrient(cell, line, n.key, n.key, nullptr, out)) return out;
    }
    price(cell, line, out);
    check(line, out);
    return out;
}

ExtrasCells ReadOpenFoodFactsExtras(const CellOf& cell, int line) {
    ExtrasCells out;
    for (const model::ExtraNutrient& n : model::kExtraNutrients) {
        if (n.offScale == model::OffScale::kNone) continue;
        if (!nutrient(cell, line, n.offColumn, n.key, &n, out)) return out;
    }
    check(line, out);
    return out;
}

}  // namespace foodimport
