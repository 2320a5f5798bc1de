#include <gtest/gtest.h>

#include "storage/filename.h"
#include "storage/food_files.h"
#include "storage/food_format.h"
#include "temp_folder.h"

namespace storage {
namespace {

using testing::TempFolder;

constexpr const char* kGoldenFood = R"(<?xml version="1.0" encoding="utf-8"?>
<Food>
  <Id>42</Id>
  <Name.IT>Mela</Name.IT>
  <Name.EN>Apple</Name.EN>
  <Name.FR></Name.FR>
  <Name.DE></Name.DE>
  <Name.SP></Name.SP>
  <Name.ZH></Name.ZH>
  <Name.JA></Name.JA>
  <Name.AR></Name.AR>
  <Name.PT></Name.PT>
  <Name.HI>सेब</Name.HI>
  <Name.RU></Name.RU>
  <Brand></Brand>
  <Kcal>52</Kcal>
  <TotalFat>0.3</TotalFat>
  <SaturatedFat>0</SaturatedFat>
  <Proteins>-1.5</Proteins>
  <TotalCarbs>1e+06</TotalCarbs>
  <Sugars>0</Sugars>
  <Fibers>0</Fibers>
  <Salt>1e-05</Salt>
  <Validated>False</Validated>
  <Vegan>True</Vegan>
  <Vegetarian>True</Vegetarian>
  <VegetarianFish>False</VegetarianFish>
  <DefaultQuantity>150</DefaultQuantity>
  <Notes>Line 1
Line 2 &amp; &lt;b&gt; "q"</Notes>
  <Nations>
    <NationCode>300</NationCode>
    <NationCode>380</NationCode>
  </Nations>
</Food>
)";

model::FoodItem goldenFood() {
    model::FoodItem f;
    f.Id = " 42 ";
    f.NameIT = "Mela";
    f.NameEN = "Apple";
    f.NameHI = "सेब";
    f.Brand = " generic ";
    f.Kcal = 52;
    f.TotalFat = 0.3;
    f.Proteins = -1.5;
    f.TotalCarbs = 1e6;
    f.Salt = 0.00001;
    f.Vegan = f.Vegetarian = true;
    f.DefaultQuantity = 150;
    f.Notes = "Line 1\nLine 2 & <b> \"q\"";
    f.NationCodes = {"380", "it", "300", "xx"};
    return f;
}

model::FoodItem named(std::string id, std::string en, std::string it = "") {
    model::FoodItem f;
    f.Id = std::move(id);
    f.NameEN = std::move(en);
    f.NameIT = std::move(it);
    f.DefaultQuantity = 100;
    return f;
}

TEST(FoodFile, ExactBytes) {
    EXPECT_EQ(FoodFileContent(goldenFood(), testing::Nations()), kGoldenFood);
    model::FoodItem universal = named("7", "Plain");
    EXPECT_EQ(FoodFileContent(universal, testing::Nations()).find("Nations"), std::string::npos);
}

TEST(FoodFile, ReadsBackWhatItWrites) {
    auto back = ParseFoodDocument(kGoldenFood, testing::Nations());
    ASSERT_TRUE(back.ok()) << back.error();
    model::FoodItem want = goldenFood();
    want.Id = "42";
    want.Brand = "";
    want.NationCodes = {"300", "380"};
    EXPECT_EQ(*back, want);
}

TEST(FoodFile, ReadingRules) {
    auto food = ParseFoodDocument(R"(<Anything>
  <Id> 9 </Id><Id>10</Id>
  <Name.EN>
    Pear
  </Name.EN>
  <name.it>ignored: wrong case</name.it>
  <Brand> N/A </Brand>
  <Kcal>abc</Kcal>
  <TotalFat>12,5</TotalFat>
  <Validated>TRUE</Validated>
  <Vegan>1</Vegan>
  <Vegetarian>True</Vegetarian>
  <VegetarianFish>yes</VegetarianFish>
  <DefaultQuantity>abc</DefaultQuantity>
  <Notes>

  first
  second

  </Notes>
  <Nations><NationCode> 380 </NationCode><NationCode>IT</NationCode><NationCode>999</NationCode><Other>300</Other></Nations>
  <Nations><NationCode>300</NationCode></Nations>
</Anything>)", testing::Nations());
    ASSERT_TRUE(food.ok()) << food.error();
    EXPECT_EQ(food->Id, "9");
    EXPECT_EQ(food->NameEN, "Pear");
    EXPECT_EQ(food->NameIT, "");
    EXPECT_EQ(food->Brand, "");
    EXPECT_EQ(food->Kcal, 0);
    EXPECT_EQ(food->TotalFat, 0);
    EXPECT_TRUE(food->Validated);
    EXPECT_FALSE(food->Vegan);
    EXPECT_TRUE(food->Vegetarian);
    EXPECT_FALSE(food->VegetarianFish);
    EXPECT_EQ(food->DefaultQuantity, 100);
    EXPECT_EQ(food->Notes, "first\n  second");
    EXPECT_EQ(food->NationCodes, (std::vector<std::string>{"380", "380"}));  // order and repeats kept

    auto bare = ParseFoodDocument("<Food><Id>1</Id></Food>", testing::Nations());
    ASSERT_TRUE(bare.ok());
    EXPECT_EQ(bare->DefaultQuantity, 100);
    EXPECT_EQ(bare->Kcal, 0);
    EXPECT_TRUE(bare->NationCodes.empty());
}

TEST(FoodFolder, SaveNamesFileAfterDisplayNameAndMovesIt) {
    TempFolder dir;
    model::FoodItem f = named("42", "Apple", "Mela");
    ASSERT_EQ(SaveFoodItemToDir(dir.path(), "it", f, testing::Nations()).message(), "");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"Mela_42.xml"});
    ASSERT_EQ(SaveFoodItemToDir(dir.path(), "en", f, testing::Nations()).message(), "");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"Apple_42.xml"});

    model::FoodItem hindi;
    hindi.Id = "7";
    hindi.NameHI = "दाल मखनी";
    ASSERT_EQ(SaveFoodItemToDir(dir.path(), "en", hindi, testing::Nations()).message(), "");
    EXPECT_TRUE(dir.exists("दाल_मखनी_7.xml"));

    EXPECT_EQ(SaveFoodItemToDir(dir.path(), "en", named("  ", "X"), testing::Nations()).message(), "food id required");
    EXPECT_EQ(SaveFoodItemToDir(dir.path(), "en", named("8", " "), testing::Nations()).message(), "food display name required");
    EXPECT_EQ(dir.names().size(), 2u);
}

