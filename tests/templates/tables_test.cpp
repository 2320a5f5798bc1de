#include <gtest/gtest.h>

#include "templategen/food_table.h"
#include "templategen/menu_table.h"
#include "templategen/table.h"

namespace templategen {
namespace {

const char* const kFoodHeader =
    "key,id,group,name_it,name_en,name_fr,name_de,name_sp,name_zh,name_ja,name_ar,name_pt,name_hi,name_ru,"
    "kcal,total_fat,saturated_fat,proteins,total_carbs,sugars,fibers,salt,diet,default_quantity,nation_codes,"
    "source,notes\n";

// A valid foods.csv record as fields, to be changed one column at a time.
std::vector<std::string> appleFields() {
    return {"apple_raw", "1767225600001", "fruit", "Mela", "Apple", "Pomme", "Apfel", "Manzana", "苹果", "りんご",
            "تفاح", "Maçã", "सेब", "Яблоко", "52", "0.17", "0.03", "0.26", "13.81", "10.39", "2.4", "0",
            "vegan", "150", "", "USDA SR Legacy", ""};
}

// Writes a record, quoting fields that hold a comma or a quotation mark.
std::string csvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        if (fields[i].find_first_of(",\"") == std::string::npos) {
            line += fields[i];
            continue;
        }
        line += '"';
        for (char ch : fields[i]) line += (ch == '"') ? std::string("\"\"") : std::string(1, ch);
        line += '"';
    }
    return line + "\n";
}

std::string foodTable(const std::vector<std::vector<std::string>>& rows) {
    std::string text = kFoodHeader;
    for (const auto& r : rows) text += csvLine(r);
    return text;
}

TEST(FieldReaders, ParseAmountAcceptsOnlyPlainDecimals) {
    struct Case {
        std::string text;
        bool ok;
        double value;
    };
    const Case cases[] = {{"52", true, 52},    {"0.17", true, 0.17}, {"0", true, 0},      {"96.9", true, 96.9},
                          {"", false, 0},      {"-1", false, 0},     {"1e3", false, 0},   {"12,5", false, 0},
                          {" 5", false, 0},    {".5", false, 0},     {"5.", false, 0},    {"1.2.3", false, 0},
                          {"nan", false, 0},   {"+4", false, 0}};
    for (const Case& c : cases) {
        auto got = ParseAmount(c.text);
        EXPECT_EQ(got.ok(), c.ok) << "\"" << c.text << "\"";
        if (c.ok && got.ok()) {
            EXPECT_DOUBLE_EQ(*got, c.value) << c.text;
        }
    }
}

TEST(FieldReaders, ParsePositiveIntAcceptsOnlyWholeNumbersAboveZero) {
    struct Case {
        std::string text;
        bool ok;
        int64_t value;
    };
    const Case cases[] = {{"150", true, 150}, {"1", true, 1},         {"0", false, 0},
                          {"-5", false, 0},   {"1.5", false, 0},      {"", false, 0},
                          {"12a", false, 0},  {"99999999999999999999", false, 0}};
    for (const Case& c : cases) {
        auto got = ParsePositiveInt(c.text);
        EXPECT_EQ(got.ok(), c.ok) << "\"" << c.text << "\"";
        if (c.ok && got.ok()) {
            EXPECT_EQ(*got, c.value) << c.text;
        }
    }
}

TEST(ReadFoodTable, BuildsTheFood) {
    auto fields = appleFields();
    fields[24] = "410 408";
    fields[26] = "Raw, with skin.";
    auto got = ReadFoodTable(foodTable({fields}));
    ASSERT_TRUE(got.ok()) << got.error();
    ASSERT_EQ(got->size(), 1u);
    const FoodRow& row = got->front();
    EXPECT_EQ(row.key, "apple_raw");
    EXPECT_EQ(row.source, "USDA SR Legacy");
    const model::FoodItem& f = row.food;
    EXPECT_EQ(f.Id, "1767225600001");
    EXPECT_EQ(f.NameIT, "Mela");
    EXPECT_EQ(f.NameSP, "Manzana");
    EXPECT_EQ(f.NameHI, "सेब");
    EXPECT_EQ(f.NameRU, "Яблоко");
    EXPECT_EQ(f.Brand, "");
    EXPECT_DOUBLE_EQ(f.Kcal, 52);
    EXPECT_DOUBLE_EQ(f.TotalFat, 0.17);
    EXPECT_DOUBLE_EQ(f.SaturatedFat, 0.03);
    EXPECT_DOUBLE_EQ(f.Proteins, 0.26);
    EXPECT_DOUBLE_EQ(f.TotalCarbs, 13.81);
    EXPECT_DOUBLE_EQ(f.Sugars, 10.39);
    EXPECT_DOUBLE_EQ(f.Fibers, 2.4);
    EXPECT_DOUBLE_EQ(f.Salt, 0);
    EXPECT_EQ(f.DefaultQuantity, 150);
    EXPECT_FALSE(f.Validated);
    EXPECT_EQ(f.NationCodes, (std::vector<std::string>{"408", "410"}));
    EXPECT_EQ(f.Notes, "Raw, with skin.\nSource: USDA SR Legacy.");
}

