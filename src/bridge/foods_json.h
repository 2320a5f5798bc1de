#pragma once
// The answer of get_foods written straight from the food records: the same
// text DumpJSON gives for the list of food dictionaries with their
// "display_name", without building a JSON tree of the whole catalog. Menus
// write their food copies with the same writer (see menus_json.h).
#include <string>
#include <string_view>
#include <vector>

#include "model/food.h"
#include "model/food_list.h"

namespace bridge {

// Appends one food's dictionary (FoodItem::ToDict, keys in byte order) as
// DumpJSON writes it, with "display_name" = *display when display is given.
void AppendFoodJSON(std::string& out, const model::FoodItem& food, const std::string* display);

// The foods as a JSON array of their dictionaries (keys in byte order), each
// with "display_name" = LocalizedName(locale).
std::string FoodsAnswerJSON(const model::FoodList& foods, std::string_view locale);

}  // namespace bridge