TEST(FoodFolder, RemovalRule) {
    TempFolder dir;
    const std::string food42 = FoodFileContent(named("42", "Apple"), testing::Nations());
    dir.write("Renamed by hand.xml", food42);       // found by content
    dir.write("Old_42.xml", "not xml at all <");    // found by the id in its name
    dir.write("Pie_x_42.xml", "");                  // name ends with _42.xml
    dir.write("Old.xml", "broken <");               // no id anywhere: kept
    dir.write("Other_43.xml", FoodFileContent(named("43", "Other"), testing::Nations()));
    dir.write("Apple_420.xml", FoodFileContent(named("420", "Apple"), testing::Nations()));
    ASSERT_EQ(DeleteFoodFromDir(dir.path(), " 42 ", testing::Nations()).message(), "");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"Apple_420.xml", "Old.xml", "Other_43.xml"}));

    // Saving removes the food's other files but keeps the one just written.
    dir.write("Copy.xml", FoodFileContent(named("43", "Other"), testing::Nations()));
    ASSERT_EQ(SaveFoodItemToDir(dir.path(), "en", named("43", "Other"), testing::Nations()).message(), "");
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"Apple_420.xml", "Old.xml", "Other_43.xml"}));

    // A non-numeric id is found by the name suffix alone.
    dir.write("Pie_abc.xml", "broken <");
    ASSERT_EQ(DeleteFoodFromDir(dir.path(), "abc", testing::Nations()).message(), "");
    EXPECT_FALSE(dir.exists("Pie_abc.xml"));

    EXPECT_EQ(DeleteFoodFromDir(dir.path() + "/missing", "1", testing::Nations()).message(), "");
    EXPECT_EQ(DeleteFoodFromDir(dir.path(), "  ", testing::Nations()).message(), "");
}

