#include <gtest/gtest.h>

#include "storage/food_format.h"
#include "storage/portion_files.h"
#include "storage/recipe_files.h"
#include "storage/recipe_format.h"
#include "temp_folder.h"

namespace storage {
namespace {

using testing::Nations;
using testing::TempFolder;

model::Recipe Sample() {
    model::Recipe r;
    r.Id = "77";
    r.Names[0] = "Pane & olio";
    r.Names[1] = "Bread <and> oil";
    r.Notes = "toast first";
    r.Servings = 3;
    r.CookedWeight = 250.5;
    model::RecipeIngredient bread;
    bread.FoodId = "1";
    bread.Grams = 200;
    bread.Copy.Id = "1";
    bread.Copy.NameEN = "Bread";
    bread.Copy.Kcal = 260;
    bread.Copy.Vegan = true;
    bread.Copy.DefaultQuantity = 50;
    bread.Copy.NationCodes = {"380"};
    bread.HasCopy = true;
    model::RecipeIngredient oil{"2", 12.5, {}, false};
    r.Ingredients = {bread, oil};
    return r;
}

TEST(RecipeFormat, RoundTripWithTheFoodElementForCopies) {
    const model::Recipe r = Sample();
    const std::string text = RecipeFileContent(r, Nations());
    // The copy is the food element that food files and menus use.
    std::string food;
    writeFoodElem(food, 3, r.Ingredients[0].Copy, Nations());
    EXPECT_NE(text.find("    <Ingredient>\n      <FoodId>1</FoodId>\n      <Grams>200</Grams>\n" + food), std::string::npos)
        << text;
    EXPECT_NE(text.find("<Name.EN>Bread &lt;and&gt; oil</Name.EN>"), std::string::npos);
    EXPECT_NE(text.find("  <Servings>3</Servings>\n  <CookedWeight>250.5</CookedWeight>\n"), std::string::npos);

    auto back = ParseRecipeDocument(text, Nations());
    ASSERT_TRUE(back.ok()) << back.status().message();
    EXPECT_EQ(*back, r);
}

TEST(RecipeFormat, DefaultsAndFirstOfEachName) {
    struct Case {
        const char* doc;
        int64_t servings;
        double cooked;
        size_t ingredients;
    };
    const Case cases[] = {
        {"<Recipe><Id>5</Id></Recipe>", 1, 0, 0},
        {"<R><Id>5</Id><Servings>x</Servings><CookedWeight>1,5</CookedWeight></R>", 1, 0, 0},
        {"<R><Id>5</Id><Servings>2</Servings><Servings>9</Servings><Ingredients><Ingredient><FoodId>1</FoodId>"
         "<Grams>10</Grams></Ingredient><Other/></Ingredients><Ingredients><Ingredient/></Ingredients></R>",
         2, 0, 1},
    };
    for (const Case& c : cases) {
        auto r = ParseRecipeDocument(c.doc, Nations());
        ASSERT_TRUE(r.ok()) << c.doc;
        EXPECT_EQ(r->Id, "5");
        EXPECT_EQ(r->Servings, c.servings) << c.doc;
        EXPECT_EQ(r->CookedWeight, c.cooked) << c.doc;
        EXPECT_EQ(r->Ingredients.size(), c.ingredients) << c.doc;
    }
    EXPECT_FALSE(ParseRecipeDocument("<Recipe><Id>5</Id>", Nations()).ok());
}

TEST(RecipeFiles, SaveLoadRenameDeleteAndSkipBrokenFiles) {
    TempFolder dir;
    model::Recipe r = Sample();
    ASSERT_TRUE(SaveRecipeToDir(dir.path(), "it", r, Nations()).ok());
    EXPECT_EQ(dir.names(), std::vector<std::string>{"Pane_&_olio_77.xml"});
    // Saved in English: the file follows the name, the old one goes.
    ASSERT_TRUE(SaveRecipeToDir(dir.path(), "en", r, Nations()).ok());
    EXPECT_EQ(dir.names(), std::vector<std::string>{"Bread_and_oil_77.xml"});

    dir.write("broken_78.xml", "<Recipe><Id>78");
    dir.write("empty.xml", "");
    model::Recipe other = Sample();
    other.Id = "12";
    other.Names = {};
    other.Names[1] = "apple pie";
    ASSERT_TRUE(SaveRecipeToDir(dir.path(), "en", other, Nations()).ok());
    auto loaded = LoadRecipesFromDir(dir.path(), Nations());
    ASSERT_TRUE(loaded.ok());
    ASSERT_EQ(loaded->size(), 2u);
    EXPECT_EQ((*loaded)[0].Id, "12");  // "apple pie" before "bread..."
    EXPECT_EQ((*loaded)[1], r);

    model::Recipe nameless = r;
    nameless.Names = {};
    EXPECT_FALSE(SaveRecipeToDir(dir.path(), "en", nameless, Nations()).ok());
    nameless = r;
    nameless.Id = " ";
    EXPECT_FALSE(SaveRecipeToDir(dir.path(), "en", nameless, Nations()).ok());

    ASSERT_TRUE(DeleteRecipeFromDir(dir.path(), "77", Nations()).ok());
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"apple_pie_12.xml", "broken_78.xml", "empty.xml"}));
    EXPECT_TRUE(LoadRecipesFromDir(dir.path() + "/missing", Nations())->empty());
}

TEST(PortionFiles, RoundTripAndForeignFiles) {
    TempFolder dir;
    const std::vector<model::Portion> portions = {{"slice", 30}, {"cup", 240.5}};
    ASSERT_TRUE(SavePortionsToDir(dir.path(), " 42 ", portions).ok());
    EXPECT_EQ(dir.names(), std::vector<std::string>{"portions_42.xml"});
    EXPECT_EQ(LoadPortionsFromDir(dir.path(), "42"), portions);
    EXPECT_TRUE(LoadPortionsFromDir(dir.path(), "43").empty());
    // A file that names another id, or does not parse, gives none.
    dir.write("portions_43.xml", PortionsFileContent("44", portions));
    EXPECT_TRUE(LoadPortionsFromDir(dir.path(), "43").empty());
    dir.write("portions_43.xml", "<Portions><FoodId>43</FoodId>");
    EXPECT_TRUE(LoadPortionsFromDir(dir.path(), "43").empty());
    ASSERT_TRUE(SavePortionsToDir(dir.path(), "42", {}).ok());
    EXPECT_FALSE(dir.exists("portions_42.xml"));
    EXPECT_FALSE(SavePortionsToDir(dir.path(), " ", portions).ok());
}

}  // namespace
}  // namespace storage
