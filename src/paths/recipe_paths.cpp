#include "paths/recipe_paths.h"

#include "paths/apppaths.h"
#include "util/files.h"
#include "util/paths.h"

namespace paths {

namespace {
util::Result<std::string> inData(const char* name) {
    auto dir = DataDir();
    if (!dir.ok()) return dir;
    return util::JoinPath(*dir, name);
}
}  // namespace

util::Result<std::string> RecipesDir() { return inData(kRecipesFolder); }
util::Result<std::string> PortionsDir() { return inData(kPortionsFolder); }
util::Result<std::string> ExtrasDir() { return inData(kExtrasFolder); }
util::Result<std::string> SavedMealsDir() { return inData(kSavedMealsFolder); }

util::Status PrepareRecipeDirectories() {
    if (auto prepared = PrepareDataDirectories(); !prepared.ok()) return prepared.status();
    for (auto dir : {RecipesDir(), PortionsDir(), ExtrasDir(), SavedMealsDir()}) {
        if (!dir.ok()) return dir.status();
        if (util::Status err = util::MakeDirs(*dir); !err.ok()) return err;
    }
    return {};
}

}  // namespace paths