// A delete asked by the user answers the entry it could not remove and stops
// there, so the food is still whole; a folder is never removable by unlink,
// whoever runs the test.
TEST(FoodFolder, DeleteAnswersAnEntryItCannotRemove) {
    TempFolder dir;
    dir.write("Apple_42.xml", FoodFileContent(named("42", "Apple"), testing::Nations()));
    ASSERT_EQ(::mkdir(dir.file("Aaa_42.xml").c_str(), 0755), 0);
    const util::Error err = DeleteFoodFromDir(dir.path(), "42", testing::Nations()).message();
    EXPECT_EQ(err, "remove " + dir.file("Aaa_42.xml") + ": Is a directory");
    EXPECT_TRUE(dir.exists("Apple_42.xml"));
    ASSERT_EQ(LoadFoodsFromDir(dir.path(), testing::Nations()).value().size(), 1u);

    // The clean-up after a save ignores what it cannot remove.
    dir.write("Copy.xml", FoodFileContent(named("42", "Apple"), testing::Nations()));
    EXPECT_EQ(SaveFoodItemToDir(dir.path(), "en", named("42", "Apple"), testing::Nations()).message(), "");
    EXPECT_FALSE(dir.exists("Copy.xml"));
    EXPECT_TRUE(dir.exists("Aaa_42.xml"));
}

// Every outcome SaveFoodItemsToDir reports, in the order it reports them.
std::vector<std::string> saveBatch(const TempFolder& dir, const std::string& language,
                                   const std::vector<model::FoodItem>& foods) {
    std::vector<std::string> outcomes;
    SaveFoodItemsToDir(dir.path(), language, foods, testing::Nations(), [&](size_t i, const util::Status& st) {
        EXPECT_EQ(i, outcomes.size());
        outcomes.push_back(st.message());
    });
    return outcomes;
}

// The batch leaves the folder as saving the foods one by one does: the same
// names with the same bytes, the foods' older files removed (by content, by
// the id in the name), existing files replaced, a food saved twice in the
// batch kept once as the later save, and no temporary file.
// A long batch reports each food once its file is in place, a thousand at a
// time, not all at the end: an import's progress moves while it writes.
TEST(FoodFolder, BatchSaveReportsFoodsAsTheirFilesLand) {
    std::vector<model::FoodItem> foods;
    for (int i = 1; i <= 2500; ++i) foods.push_back(named(std::to_string(i), "Food " + std::to_string(i)));
    TempFolder dir;
    size_t reported = 0;
    std::vector<size_t> filesAtReport;
    SaveFoodItemsToDir(dir.path(), "en", foods, testing::Nations(), [&](size_t i, const util::Status& st) {
        EXPECT_TRUE(st.ok()) << st.message();
        EXPECT_EQ(i, reported++);
        EXPECT_TRUE(dir.exists("Food_" + std::to_string(i + 1) + "_" + std::to_string(i + 1) + ".xml")) << i;
        if (i == 0 || i == 1000 || i == 2499) filesAtReport.push_back(dir.names().size());
    });
    EXPECT_EQ(reported, foods.size());
    // The first report comes before the later batches are written.
    EXPECT_EQ(filesAtReport, (std::vector<size_t>{1000, 2000, 2500}));
}

TEST(FoodFolder, BatchSaveLeavesWhatSavingOneByOneLeaves) {
    model::FoodItem hindi;
    hindi.Id = "7";
    hindi.NameHI = "दाल मखनी";
    const std::vector<model::FoodItem> foods = {
        goldenFood(),          hindi,           named("8", "Pear", "Pera"),     named("10", "Fig", "Fico"),
        named("  ", "No id"), named("9", " "), named("43", "Other", "Altro"), named("10", "Black fig", "Fico nero"),
    };
    const std::string oldPear = FoodFileContent(named("8", "Old pear", "Pera"), testing::Nations());
    TempFolder oneByOne, batch;
    for (const TempFolder* dir : {&oneByOne, &batch}) {
        dir->write("Renamed by hand.xml", FoodFileContent(named("42", "Apple"), testing::Nations()));
        dir->write("Old_7.xml", "not xml at all <");
        dir->write("Pera_8.xml", oldPear);
        dir->write("Other_43.xml", FoodFileContent(named("43", "Other"), testing::Nations()));
    }
    std::vector<std::string> expected;
    for (const model::FoodItem& f : foods) {
        expected.push_back(SaveFoodItemToDir(oneByOne.path(), "it", f, testing::Nations()).message());
    }
    EXPECT_EQ(saveBatch(batch, "it", foods), expected);
    EXPECT_EQ(expected,
              (std::vector<std::string>{"", "", "", "", "food id required", "food display name required", "", ""}));

    ASSERT_EQ(batch.names(), oneByOne.names());
    EXPECT_EQ(batch.names(), (std::vector<std::string>{"Altro_43.xml", "Fico_nero_10.xml", "Mela_42.xml",
                                                       "Pera_8.xml", "दाल_मखनी_7.xml"}));
    for (const std::string& name : batch.names()) EXPECT_EQ(batch.read(name), oneByOne.read(name)) << name;
    EXPECT_EQ(batch.read("Mela_42.xml"), kGoldenFood);
    EXPECT_NE(batch.read("Pera_8.xml"), oldPear);
}

