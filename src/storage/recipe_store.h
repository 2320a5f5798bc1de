#pragma once
// The recipes and the food portions the bridge keeps beside the store: the
// recipe files in their folder and the portions sidecar files in theirs.
// Like the store, it holds no data: every call reads or writes the folders
// afresh (unchanged recipe files are not parsed again).
#include <memory>
#include <string>
#include <vector>

#include "model/portion.h"
#include "model/recipe.h"
#include "nations/catalog.h"
#include "storage/store.h"
#include "util/result.h"

namespace storage {

class RecipeStore {
public:
    // `prepare` (may be empty) runs before every load and save, as the
    // store's does, so a folder removed while the program runs comes back.
    RecipeStore(std::string recipesDir, std::string portionsDir, std::shared_ptr<const nations::Catalog> nations,
                PrepareFolders prepare);

    util::Result<std::vector<model::Recipe>> LoadRecipes();
    // See SaveRecipeToDir; `language` chooses the name in the file name.
    util::Status SaveRecipe(const model::Recipe& recipe, const std::string& language);
    util::Status DeleteRecipe(const std::string& id);

    // A food's stored portions (none when it has no file).
    util::Result<std::vector<model::Portion>> LoadPortions(const std::string& foodId);
    // Replaces a food's portions; an empty list removes them.
    util::Status SavePortions(const std::string& foodId, const std::vector<model::Portion>& portions);

private:
    util::Status prepared() const { return prepare_ ? prepare_() : util::Status(); }

    const std::string recipesDir_;
    const std::string portionsDir_;
    const std::shared_ptr<const nations::Catalog> nations_;
    const PrepareFolders prepare_;
};

}  // namespace storage
