#pragma once
// The saved meals folder: one file per meal the user saved under a name for
// one meal type (the caller passes the folder, such as <data>/SavedMeals).
//
//   <SavedMeal>
//     <Name>Porridge with banana</Name>
//     <MealType>mtBreakfast</MealType>
//     <Item><FoodId>12</FoodId><Grams>60</Grams></Item>
//     ...
//   </SavedMeal>
//
// The file is named after the meal's name (EntityFileBaseName) and names it
// inside; the name inside is what counts, and a file whose name does not
// match the name it holds is skipped, like a file that is unreadable,
// malformed or names no meal. Writes are whole and atomic. Nothing is kept
// between calls: every load reads the folder afresh (files unchanged since
// the last load are not parsed again). Temporary files a crash left behind
// are the owner's to sweep (the store does it when it opens).
#include <string>
#include <string_view>
#include <vector>

#include "model/menu.h"
#include "util/result.h"

namespace storage {

struct SavedMealItem {
    std::string FoodId;
    double Grams = 0;
    bool operator==(const SavedMealItem&) const = default;
};

struct SavedMeal {
    std::string Name;
    model::MealType MealType;
    std::vector<SavedMealItem> Items;
    bool operator==(const SavedMeal&) const = default;
};

// A whole saved meal file: the XML declaration line, then the element.
std::string SavedMealFileContent(const SavedMeal& meal);

// Reads a saved meal document: name and meal type trimmed; items without a
// food id, or whose grams are not a finite number, left out. The parse
// error when the document is not well-formed.
util::Result<SavedMeal> ParseSavedMealDocument(std::string_view text);

// Every saved meal of the folder, in no particular order; a missing folder
// gives none.
util::Result<std::vector<SavedMeal>> LoadSavedMealsFromDir(const std::string& folder);

// Writes the meal whole and atomically under its own name's file; when
// `previous` is another name, that meal's file is removed after the write.
// Fails with "saved meal name required" for a blank name.
util::Status SaveSavedMealToDir(const std::string& folder, const SavedMeal& meal, std::string_view previous);

// Removes the meal's file (nothing to do when it has none).
util::Status DeleteSavedMealFromDir(const std::string& folder, std::string_view name);

}  // namespace storage