// A food whose file cannot be written fails alone: the others land, its
// older files stay, and nothing of it is left behind.
TEST(FoodFolder, BatchSaveFailsAFoodAloneWhenItsFileCannotBeWritten) {
    const std::string longId(240, '5');  // its file name fits, its temporary name does not
    TempFolder dir;
    ASSERT_EQ(::mkdir(dir.file("Pear_8.xml").c_str(), 0755), 0);  // a folder where the file goes, even for root
    const std::string oldPlum = FoodFileContent(named(longId, "Old plum"), testing::Nations());
    dir.write("Plum.xml", oldPlum);
    dir.write("Apple_42.xml", "older apple");

    const auto outcomes =
        saveBatch(dir, "en", {named("8", "Pear"), named("42", "Apple"), named(longId, "Plum"), named("9", "Fig")});
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_EQ(outcomes[0], "rename " + dir.file("Pear_8.xml") + ": Is a directory");
    EXPECT_EQ(outcomes[1], "");
    EXPECT_EQ(outcomes[2].rfind("open " + dir.file(".Plum_" + longId + ".xml."), 0), 0u) << outcomes[2];
    EXPECT_TRUE(outcomes[2].ends_with(": File name too long")) << outcomes[2];
    EXPECT_EQ(outcomes[3], "");

    EXPECT_EQ(dir.names(), (std::vector<std::string>{"Apple_42.xml", "Fig_9.xml", "Pear_8.xml", "Plum.xml"}));
    EXPECT_EQ(dir.read("Apple_42.xml"), FoodFileContent(named("42", "Apple"), testing::Nations()));
    EXPECT_EQ(dir.read("Plum.xml"), oldPlum);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("Pear_8.xml")));
}

TEST(FoodFolder, LoadSkipsBadFilesSortsAndKeepsDuplicates) {
    TempFolder dir;
    dir.write("b.xml", FoodFileContent(named("2", "Banana"), testing::Nations()));
    dir.write("a.xml", FoodFileContent(named("1", "apple"), testing::Nations()));
    dir.write("c.XML", FoodFileContent(named("3", "Cherry"), testing::Nations()));
    dir.write("dup.xml", FoodFileContent(named("1", "apple"), testing::Nations()));
    dir.write("same-name.xml", FoodFileContent(named("0", "Apple"), testing::Nations()));
    dir.write("noid.xml", FoodFileContent(named(" ", "Nameless id"), testing::Nations()));
    dir.write("empty.xml", "");
    dir.write("broken.xml", "<Food><Id>5</Id>");
    dir.write("entity.xml", "<!DOCTYPE Food [<!ENTITY n \"6\">]><Food><Id>&n;</Id></Food>");
    dir.write("menu.xml", "<Menu><Name>Week</Name><Foods><Food><Id>9</Id></Food></Foods></Menu>");
    dir.write("notes.txt", FoodFileContent(named("8", "Text file"), testing::Nations()));
    std::filesystem::create_directory(dir.file("folder.xml"));

    auto foods = LoadFoodsFromDir(dir.path(), testing::Nations());
    ASSERT_TRUE(foods.ok()) << foods.error();
    std::vector<std::string> got;
    for (const auto& f : *foods) got.push_back(f.NameEN + "/" + f.Id);
    EXPECT_EQ(got, (std::vector<std::string>{"Apple/0", "apple/1", "apple/1", "Banana/2", "Cherry/3"}));

    auto none = LoadFoodsFromDir(dir.path() + "/missing", testing::Nations());
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->empty());
    EXPECT_FALSE(LoadFoodsFromDir(dir.file("a.xml"), testing::Nations()).ok());  // not a folder: an error
}

}  // namespace
}  // namespace storage