TEST(ReadFoodTable, NotesWithoutRemarkNameTheSourceOnly) {
    auto got = ReadFoodTable(foodTable({appleFields()}));
    ASSERT_TRUE(got.ok()) << got.error();
    EXPECT_EQ(got->front().food.Notes, "Source: USDA SR Legacy.");
    EXPECT_TRUE(got->front().food.NationCodes.empty());
}

TEST(ReadFoodTable, DietWordsSetTheThreeFlags) {
    struct Case {
        const char* diet;
        bool vegan, vegetarian, fish;
    };
    const Case cases[] = {{"vegan", true, true, true},
                          {"vegetarian", false, true, true},
                          {"pescatarian", false, false, true},
                          {"omnivore", false, false, false}};
    for (const Case& c : cases) {
        auto fields = appleFields();
        fields[22] = c.diet;
        auto got = ReadFoodTable(foodTable({fields}));
        ASSERT_TRUE(got.ok()) << got.error();
        const model::FoodItem& f = got->front().food;
        EXPECT_EQ(f.Vegan, c.vegan) << c.diet;
        EXPECT_EQ(f.Vegetarian, c.vegetarian) << c.diet;
        EXPECT_EQ(f.VegetarianFish, c.fish) << c.diet;
    }
}

TEST(ReadFoodTable, RejectsABadField) {
    struct Case {
        size_t column;
        std::string value;
        std::string error;
    };
    const Case cases[] = {
        {0, "Apple", "foods.csv line 2, key: use lower-case letters, digits and underscores"},
        {0, "", "foods.csv line 2, key: use lower-case letters, digits and underscores"},
        {1, "176722560000", "foods.csv line 2, id: must be 13 digits"},
        {1, "0767225600001", "foods.csv line 2, id: must be 13 digits"},
        {1, "17672256000x1", "foods.csv line 2, id: must be 13 digits"},
        {2, " ", "foods.csv line 2, group: missing"},
        {3, "", "foods.csv line 2, name_it: missing"},
        {12, "  ", "foods.csv line 2, name_hi: missing"},
        {13, "", "foods.csv line 2, name_ru: missing"},
        {14, "-52", "foods.csv line 2, kcal: not a plain non-negative number: \"-52\""},
        {16, "0,03", "foods.csv line 2, saturated_fat: not a plain non-negative number: \"0,03\""},
        {21, "", "foods.csv line 2, salt: not a plain non-negative number: \"\""},
        {22, "pescetarian", "foods.csv line 2, diet: use vegan, vegetarian, pescatarian or omnivore"},
        {23, "0", "foods.csv line 2, default_quantity: not a whole number above zero: \"0\""},
        {24, "IT", "foods.csv line 2, nation_codes: \"IT\" is not a three-digit ISO 3166-1 numeric code"},
        {24, "380 999", "foods.csv line 2, nation_codes: \"999\" is not a three-digit ISO 3166-1 numeric code"},
        {24, "0380", "foods.csv line 2, nation_codes: \"0380\" is not a three-digit ISO 3166-1 numeric code"},
        {25, "", "foods.csv line 2, source: missing"},
    };
    for (const Case& c : cases) {
        auto fields = appleFields();
        fields[c.column] = c.value;
        auto got = ReadFoodTable(foodTable({fields}));
        ASSERT_FALSE(got.ok()) << "column " << c.column << " = \"" << c.value << "\"";
        EXPECT_EQ(got.error(), c.error);
    }
}

TEST(ReadFoodTable, RejectsDuplicatesAndMalformedTables) {
    auto second = appleFields();
    second[1] = "1767225600002";
    auto sameId = appleFields();
    sameId[0] = "apple_2";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {foodTable({appleFields(), second}), "foods.csv line 3, key: \"apple_raw\" is used twice"},
        {foodTable({appleFields(), sameId}), "foods.csv line 3, id: 1767225600001 is used twice"},
        {foodTable({}), "foods.csv: no foods"},
        {"", "foods.csv: no header"},
        {"key,id\n", "foods.csv: the header must be " + std::string(kFoodHeader).substr(0, std::string(kFoodHeader).size() - 1)},
        {std::string(kFoodHeader) + "apple_raw,1767225600001\n", "foods.csv line 2: 2 fields instead of 27"},
        {std::string(kFoodHeader) + "\"open\n", "foods.csv line 2: unterminated quoted field"},
    };
    for (const Case& c : cases) {
        auto got = ReadFoodTable(c.text);
        ASSERT_FALSE(got.ok()) << c.error;
        EXPECT_EQ(got.error(), c.error);
    }
}

class ReadMenuTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto banana = appleFields();
        banana[0] = "banana_raw";
        banana[1] = "1767225600002";
        banana[4] = "Banana";
        auto rice = appleFields();
        rice[0] = "rice_cooked";
        rice[1] = "1767225600003";
        rice[4] = "Rice";
        auto read = ReadFoodTable(foodTable({appleFields(), banana, rice}));
        ASSERT_TRUE(read.ok()) << read.error();
        foods = std::move(read).value();
    }
    std::vector<FoodRow> foods;
};

TEST_F(ReadMenuTableTest, BuildsMenusInOrderOfFirstAppearance) {
    const std::string text =
        "menu,date,meal,food,quantity\n"
        "Day B,2026-03-02,mtLunch,rice_cooked,180\n"
        "Day A,2026-03-01,mtBreakfast,banana_raw,120\n"
        "Day B,2026-03-02,mtBreakfast,apple_raw,150\n"
        "Day B,2026-03-02,mtLunch,apple_raw,100\n";
    auto got = ReadMenuTable(text, foods);
    ASSERT_TRUE(got.ok()) << got.error();
    ASSERT_EQ(got->size(), 2u);
    const model::Menu& b = (*got)[0];
    const model::Menu& a = (*got)[1];
    EXPECT_EQ(b.Name, "Day B");
    EXPECT_EQ(model::FormatDateISO(b.MenuDate), "2026-03-02");
    EXPECT_EQ(b.Meals.at("mtLunch"), (std::vector<model::MealItem>{{"1767225600003", 180}, {"1767225600001", 100}}));
    EXPECT_EQ(b.Meals.at("mtBreakfast"), (std::vector<model::MealItem>{{"1767225600001", 150}}));
    EXPECT_TRUE(b.Meals.at("mtDinner").empty());
    ASSERT_EQ(b.Foods.size(), 2u);  // one copy of each food used, apple only once
    EXPECT_NE(b.FindFood("1767225600001"), nullptr);
    EXPECT_NE(b.FindFood("1767225600003"), nullptr);
    EXPECT_EQ(*b.FindFood("1767225600001"), foods[0].food);
    EXPECT_EQ(a.Name, "Day A");
    ASSERT_EQ(a.Foods.size(), 1u);
    EXPECT_EQ(a.Foods.front().NameEN, "Banana");
}

TEST_F(ReadMenuTableTest, RejectsABadRecord) {
    struct Case {
        std::string record;
        std::string error;
    };
    const Case cases[] = {
        {" ,2026-03-01,mtLunch,apple_raw,100", "menus.csv line 3, menu: missing"},
        {"Day,2026-02-30,mtLunch,apple_raw,100", "menus.csv line 3, date: not a date written YYYY-MM-DD: \"2026-02-30\""},
        {"Day,01/03/2026,mtLunch,apple_raw,100", "menus.csv line 3, date: not a date written YYYY-MM-DD: \"01/03/2026\""},
        {"Day,2026-03-02,mtLunch,apple_raw,100", "menus.csv line 3, date: menu \"Day\" is dated 2026-03-01 on an earlier line"},
        {"Day,2026-03-01,mtBrunch,apple_raw,100", "menus.csv line 3, meal: unknown meal \"mtBrunch\""},
        {"Day,2026-03-01,mtLunch,pear_raw,100", "menus.csv line 3, food: no food with key \"pear_raw\" in foods.csv"},
        {"Day,2026-03-01,mtLunch,apple_raw,0", "menus.csv line 3, quantity: not a whole number above zero: \"0\""},
        {"Day,2026-03-01,mtLunch,apple_raw,80.5", "menus.csv line 3, quantity: not a whole number above zero: \"80.5\""},
    };
    for (const Case& c : cases) {
        const std::string text = "menu,date,meal,food,quantity\nDay,2026-03-01,mtBreakfast,banana_raw,120\n" + c.record + "\n";
        auto got = ReadMenuTable(text, foods);
        ASSERT_FALSE(got.ok()) << c.record;
        EXPECT_EQ(got.error(), c.error);
    }
}

TEST_F(ReadMenuTableTest, RejectsAnEmptyOrMisshapenTable) {
    EXPECT_EQ(ReadMenuTable("menu,date,meal,food,quantity\n", foods).error(), "menus.csv: no menus");
    EXPECT_EQ(ReadMenuTable("menu,date,meal,food\nDay,2026-03-01,mtLunch,apple_raw\n", foods).error(),
              "menus.csv: the header must be menu,date,meal,food,quantity");
}

}  // namespace
}  // namespace templategen
