// The page's themes-catalog.js is generated from the same themes.json that is
// compiled into the program; the two must hold the same document.
#include <gtest/gtest.h>

#include "themes/themes.h"
#include "util/files.h"
#include "util/json.h"

namespace themes {
namespace {

TEST(CatalogScript, DefinesTheGlobalWithTheCompiledInDocument) {
    auto script = util::ReadFile(VMP_TEST_THEMES_CATALOG_JS);
    ASSERT_TRUE(script.ok()) << script.error();

    const std::string assign = "globalThis.VantrelThemesCatalog = ";
    const size_t start = script->find(assign);
    ASSERT_NE(start, std::string::npos);
    const size_t end = script->rfind(";\n");
    ASSERT_NE(end, std::string::npos);
    ASSERT_GT(end, start);
    // Only comment lines may come before the assignment.
    for (size_t line = 0; line < start; line = script->find('\n', line) + 1) {
        EXPECT_EQ(script->compare(line, 2, "//"), 0);
    }
    EXPECT_EQ(end + 2, script->size());

    auto fromScript = util::ParseJSON(std::string_view(*script).substr(start + assign.size(), end - start - assign.size()));
    ASSERT_TRUE(fromScript.ok()) << fromScript.error();
    auto compiledIn = util::ParseJSON(EmbeddedCatalogJSON());
    ASSERT_TRUE(compiledIn.ok()) << compiledIn.error();
    EXPECT_EQ(*fromScript, *compiledIn);
    EXPECT_EQ(fromScript->at("looks").size(), Current().Looks.size());
}

}  // namespace
}  // namespace themes
