#pragma once
// The folders of recipes and of food portions, beside Foods and Menus in the
// data folder. They start empty: no template seeds them.
#include <string>

#include "util/result.h"

namespace paths {

inline constexpr const char* kRecipesFolder = "Recipes";
inline constexpr const char* kPortionsFolder = "Portions";

util::Result<std::string> RecipesDir();
util::Result<std::string> PortionsDir();

// PrepareDataDirectories, then the Recipes and Portions folders created
// when missing.
util::Status PrepareRecipeDirectories();

}  // namespace paths
