#include "menuexport/menuexport.h"

#include <array>
#include <map>

namespace menuexport {

namespace {

struct MealSection {
    std::string_view type;
    std::string_view label;
};

// The sections in their fixed order; meal types outside this list are never
// exported.
constexpr std::array<MealSection, 6> kSections = {{
    {"mtBreakfast", "Breakfast"},
    {"mtMorningSnack", "Morning Snack"},
    {"mtLunch", "Lunch"},
    {"mtAfternoonSnack", "Afternoon Snack"},
    {"mtDinner", "Dinner"},
    {"mtEveningSnack", "Evening Snack"},
}};

const std::vector<bool> kRight = {false, false, false, true, true, true, true, true, true, true};

// Kilocalories, proteins, carbohydrates, fat, fibres, sugars, saturated fat:
// the column order of the seven number columns.
using Values = std::array<double, 7>;

Values valuesOf(const model::FoodItem& food, double factor) {
    return {food.Kcal * factor,       food.Proteins * factor, food.TotalCarbs * factor,
            food.TotalFat * factor,   food.Fibers * factor,   food.Sugars * factor,
            food.SaturatedFat * factor};
}

}  // namespace

std::string ExportMenuToText(const model::Menu& menu) {
    std::map<std::string_view, const model::FoodItem*> foods;
    for (const auto& food : menu.Foods) foods[food.Id] = &food;  // a later copy wins

    std::vector<std::string> lines = {
        lineSep(),
        writeRow({"Meal", "Food", "Quantity", "Kcal", "Protein g", "Carbs g", "Fat g", "Fiber g",
                  "Of which Sugars", "Of which Sat. Fat"},
                 kRight),
        lineSep(),
    };

    Values sums{};
    for (const auto& section : kSections) {
        const auto meal = menu.Meals.find(section.type);
        if (meal == menu.Meals.end() || meal->second.empty()) continue;
        bool labelPending = true;
        for (const auto& item : meal->second) {
            const auto found = foods.find(item.FoodId);
            if (found == foods.end()) continue;
            const model::FoodItem& food = *found->second;
            std::string name = food.LocalizedName("en");
            if (name.empty()) name = food.Id;

            const double factor = static_cast<double>(item.Quantity) / 100.0;
            const Values values = valuesOf(food, factor);
            std::vector<std::string> cells = {labelPending ? std::string(section.label) : std::string(),
                                              name, std::to_string(item.Quantity) + " g",
                                              FormatFixed(values[0], 0)};
            for (size_t i = 1; i < values.size(); ++i) cells.push_back(FormatFixed(values[i], 1));
            lines.push_back(writeRow(cells, kRight));
            labelPending = false;
            for (size_t i = 0; i < values.size(); ++i) sums[i] += values[i];
        }
        lines.push_back(lineSep());
    }

    std::vector<std::string> total = {"Total", "", ""};
    for (const double sum : sums) total.push_back(FormatFixed(sum, 1));
    lines.push_back(writeRow(total, kRight));
    lines.push_back(lineSep());

    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace menuexport
