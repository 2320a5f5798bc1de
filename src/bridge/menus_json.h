#pragma once
// The answer of get_menus written straight from the loaded menus: the same
// text DumpJSON gives for the list of the menus' dictionaries
// (Menu::ToDictPruned) each with its "totals", without building a JSON tree
// of every menu and every food copy in them.
#include <memory>
#include <string>
#include <vector>

#include "model/menu.h"

namespace bridge {

// The menus (pruned, as loads give them) as a JSON array.
std::string MenusAnswerJSON(const std::vector<std::shared_ptr<const model::Menu>>& menus);

}  // namespace bridge
