#include "menuexport/menuexport.h"

#include <array>

#include "model/totals.h"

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

// MenuTotals visits the meals in this same order, so the total row is the
// sum of the item rows' unrounded values in row order.
constexpr bool sectionsFollowMealOrder() {
    for (size_t i = 0; i < kSections.size(); ++i) {
        if (kSections[i].type != model::kMealTypes[i]) return false;
    }
    return kSections.size() == model::kMealTypes.size();
}
static_assert(sectionsFollowMealOrder());

const std::vector<bool> kRight = {false, false, false, true, true, true, true, true, true, true};

constexpr size_t countExported() {
    size_t count = 0;
    for (const model::Nutrient& n : model::kNutrients) count += n.exported.position >= 0 ? 1 : 0;
    return count;
}

// The number columns after Meal, Food and Quantity, left to right: the
// index in kNutrients of the value each one shows.
constexpr size_t kNumberColumns = countExported();
constexpr std::array<size_t, kNumberColumns> kColumnNutrient = [] {
    std::array<size_t, kNumberColumns> at{};
    for (size_t i = 0; i < model::kNutrients.size(); ++i) {
        const int position = model::kNutrients[i].exported.position;
        if (position >= 0) at[static_cast<size_t>(position)] = i;
    }
    return at;
}();

// Every number column is claimed by exactly one nutrient.
constexpr bool positionsAreAPermutation() {
    std::array<int, kNumberColumns> claims{};
    for (const model::Nutrient& n : model::kNutrients) {
        const int position = n.exported.position;
        if (position >= static_cast<int>(kNumberColumns)) return false;
        if (position >= 0) ++claims[static_cast<size_t>(position)];
    }
    for (const int c : claims) {
        if (c != 1) return false;
    }
    return true;
}
static_assert(positionsAreAPermutation(), "export positions must be 0, 1, ... without gaps or repeats");
static_assert(3 + kNumberColumns == 10, "the export has ten columns");

}  // namespace

std::string ExportMenuToText(const model::Menu& menu) {
    const model::FoodCopies foods = model::IndexFoodCopies(menu);

    std::vector<std::string> header = {"Meal", "Food", "Quantity"};
    for (const size_t n : kColumnNutrient) header.emplace_back(model::kNutrients[n].exported.header);
    std::vector<std::string> lines = {lineSep(), writeRow(header, kRight), lineSep()};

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

            const model::NutrientValues values = model::NutrientsFor(food, item.Quantity);
            std::vector<std::string> cells = {labelPending ? std::string(section.label) : std::string(),
                                              name, std::to_string(item.Quantity) + " g"};
            for (const size_t n : kColumnNutrient) {
                cells.push_back(FormatFixed(values[n], model::kNutrients[n].exported.itemDecimals));
            }
            lines.push_back(writeRow(cells, kRight));
            labelPending = false;
        }
        lines.push_back(lineSep());
    }

    const model::NutrientValues sums = model::MenuTotals(menu);
    std::vector<std::string> total = {"Total", "", ""};
    for (const size_t n : kColumnNutrient) total.push_back(FormatFixed(sums[n], 1));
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
