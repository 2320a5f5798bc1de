// Food files as other programs may leave them. The reader (plain scan
// first, expat when the scan gives up) gives the same food as the food
// reader fed by expat alone, and fails exactly when that fails. Whatever it
// accepts must survive being written and read again: the food read back
// from our own file equals the food first read (its nation codes in the
// list form the writer stores), and writing it once more gives the same
// bytes. Read against a catalog of its own that lives for this input only
// (as a reloaded nations file does), the food keeps just the codes that
// catalog knows.
#include "check.h"
#include "food_codes.h"
#include "nations/catalog.h"
#include "storage/food_format.h"
#include "storage/xml/xml_stream.h"
#include "util/json.h"

namespace {

// The food of a document read by expat alone, with the defaults of an empty
// Food element when the document holds no element.
util::Result<model::FoodItem> readWithExpat(std::string_view text, const nations::Catalog& nations) {
    struct Document : storage::xml::XmlSink {
        storage::FoodReader reader;
        model::FoodItem food;
        bool sawRoot = false;
        XmlSink* Child(std::string_view) override {
            sawRoot = true;
            reader.Reset(&food);
            return &reader;
        }
    };
    Document doc;
    doc.reader.UseNations(nations);
    storage::xml::XmlStreamParser parser;
    if (util::Status err = parser.ParseWithExpat(text, doc); !err.ok()) return err;
    if (!doc.sawRoot) {
        doc.reader.Reset(&doc.food);
        doc.reader.End();
    }
    return doc.food;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nations::Catalog& nations = nations::BuiltinCatalog();
    const std::string_view text = fuzz::AsText(data, size);
    auto first = storage::ParseFoodDocument(text, nations);
    auto expat = readWithExpat(text, nations);
    fuzz::Require(first.ok() == expat.ok(), "the food reader and expat alone accept the same documents");
    if (!first.ok()) return 0;
    fuzz::Require(*first == *expat, "the food reader and expat alone read the same food",
                  util::DumpJSON(first->ToDict()) + "\n" + util::DumpJSON(expat->ToDict()));

    {
        const nations::Catalog few(nations::LastResortNations());
        auto narrow = storage::ParseFoodDocument(text, few);
        fuzz::Require(narrow.ok(), "a food reads against any catalog");
        std::vector<std::string> known;
        for (const std::string& code : first->NationCodes) {
            if (!few.NormalizeCode(util::Json(code)).empty()) known.push_back(code);
        }
        fuzz::Require(narrow->NationCodes == known, "a food read against a small catalog keeps the codes it knows",
                      util::DumpJSON(util::Json(narrow->NationCodes)) + " " + util::DumpJSON(util::Json(known)));
    }

    fuzz::ToListForm(*first, nations);
    const std::string written = storage::FoodFileContent(*first, nations);
    auto second = storage::ParseFoodDocument(written, nations);
    fuzz::Require(second.ok(), "a written food file reads back", second.ok() ? "" : second.error());
    fuzz::Require(*second == *first, "the food read back equals the food written",
                  util::DumpJSON(first->ToDict()) + "\n" + util::DumpJSON(second->ToDict()));
    fuzz::Require(storage::FoodFileContent(*second, nations) == written, "writing a food read back gives the same file");
    return 0;
}
