#pragma once
// The one writer of a food's dictionary form as JSON text: what the page is
// answered for a food (get_foods, the menus' food copies) and what
// FoodItem::ToDict reads back, so the layout of the dictionary is written
// down once. Keys come in byte order, values as DumpJSON writes them.
#include <string>

#include "model/food.h"

namespace model {

// Appends the food's dictionary, with "display_name" = *display when display
// is given.
void AppendFoodJSON(std::string& out, const FoodItem& food, const std::string* display);

}  // namespace model
