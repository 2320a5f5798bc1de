#pragma once
// The nutrition values of a food, each named once with every name it
// goes by: the element of the food element in files, the key of the food's
// dictionary form (also the column of the starter foods table), the key of
// a menu's totals map, and its column in the text export. Everything that
// reads, writes or sums the values walks this table, so adding or renaming
// a value is one line here.
//
// The table is in FoodItem field order, which is also the order of the
// elements in a food file; the export has an order of its own, given per
// entry.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/food.h"
#include "model/name_run.h"

namespace model {

struct Nutrient {
    // Where the value stands in the text export.
    struct ExportColumn {
        std::string_view header;  // "" when the value is not exported
        int position;             // among the export's number columns; -1 when not exported
        int itemDecimals;         // decimals of an item row (totals always show one)
    };

    std::string_view tag;        // food file element, such as "SaturatedFat"
    std::string_view key;        // dictionary key, such as "saturated_fat"
    std::string_view totalsKey;  // key of a menu's totals, such as "sat_fat"
    ExportColumn exported;
    double FoodItem::*member;
};

inline constexpr std::array<Nutrient, 8> kNutrients = {{
    {"Kcal", "kcal", "kcal", {"Kcal", 0, 0}, &FoodItem::Kcal},
    {"TotalFat", "total_fat", "fats", {"Fat g", 3, 1}, &FoodItem::TotalFat},
    {"SaturatedFat", "saturated_fat", "sat_fat", {"Of which Sat. Fat", 6, 1}, &FoodItem::SaturatedFat},
    {"Proteins", "proteins", "proteins", {"Protein g", 1, 1}, &FoodItem::Proteins},
    {"TotalCarbs", "total_carbs", "carbs", {"Carbs g", 2, 1}, &FoodItem::TotalCarbs},
    {"Sugars", "sugars", "sugars", {"Of which Sugars", 5, 1}, &FoodItem::Sugars},
    {"Fibers", "fibers", "fibers", {"Fiber g", 4, 1}, &FoodItem::Fibers},
    {"Salt", "salt", "salt", {"", -1, 0}, &FoodItem::Salt},
}};

// One number per nutrient, in table order.
using NutrientValues = std::array<double, kNutrients.size()>;

// The food's values for `quantity` grams: each value per 100 g times
// quantity / 100 (the factor is computed first, in double precision).
inline NutrientValues NutrientsFor(const FoodItem& food, int64_t quantity) {
    const double factor = static_cast<double>(quantity) / 100.0;
    NutrientValues values{};
    for (size_t i = 0; i < kNutrients.size(); ++i) values[i] = food.*kNutrients[i].member * factor;
    return values;
}

// A fixed list of names with one name of every nutrient (`name`, such as
// &Nutrient::tag) inserted as one run before position `at`, for formats
// that hold the nutrients together among other fields.
template <size_t N>
constexpr std::array<std::string_view, N + kNutrients.size()> WithNutrientNames(
    const std::array<std::string_view, N>& others, size_t at, std::string_view Nutrient::*name) {
    return WithRunOfNames(others, at, kNutrients, name);
}

}  // namespace model
