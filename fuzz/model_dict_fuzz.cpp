// The dictionary forms the page and the import hand to the native side. Any
// JSON value makes a food, a menu and a recipe (the readers never fail), and
// each of them, turned back into its dictionary and read again, is the same.
#include "check.h"
#include "model/food.h"
#include "model/menu.h"
#include "model/recipe.h"
#include "nations/catalog.h"
#include "util/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = util::ParseJSON(fuzz::AsText(data, size));
    if (!parsed.ok()) return 0;
    const util::Json& dict = *parsed;
    const nations::Catalog& nations = nations::BuiltinCatalog();

    const model::FoodItem food = model::FoodItemFromDict(dict, nations);
    const model::FoodItem food2 = model::FoodItemFromDict(food.ToDict(), nations);
    fuzz::Require(food2 == food, "a food's dictionary form round trips",
                  util::DumpJSON(food.ToDict()) + "\n" + util::DumpJSON(food2.ToDict()));

    const model::Recipe recipe = model::RecipeFromDict(dict);
    const model::Recipe recipe2 = model::RecipeFromDict(recipe.ToDict());
    fuzz::Require(util::DumpJSON(recipe2.ToDict()) == util::DumpJSON(recipe.ToDict()),
                  "a recipe's dictionary form round trips",
                  util::DumpJSON(recipe.ToDict()) + "\n" + util::DumpJSON(recipe2.ToDict()));

    model::Menu menu = model::MenuFromDict(dict, nations);
    const util::Json menuDict = menu.ToDict();
    model::Menu menu2 = model::MenuFromDict(menuDict, nations);
    const std::string before = util::DumpJSON(menuDict);
    const std::string after = util::DumpJSON(menu2.ToDict());
    fuzz::Require(after == before, "a menu's dictionary form round trips", before + "\n" + after);
    return 0;
}
