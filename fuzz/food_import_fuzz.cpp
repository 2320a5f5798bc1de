// The food import's reading of both formats it takes (our own CSV export
// and the Open Food Facts tab-separated export): the file's first line picks
// the format. Every record after the header ends up as a food or as a
// problem, never both; warnings speak of records that were kept; and every
// food's dictionary form survives FoodItemFromDict / ToDict unchanged, with
// a display name, as save_food will need it.
#include <set>
#include <variant>

#include "foodimport/food_import.h"
#include "check.h"
#include "model/food.h"
#include "nations/catalog.h"
#include "util/unicode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nations::Catalog& nations = nations::BuiltinCatalog();
    const foodimport::ImportResult result = foodimport::ParseFoodImport(fuzz::AsText(data, size), nations);
    if (const auto* refusal = std::get_if<foodimport::ImportRefusal>(&result)) {
        fuzz::Require(!refusal->code.empty(), "a refusal names its reason");
        return 0;
    }
    const foodimport::FoodImport& parsed = std::get<foodimport::FoodImport>(result);
    fuzz::Require(parsed.format == "vantrel" || parsed.format == "openfoodfacts", "the format is one of the two",
                  parsed.format);

    std::set<int> kept;
    for (const foodimport::ImportRow& row : parsed.rows) {
        fuzz::Require(row.line > 1, "a food comes from a record after the header");
        fuzz::Require(kept.insert(row.line).second, "a record gives at most one food");
        const model::FoodItem food = model::FoodItemFromDict(row.food, nations);
        const util::Json dict = food.ToDict();
        const model::FoodItem again = model::FoodItemFromDict(dict, nations);
        fuzz::Require(again == food, "an imported food's dictionary form round trips",
                      util::DumpJSON(dict) + "\n" + util::DumpJSON(again.ToDict()));
        fuzz::Require(!util::TrimSpace(food.LocalizedName("en")).empty(), "an imported food has a display name",
                      util::DumpJSON(row.food));
    }
    for (const foodimport::ImportNote& problem : parsed.problems) {
        fuzz::Require(!problem.code.empty(), "a problem names its reason");
        fuzz::Require(kept.count(problem.line) == 0, "a record left out gives no food",
                      std::to_string(problem.line) + " " + problem.code);
    }
    for (const foodimport::ImportNote& warning : parsed.warnings) {
        fuzz::Require(kept.count(warning.line) == 1, "a warning speaks of a record that was kept",
                      std::to_string(warning.line) + " " + warning.code);
    }
    return 0;
}
