#include "storage/recipe_store.h"

#include "storage/portion_files.h"
#include "storage/recipe_files.h"
#include "util/files.h"

namespace storage {

RecipeStore::RecipeStore(std::string recipesDir, std::string portionsDir,
                         std::shared_ptr<const nations::Catalog> nations, PrepareFolders prepare)
    : recipesDir_(std::move(recipesDir)),
      portionsDir_(std::move(portionsDir)),
      nations_(std::move(nations)),
      prepare_(std::move(prepare)) {
    // Saves cut short by a crash leave their temporary files behind; the
    // next start clears them, as it does for foods and menus.
    util::RemoveDeadWritersTempFiles(recipesDir_);
    util::RemoveDeadWritersTempFiles(portionsDir_);
}

util::Result<std::vector<model::Recipe>> RecipeStore::LoadRecipes() {
    if (util::Status err = prepared(); !err.ok()) return err;
    return LoadRecipesFromDir(recipesDir_, *nations_);
}

util::Status RecipeStore::SaveRecipe(const model::Recipe& recipe, const std::string& language) {
    if (util::Status err = prepared(); !err.ok()) return err;
    return SaveRecipeToDir(recipesDir_, language, recipe, *nations_);
}

util::Status RecipeStore::DeleteRecipe(const std::string& id) { return DeleteRecipeFromDir(recipesDir_, id, *nations_); }

util::Result<std::vector<model::Portion>> RecipeStore::LoadPortions(const std::string& foodId) {
    if (util::Status err = prepared(); !err.ok()) return err;
    return LoadPortionsFromDir(portionsDir_, foodId);
}

util::Status RecipeStore::SavePortions(const std::string& foodId, const std::vector<model::Portion>& portions) {
    if (util::Status err = prepared(); !err.ok()) return err;
    return SavePortionsToDir(portionsDir_, foodId, portions);
}

}  // namespace storage
