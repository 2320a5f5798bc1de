// Menu files as other programs may leave them. A menu the reader resolves
// (against no catalog: only its embedded copies count) must survive being
// written and read again with the same name, date, meals and copies, and
// writing it once more gives the same bytes (the copies' nation codes in
// the list form the writer stores). Read against a catalog of its own that
// lives for this input only, the menu is the same but for the codes that
// catalog does not know.
#include "check.h"
#include "food_codes.h"
#include "nations/catalog.h"
#include "storage/menu_format.h"
#include "util/json.h"

namespace {

util::Result<model::Menu> readMenu(std::string_view text, const nations::Catalog& nations) {
    const storage::ParsedMenuFile parsed = storage::ParseMenuContent("fuzz.xml", &text, util::Status(), nations);
    return storage::ResolveMenu(parsed, {});
}

// The menu with its copies' codes limited to those `nations` knows.
model::Menu narrowed(model::Menu menu, const nations::Catalog& nations) {
    for (model::FoodItem& copy : menu.Foods) {
        std::vector<std::string> known;
        for (const std::string& code : copy.NationCodes) {
            if (!nations.NormalizeCode(util::Json(code)).empty()) known.push_back(code);
        }
        copy.NationCodes = std::move(known);
    }
    return menu;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nations::Catalog& nations = nations::BuiltinCatalog();
    const std::string_view text = fuzz::AsText(data, size);
    auto first = readMenu(text, nations);
    {
        // Against a catalog that lives for this input only (as a reloaded
        // nations file does): the same menu, with the codes that catalog knows.
        const nations::Catalog few(nations::LastResortNations());
        auto narrow = readMenu(text, few);
        fuzz::Require(narrow.ok() == first.ok(), "a menu reads the same against any catalog");
        if (first.ok()) {
            const std::string expected = util::DumpJSON(narrowed(*first, few).ToDictPruned());
            const std::string got = util::DumpJSON(narrow->ToDictPruned());
            fuzz::Require(got == expected, "a menu read against a small catalog keeps the codes it knows",
                          expected + "\n" + got);
        }
    }
    if (!first.ok()) return 0;

    for (model::FoodItem& copy : first->Foods) fuzz::ToListForm(copy, nations);
    const std::string written = storage::MenuFileContent(*first, nations);
    auto second = readMenu(written, nations);
    fuzz::Require(second.ok(), "a written menu file reads back", second.ok() ? "" : second.error());
    const std::string before = util::DumpJSON(first->ToDictPruned());
    const std::string after = util::DumpJSON(second->ToDictPruned());
    fuzz::Require(before == after, "the menu read back equals the menu written", before + "\n" + after);
    fuzz::Require(storage::MenuFileContent(*second, nations) == written, "writing a menu read back gives the same file");
    return 0;
}
