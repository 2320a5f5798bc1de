#pragma once
// The menus table of the starter catalog (menus.csv): one meal item per
// record, naming its menu, the menu's date, the meal, the food (by its key
// in foods.csv) and the quantity in grams.
#include <string_view>
#include <vector>

#include "model/menu.h"
#include "templategen/food_table.h"
#include "util/result.h"

namespace templategen {

// Reads menus.csv against the foods read from foods.csv. Menus come out in
// the order their names first appear; items keep the order of their records
// within each meal; every menu carries a copy of each food it uses. Fails
// on a blank menu name, a date that is not YYYY-MM-DD or that differs from
// the date of the menu's earlier records, an unknown meal code or food key,
// or a quantity that is not a whole number above zero.
util::Result<std::vector<model::Menu>> ReadMenuTable(std::string_view text, const std::vector<FoodRow>& foods);

}  // namespace templategen
