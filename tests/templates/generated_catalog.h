#pragma once
// The starter catalog as the build generated it, loaded once through the
// store for every test that checks it.
#include <string>
#include <vector>

#include "model/food.h"
#include "storage/menu_files.h"

namespace templategen {

struct GeneratedCatalog {
    std::string foodsDir;
    std::string menusDir;
    std::vector<std::string> foodFiles;  // XML file names in foodsDir
    std::vector<std::string> menuFiles;  // XML file names in menusDir
    std::vector<model::FoodItem> foods;
    storage::MenuList menus;            // resolved against `foods`
    storage::MenuList menusOwnCopies;   // resolved against no catalog: only embedded copies count
    std::string error;                  // why loading failed; empty on success
};

const GeneratedCatalog& Generated();

// The food in `foods` with this English name, or nullptr.
const model::FoodItem* FoodNamed(const std::string& english);

}  // namespace templategen
