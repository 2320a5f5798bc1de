// Food files as other programs may leave them. Whatever the reader accepts
// must survive being written and read again: the food read back from our
// own file equals the food first read (its nation codes in the list form
// the writer stores), and writing it once more gives the same bytes.
#include "check.h"
#include "food_codes.h"
#include "nations/catalog.h"
#include "storage/food_format.h"
#include "util/json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nations::Catalog& nations = nations::BuiltinCatalog();
    auto first = storage::ParseFoodDocument(fuzz::AsText(data, size), nations);
    if (!first.ok()) return 0;

    fuzz::ToListForm(*first, nations);
    const std::string written = storage::FoodFileContent(*first, nations);
    auto second = storage::ParseFoodDocument(written, nations);
    fuzz::Require(second.ok(), "a written food file reads back", second.ok() ? "" : second.error());
    fuzz::Require(*second == *first, "the food read back equals the food written",
                  util::DumpJSON(first->ToDict()) + "\n" + util::DumpJSON(second->ToDict()));
    fuzz::Require(storage::FoodFileContent(*second, nations) == written, "writing a food read back gives the same file");
    return 0;
}
