#pragma once
// The nutrition totals of a menu, computed once for every place that shows
// them (the page's menu list through the bridge, the text export).
#include <string_view>
#include <unordered_map>

#include "model/menu.h"
#include "model/nutrients.h"

namespace model {

// The menu's own food copies by exact Id; of two copies with one Id the
// later wins. Pointers into menu.Foods: valid while the menu is unchanged.
using FoodCopies = std::unordered_map<std::string_view, const FoodItem*>;
FoodCopies IndexFoodCopies(const Menu& menu);

// Sums of the nutrients over the menu's items, each item's food taken from
// the menu's own copies (the catalog is not consulted; an item whose food
// has no copy adds nothing). Unrounded. The six meals are visited in their
// fixed order and items in stored order, the order in which the export
// lists them, so its total row and these sums agree to the last bit; meal
// codes outside the six (which no menu of this program holds) are not
// counted.
NutrientValues MenuTotals(const Menu& menu);

}  // namespace model
