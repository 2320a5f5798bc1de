#pragma once
// The folders of recipes, of food portions and of food extras (extra
// nutrient values and prices), beside Foods and Menus in the data folder.
// They start empty: no template seeds them.
#include <string>

#include "util/result.h"

namespace paths {

inline constexpr const char* kRecipesFolder = "Recipes";
inline constexpr const char* kPortionsFolder = "Portions";
inline constexpr const char* kExtrasFolder = "Extras";

util::Result<std::string> RecipesDir();
util::Result<std::string> PortionsDir();
util::Result<std::string> ExtrasDir();

// PrepareDataDirectories, then the Recipes, Portions and Extras folders
// created when missing.
util::Status PrepareRecipeDirectories();

}  // namespace paths
