#pragma once
// The folders of recipes, of food portions, of food extras (extra
// nutrient values and prices) and of saved meals, beside Foods and Menus in the data folder.
// They start empty: no template seeds them.
#include <string>

#include "util/result.h"

namespace paths {

inline constexpr const char* kRecipesFolder = "Recipes";
inline constexpr const char* kPortionsFolder = "Portions";
inline constexpr const char* kExtrasFolder = "Extras";
inline constexpr const char* kSavedMealsFolder = "SavedMeals";

util::Result<std::string> RecipesDir();
util::Result<std::string> PortionsDir();
util::Result<std::string> ExtrasDir();
util::Result<std::string> SavedMealsDir();

// PrepareDataDirectories, then the Recipes, Portions, Extras and SavedMeals folders
// created when missing.
util::Status PrepareRecipeDirectories();

}  // namespace paths
