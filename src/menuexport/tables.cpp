#include "menuexport/tables.h"

#include "model/nutrients.h"
#include "model/totals.h"

namespace menuexport {

namespace {

constexpr int kDecimals = 2;

csv::Row valuesRow(std::string meal, std::string food, double grams, const model::NutrientValues& values) {
    csv::Row row{csv::Cell::Text(std::move(meal)), csv::Cell::Text(std::move(food)), csv::Cell::Number(grams, 0)};
    for (double v : values) row.push_back(csv::Cell::Number(v, kDecimals));
    return row;
}

}  // namespace

csv::Table MenuTable(const model::Menu& menu) {
    csv::Table table;
    table.header = {"meal", "food", "grams"};
    for (const model::Nutrient& n : model::kNutrients) table.header.emplace_back(n.key);

    const model::FoodCopies copies = model::IndexFoodCopies(menu);
    const auto& labels = model::MealTypeLabels();
    model::NutrientValues day{};
    double dayGrams = 0;
    for (const auto& type : model::kMealTypes) {
        const auto meal = menu.Meals.find(type);
        if (meal == menu.Meals.end()) continue;
        const std::string label = labels.find(type)->second;
        model::NutrientValues sums{};
        double grams = 0;
        bool printed = false;
        for (const model::MealItem& item : meal->second) {
            const auto found = copies.find(item.FoodId);
            if (found == copies.end()) continue;
            const model::FoodItem& food = *found->second;
            std::string name = food.LocalizedName("en");
            if (name.empty()) name = food.Id;
            const model::NutrientValues values = model::NutrientsFor(food, item.Quantity);
            table.rows.push_back(valuesRow(label, name, static_cast<double>(item.Quantity), values));
            for (size_t i = 0; i < values.size(); ++i) sums[i] += values[i];
            grams += static_cast<double>(item.Quantity);
            printed = true;
        }
        if (!printed) continue;
        table.rows.push_back(valuesRow(label, "Total", grams, sums));
        for (size_t i = 0; i < sums.size(); ++i) day[i] += sums[i];
        dayGrams += grams;
    }
    table.rows.push_back(valuesRow("Daily total", "", dayGrams, day));
    return table;
}

}  // namespace menuexport
