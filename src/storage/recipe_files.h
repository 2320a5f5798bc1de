#pragma once
// The recipes folder: one XML file per recipe, named like a food file after
// the recipe's display name and id. As with foods, the id inside the file is
// what counts when loading, every load reads the folder afresh (unchanged
// files are not parsed again) and files that fail are skipped silently.
#include <string>
#include <string_view>
#include <vector>

#include "model/recipe.h"
#include "nations/catalog.h"
#include "util/result.h"

namespace storage {

// Every recipe of the folder, sorted by lower-cased English display name,
// then id. Unreadable, malformed and id-less files are skipped; a missing
// folder gives none.
util::Result<std::vector<model::Recipe>> LoadRecipesFromDir(const std::string& folder,
                                                            const nations::Catalog& nations);

// Writes the recipe (whole, atomically) to FoodFileBaseName(display name in
// `language`, id), then removes its other files (named for its id or
// holding it). Fails with "recipe id required" or "recipe display name
// required" before writing anything; a failed write leaves older files.
util::Status SaveRecipeToDir(const std::string& folder, const std::string& language, const model::Recipe& recipe,
                             const nations::Catalog& nations);

// Removes every file of the recipe (named for the id or holding it). A
// blank id does nothing; a missing folder is no error.
util::Status DeleteRecipeFromDir(const std::string& folder, std::string_view id, const nations::Catalog& nations);

}  // namespace storage
