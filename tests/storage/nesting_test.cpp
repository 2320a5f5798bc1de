// Files of every kind the store reads, holding an element nested down to the
// depth limit (read as usual) or past it (skipped as a malformed file is),
// up to depths that would exhaust the stack of any reader that recursed.
#include <gtest/gtest.h>

#include "storage/food_files.h"
#include "storage/menu_files.h"
#include "storage/portion_files.h"
#include "storage/recipe_files.h"
#include "storage/xml/xml_stream.h"
#include "temp_folder.h"

namespace storage {
namespace {

using testing::Nations;
using testing::TempFolder;

// `levels` nested elements, as a child of some element of a file.
std::string nested(size_t levels) {
    std::string text;
    text.reserve(levels * 7);
    for (size_t i = 0; i < levels; ++i) text += "<x>";
    for (size_t i = 0; i < levels; ++i) text += "</x>";
    return text;
}

// The depth of a file in each case: the root counts as level 1 and the
// nested elements hang below the root's child, so they start at level 3.
struct DepthCase {
    const char* name;
    size_t levels;  // of nested()
    bool read;
};
const DepthCase kDepthCases[] = {
    {"at the limit", xml::kMaxElementDepth - 2, true},
    {"one past the limit", xml::kMaxElementDepth - 1, false},
    {"400,000 levels", 400000, false},
};

TEST(DeepFiles, FoodFilesPastTheLimitAreSkipped) {
    for (const DepthCase& c : kDepthCases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        dir.write("deep.xml", "<Food><Id>5</Id><Name.EN>Deep</Name.EN><Notes>" + nested(c.levels) +
                                  "</Notes></Food>");
        auto foods = LoadFoodsFromDir(dir.path(), Nations());
        ASSERT_TRUE(foods.ok()) << foods.error();
        EXPECT_EQ(foods->size(), c.read ? 1u : 0u);
    }
}

TEST(DeepFiles, MenuFilesPastTheLimitAreSkipped) {
    for (const DepthCase& c : kDepthCases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        dir.write("deep.xml", "<Menu><Name>Deep</Name><mtLunch>" + nested(c.levels) + "</mtLunch></Menu>");
        auto menus = LoadMenusFromDir(dir.path(), {}, Nations());
        ASSERT_TRUE(menus.ok()) << menus.error();
        EXPECT_EQ(menus->size(), c.read ? 1u : 0u);
    }
}

TEST(DeepFiles, RecipeFilesPastTheLimitAreSkipped) {
    for (const DepthCase& c : kDepthCases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        dir.write("deep.xml", "<Recipe><Id>9</Id><Name.EN>Deep</Name.EN><Ingredients>" + nested(c.levels) +
                                  "</Ingredients></Recipe>");
        auto recipes = LoadRecipesFromDir(dir.path(), Nations());
        ASSERT_TRUE(recipes.ok()) << recipes.error();
        EXPECT_EQ(recipes->size(), c.read ? 1u : 0u);
    }
}

TEST(DeepFiles, PortionFilesPastTheLimitGiveNoPortions) {
    for (const DepthCase& c : kDepthCases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        ASSERT_EQ(SavePortionsToDir(dir.path(), "5", {{"Cup", 200}}).message(), "");
        ASSERT_EQ(dir.names().size(), 1u);
        const std::string file = dir.names()[0];
        std::string text = dir.read(file);
        text.insert(text.find("</Portions>"), "<Extra>" + nested(c.levels) + "</Extra>");
        dir.write(file, text);
        EXPECT_EQ(LoadPortionsFromDir(dir.path(), "5").size(), c.read ? 1u : 0u);
    }
}

}  // namespace
}  // namespace storage
