#pragma once
// The foods table of the starter catalog (foods.csv): one food per record,
// with its fixed id, names in the eleven languages, nutrition values per
// 100 g, diet, usual portion, the nations of a specialty, the composition
// table the values follow and notes.
#include <string>
#include <string_view>
#include <vector>

#include "model/food.h"
#include "util/result.h"

namespace templategen {

struct FoodRow {
    std::string key;     // how menus.csv refers to the food
    std::string source;  // composition table the values follow
    model::FoodItem food;
};

// Reads foods.csv. Every record must have: a unique key of lower-case
// letters, digits and underscores; a unique 13-digit id; a group; all eleven
// names; eight plain non-negative numbers; a diet of vegan, vegetarian,
// pescatarian or omnivore; a portion above zero; nation codes (blank
// separated) that the built-in nations list knows; a source. The food's
// notes are the record's notes followed by "Source: <source>.", and its
// nation codes come out normalised (sorted, without duplicates). Foods are
// never validated by the table. Fails on the first bad record.
util::Result<std::vector<FoodRow>> ReadFoodTable(std::string_view text);

// Diet flags for a diet word, or false when the word is unknown.
bool ApplyDiet(std::string_view diet, model::FoodItem& food);

}  // namespace templategen
