#include "templategen/menu_table.h"

#include <algorithm>
#include <array>
#include <map>

#include "templategen/table.h"
#include "util/unicode.h"

namespace templategen {

namespace {

constexpr std::string_view kTable = "menus.csv";
constexpr std::array<std::string_view, 5> kColumns = {"menu", "date", "meal", "food", "quantity"};
enum Column : size_t { kMenu = 0, kDate = 1, kMeal = 2, kFood = 3, kQuantity = 4 };

}  // namespace

util::Result<std::vector<model::Menu>> ReadMenuTable(std::string_view text, const std::vector<FoodRow>& foods) {
    using R = util::Result<std::vector<model::Menu>>;
    auto records = ReadTable(kTable, text, kColumns);
    if (!records.ok()) return R::Fail(records.error());
    if (records->empty()) return R::Fail(std::string(kTable) + ": no menus");

    std::map<std::string, const model::FoodItem*, std::less<>> byKey;
    for (const FoodRow& row : foods) byKey[row.key] = &row.food;

    std::vector<model::Menu> menus;
    std::map<std::string, size_t> menuIndex;  // name -> position in menus
    for (const CsvRecord& rec : *records) {
        const auto& f = rec.fields;
        auto fail = [&](size_t column, std::string_view what) {
            return R::Fail(FieldError(kTable, rec.line, kColumns[column], what));
        };

        const std::string name = util::TrimSpace(f[kMenu]);
        if (name.empty()) return fail(kMenu, "missing");

        const auto date = model::ParseDateAs(util::TrimSpace(f[kDate]), model::DateLayout::YearMonthDay);
        if (!date) return fail(kDate, "not a date written YYYY-MM-DD: \"" + f[kDate] + "\"");

        const std::string meal = util::TrimSpace(f[kMeal]);
        if (model::MealSortIndex(meal) < 0) return fail(kMeal, "unknown meal \"" + meal + "\"");

        const auto food = byKey.find(util::TrimSpace(f[kFood]));
        if (food == byKey.end()) return fail(kFood, "no food with key \"" + f[kFood] + "\" in foods.csv");

        auto quantity = ParsePositiveInt(f[kQuantity]);
        if (!quantity.ok()) return fail(kQuantity, quantity.error());

        auto [it, added] = menuIndex.try_emplace(name, menus.size());
        if (added) {
            model::Menu menu = model::NewMenu();
            menu.Name = name;
            menu.MenuDate = *date;
            menus.push_back(std::move(menu));
        }
        model::Menu& menu = menus[it->second];
        if (menu.MenuDate != *date) {
            return fail(kDate, "menu \"" + name + "\" is dated " + model::FormatDateISO(menu.MenuDate) +
                                   " on an earlier line");
        }
        menu.Meals[meal].push_back({food->second->Id, *quantity});
        menu.UpsertFood(*food->second);
    }
    return menus;
}

}  // namespace templategen
