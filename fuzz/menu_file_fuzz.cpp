// Menu files as other programs may leave them. A menu the reader resolves
// (against no catalog: only its embedded copies count) must survive being
// written and read again with the same name, date, meals and copies, and
// writing it once more gives the same bytes (the copies' nation codes in
// the list form the writer stores).
#include "check.h"
#include "food_codes.h"
#include "nations/catalog.h"
#include "storage/menu_format.h"
#include "util/json.h"

namespace {

util::Result<model::Menu> readMenu(std::string_view text) {
    const storage::ParsedMenuFile parsed =
        storage::ParseMenuContent("fuzz.xml", &text, util::Status(), nations::BuiltinCatalog());
    return storage::ResolveMenu(parsed, {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nations::Catalog& nations = nations::BuiltinCatalog();
    auto first = readMenu(fuzz::AsText(data, size));
    if (!first.ok()) return 0;

    for (model::FoodItem& copy : first->Foods) fuzz::ToListForm(copy, nations);
    const std::string written = storage::MenuFileContent(*first, nations);
    auto second = readMenu(written);
    fuzz::Require(second.ok(), "a written menu file reads back", second.ok() ? "" : second.error());
    const std::string before = util::DumpJSON(first->ToDictPruned());
    const std::string after = util::DumpJSON(second->ToDictPruned());
    fuzz::Require(before == after, "the menu read back equals the menu written", before + "\n" + after);
    fuzz::Require(storage::MenuFileContent(*second, nations) == written, "writing a menu read back gives the same file");
    return 0;
}
