// The food and menu readers are kept per thread and remember normalised
// nation codes between documents. What they remember must belong to the
// catalog a document is read against, even when the catalog of an earlier
// document has been freed and a new one stands at the same address.
#include <gtest/gtest.h>

#include <memory>

#include "storage/food_format.h"
#include "storage/menu_format.h"

namespace storage {
namespace {

// Two catalogs that read the same code texts differently.
std::unique_ptr<nations::Catalog> firstCatalog() {
    return std::make_unique<nations::Catalog>(
        std::vector<nations::Nation>{{"111", "AA", "First A"}, {"222", "BB", "First B"}});
}
std::unique_ptr<nations::Catalog> secondCatalog() {
    return std::make_unique<nations::Catalog>(
        std::vector<nations::Nation>{{"999", "AA", "Second A"}, {"333", "CC", "Second C"}});
}

struct CodeCase {
    const char* text;    // a NationCode as the file holds it
    const char* first;   // read against the first catalog ("" unknown)
    const char* second;  // read against the second catalog
};
const CodeCase kCodeCases[] = {
    {"AA", "111", "999"},
    {" aa ", "111", "999"},
    {"111", "111", ""},
    {"222", "222", ""},
    {"BB", "222", ""},
    {"CC", "", "333"},
    {"333", "", "333"},
};

std::vector<std::string> codes(const char* code) {
    return *code ? std::vector<std::string>{code} : std::vector<std::string>{};
}

// The nation codes of the food in a food file holding one code.
std::vector<std::string> readFoodFile(const std::string& code, const nations::Catalog& nations) {
    auto food = ParseFoodDocument("<Food><Id>7</Id><Nations><NationCode>" + code + "</NationCode></Nations></Food>",
                                  nations);
    EXPECT_TRUE(food.ok()) << food.error();
    return food.ok() ? food->NationCodes : std::vector<std::string>{"(unreadable)"};
}

// The nation codes of the one food copy in a menu file holding one code.
std::vector<std::string> readMenuFile(const std::string& code, const nations::Catalog& nations) {
    const std::string text =
        "<Menu><Name>Week</Name><mtLunch><Item><FoodId>7</FoodId><Quantity>1</Quantity></Item></mtLunch>"
        "<Foods><Food><Id>7</Id><Nations><NationCode>" + code + "</NationCode></Nations></Food></Foods></Menu>";
    const std::string_view content = text;
    const ParsedMenuFile parsed = ParseMenuContent("week.xml", &content, {}, nations);
    auto menu = ResolveMenu(parsed, IndexFoods({}));
    EXPECT_TRUE(menu.ok()) << menu.error();
    if (!menu.ok() || menu->Foods.size() != 1) return {"(unreadable)"};
    return menu->Foods[0].NationCodes;
}

TEST(NationsReuse, CodesFollowTheCatalogOfEachDocumentAfterTheLastOneIsFreed) {
    using Reader = std::vector<std::string> (*)(const std::string&, const nations::Catalog&);
    const std::pair<const char*, Reader> readers[] = {{"food file", readFoodFile}, {"menu file", readMenuFile}};
    for (const auto& [what, read] : readers) {
        for (const CodeCase& c : kCodeCases) {
            SCOPED_TRACE(std::string(what) + " \"" + c.text + "\"");
            auto catalog = firstCatalog();
            EXPECT_EQ(read(c.text, *catalog), codes(c.first));
            // Freed, then replaced: the allocator commonly hands the second
            // catalog the first one's address.
            catalog.reset();
            catalog = secondCatalog();
            EXPECT_EQ(read(c.text, *catalog), codes(c.second));
            // And back, without freeing in between.
            const auto again = firstCatalog();
            EXPECT_EQ(read(c.text, *again), codes(c.first));
        }
    }
}

}  // namespace
}  // namespace storage
