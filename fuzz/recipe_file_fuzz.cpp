// Recipe files as other programs may leave them: whatever the reader
// accepts must survive being written and read again unchanged, and writing
// it once more gives the same bytes (the copies' nation codes in the list
// form the writer stores).
#include "check.h"
#include "food_codes.h"
#include "nations/catalog.h"
#include "storage/recipe_format.h"
#include "util/json.h"

namespace {

// The recipe's dictionary form and its ingredients' copies, which that form
// leaves out.
std::string describe(const model::Recipe& recipe) {
    std::string out = util::DumpJSON(recipe.ToDict());
    for (const model::RecipeIngredient& ingredient : recipe.Ingredients) {
        out += "\n  copy: " + (ingredient.HasCopy ? util::DumpJSON(ingredient.Copy.ToDict()) : std::string("none"));
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nations::Catalog& nations = nations::BuiltinCatalog();
    auto first = storage::ParseRecipeDocument(fuzz::AsText(data, size), nations);
    if (!first.ok()) return 0;

    for (model::RecipeIngredient& ingredient : first->Ingredients) {
        if (ingredient.HasCopy) fuzz::ToListForm(ingredient.Copy, nations);
    }
    const std::string written = storage::RecipeFileContent(*first, nations);
    auto second = storage::ParseRecipeDocument(written, nations);
    fuzz::Require(second.ok(), "a written recipe file reads back", second.ok() ? "" : second.error());
    fuzz::Require(*second == *first, "the recipe read back equals the recipe written",
                  describe(*first) + "\n" + describe(*second));
    fuzz::Require(storage::RecipeFileContent(*second, nations) == written,
                  "writing a recipe read back gives the same file");
    return 0;
}
