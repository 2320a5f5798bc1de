// Line ends and tabs in text fields survive a file: what is read back is
// what was written. A raw carriage return would not, as XML reads CR LF and
// a lone CR as a line feed.
#include <gtest/gtest.h>

#include "storage/food_format.h"
#include "storage/menu_files.h"
#include "storage/portion_files.h"
#include "storage/recipe_format.h"
#include "temp_folder.h"
#include "util/unicode.h"

namespace storage {
namespace {

using testing::Nations;
using testing::TempFolder;

// Texts as a field may hold them (a note typed on the page, a quoted field
// of an imported table); blanks inside are kept, only the ends are trimmed.
const char* const kTexts[] = {
    "one\rtwo",     "one\r\ntwo",     "one\ntwo",   "one\ttwo",  "one\r\rtwo\n\r\nthree",
    "a\r\n\r\n\tb", "tab\t\rcr",      "\r\nlead",   "trail\r",   "é\r€\r\n😀",
    "amp &\r<lt>",  "plain",
};

std::string trimmed(const std::string& text) { return util::TrimSpace(text); }

TEST(LineEnds, FoodFieldsReadBackAsWritten) {
    for (const std::string text : kTexts) {
        SCOPED_TRACE(::testing::PrintToString(text));
        model::FoodItem food;
        food.Id = "7";
        food.NameEN = "Name " + text;
        food.Notes = text;
        food.Brand = "Brand " + text;
        auto back = ParseFoodDocument(FoodFileContent(food, Nations()), Nations());
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(back->NameEN, trimmed("Name " + text));
        EXPECT_EQ(back->Notes, trimmed(text));
        EXPECT_EQ(back->Brand, model::NormalizeBrand("Brand " + text));
    }
}

TEST(LineEnds, MenuNamesAndFoodCopiesReadBackAsWritten) {
    for (const std::string text : kTexts) {
        SCOPED_TRACE(::testing::PrintToString(text));
        TempFolder dir;
        model::Menu menu = model::NewMenu();
        menu.Name = "Week " + text;
        model::FoodItem copy;
        copy.Id = "7";
        copy.NameEN = "Copy";
        copy.Notes = text;
        menu.Meals["mtLunch"] = {{"7", 100}};
        menu.Foods = {copy};
        ASSERT_EQ(SaveMenuToDir(dir.path(), menu, Nations()).message(), "");
        auto menus = LoadMenusFromDir(dir.path(), {}, Nations());
        ASSERT_TRUE(menus.ok()) << menus.error();
        ASSERT_EQ(menus->size(), 1u);
        const model::Menu& back = *menus->front();
        EXPECT_EQ(back.Name, trimmed("Week " + text));
        ASSERT_EQ(back.Foods.size(), 1u);
        EXPECT_EQ(back.Foods[0].Notes, trimmed(text));
    }
}

TEST(LineEnds, PortionLabelsReadBackAsWritten) {
    for (const std::string text : kTexts) {
        SCOPED_TRACE(::testing::PrintToString(text));
        TempFolder dir;
        ASSERT_EQ(SavePortionsToDir(dir.path(), "7", {{"Cup " + text, 200}, {text, 5}}).message(), "");
        const std::vector<model::Portion> back = LoadPortionsFromDir(dir.path(), "7");
        ASSERT_EQ(back.size(), 2u);
        EXPECT_EQ(back[0].Label, trimmed("Cup " + text));
        EXPECT_EQ(back[1].Label, trimmed(text));
    }
}

TEST(LineEnds, RecipeNotesReadBackAsWritten) {
    for (const std::string text : kTexts) {
        SCOPED_TRACE(::testing::PrintToString(text));
        model::Recipe recipe;
        recipe.Id = "9";
        recipe.Names[1] = "Soup " + text;
        recipe.Notes = text;
        recipe.Ingredients = {{"7", 100, {}, false}};
        auto back = ParseRecipeDocument(RecipeFileContent(recipe, Nations()), Nations());
        ASSERT_TRUE(back.ok()) << back.status().message();
        EXPECT_EQ(back->Names[1], trimmed("Soup " + text));
        EXPECT_EQ(back->Notes, trimmed(text));
    }
}

}  // namespace
}  // namespace storage
