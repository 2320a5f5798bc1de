#pragma once
// The recipe file: id, the eleven names, notes, servings, cooked weight and
// the ingredients, each with its food id, grams and the copy of its food as
// a Food element (the element of food files and menu copies).
#include <string>
#include <string_view>

#include "model/recipe.h"
#include "nations/catalog.h"
#include "util/result.h"

namespace storage {

// A whole recipe file: the XML declaration line, then the Recipe element.
// The copies' nation codes are normalised against `nations`.
std::string RecipeFileContent(const model::Recipe& recipe, const nations::Catalog& nations);

// Reads a recipe document: each field from the first child of that exact
// name, trimmed; missing fields get their defaults (Servings 1,
// CookedWeight 0); an Ingredient without a Food child has no copy. The
// root's own name is not checked. The parse error when the document is not
// well-formed.
util::Result<model::Recipe> ParseRecipeDocument(std::string_view text, const nations::Catalog& nations);

}  // namespace storage
