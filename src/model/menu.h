#pragma once
// A menu: the plan of one day with six meals and the menu's own copies of
// the foods its meals use, so totals and exports stay complete when the
// catalog changes later. Member names are the domain model's field names.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/food.h"
#include "model/food_list.h"
#include "model/menudate.h"
#include "util/json.h"

namespace model {

// A meal code such as "mtBreakfast".
using MealType = std::string;

// The six meal codes in their fixed order (the order of iteration for
// references, files, dictionary input and export).
inline constexpr std::array<std::string_view, 6> kMealTypes = {
    "mtBreakfast", "mtMorningSnack", "mtLunch", "mtAfternoonSnack", "mtDinner", "mtEveningSnack"};

// Position of a meal code in the fixed order, or -1.
int MealSortIndex(std::string_view code);

// English label of each meal code ("Breakfast", "Morning Snack", ...);
// built once, read-only afterwards.
const std::map<MealType, std::string, std::less<>>& MealTypeLabels();

// A meal type as the page sees it: {"code", "sort_index"}.
struct MealDef {
    MealType Code;
    int SortIndex = 0;
    util::Json ToDict() const;
};
// The six MealDefs in the fixed order.
std::vector<MealDef> MealDefs();

struct MealItem {
    std::string FoodId;
    int64_t Quantity = 0;  // grams
    bool operator==(const MealItem&) const = default;
};

struct Menu {
    std::string Name;
    Date MenuDate{};
    std::map<MealType, std::vector<MealItem>, std::less<>> Meals;
    std::vector<FoodItem> Foods;
    // Set by the file reader when the stored date reads in none of its
    // layouts (MenuDate is then today); ranges of dates leave such menus out.
    bool DateUnreadable = false;

    // Trimmed, non-empty food ids of all items, meals in the fixed order,
    // first occurrence only.
    std::vector<std::string> ReferencedFoodIDs() const;

    // The first copy whose Id equals the trimmed id exactly, or nullptr (a
    // blank id is never found).
    const FoodItem* FindFood(std::string_view id) const;

    // Stores the food under its trimmed Id (ignored when blank): replaces
    // the first copy with that Id in place, or appends.
    void UpsertFood(FoodItem food);

    // Keeps only the first copy of each referenced id, in current order.
    void PruneFoods();

    // Prunes, then replaces every copy found in the catalog (by trimmed id,
    // later catalog entries winning) by the catalog's food. Returns the
    // number of copies replaced. Meal items are never changed.
    int RealignFoodsFromCatalog(const std::vector<FoodItem>& catalog);
    int RealignFoodsFromCatalog(const FoodList& catalog);

    // Prunes (so it changes the menu), then gives {"name", "date", "meals",
    // "foods"}.
    util::Json ToDict();
    // The same for a menu that is pruned already (as loaded menus are),
    // leaving it as it is.
    util::Json ToDictPruned() const;
};

// Empty name, today's date, six empty meals, no foods.
Menu NewMenu();

// Never fails; see the dictionary rules in menu.cpp. The food copies' nation
// codes are normalised against `nations`.
Menu MenuFromDict(const util::Json& dict, const nations::Catalog& nations);

}  // namespace model
