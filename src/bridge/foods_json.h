#pragma once
// The answer of get_foods written straight from the food records: the same
// text DumpJSON gives for the list of food dictionaries with their
// "display_name", without building a JSON tree of the whole catalog. Each
// food is written by the one writer of a food's dictionary
// (model/food_json.h), as the menus' food copies are (see menus_json.h).
#include <string>
#include <string_view>
#include <vector>

#include "model/food.h"
#include "model/food_list.h"

namespace bridge {

// The foods as a JSON array of their dictionaries (keys in byte order), each
// with "display_name" = LocalizedName(locale).
std::string FoodsAnswerJSON(const model::FoodList& foods, std::string_view locale);

}  // namespace bridge
