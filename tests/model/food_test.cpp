#include "model/food.h"

#include <gtest/gtest.h>

#include "model/coerce.h"
#include "nations/catalog.h"

namespace model {
namespace {

using util::Json;

TEST(FoodID, NewFoodIDIsMillisecondsSinceEpoch) {
    using namespace std::chrono;
    const system_clock::time_point t{milliseconds(1717171717123) + microseconds(999)};
    EXPECT_EQ(NewFoodID(t), "1717171717123");
    const std::string now = NewFoodID();
    EXPECT_EQ(now.size(), 13u);
    EXPECT_EQ(now.find_first_not_of("0123456789"), std::string::npos);
}

TEST(FoodID, NextUniqueFoodID) {
    EXPECT_EQ(NextUniqueFoodID("41", {"41", "42"}), "43");
    EXPECT_EQ(NextUniqueFoodID(" 7 ", {}), "7");
    EXPECT_EQ(NextUniqueFoodID("-1", {"-1"}), "0");
    EXPECT_EQ(NextUniqueFoodID("9223372036854775807", {}), "9223372036854775807");

    const std::string fresh = NextUniqueFoodID("  ", {});
    EXPECT_EQ(fresh.size(), 13u);
    for (const std::string& cand : {std::string("abc"), std::string("9223372036854775807")}) {
        const std::string replaced = NextUniqueFoodID(cand, {cand});
        EXPECT_EQ(replaced.size(), 13u) << cand;
        EXPECT_EQ(replaced.find_first_not_of("0123456789"), std::string::npos) << cand;
    }
    // A fresh id that is itself taken is bumped.
    const std::string now = NewFoodID();
    const std::string next = NextUniqueFoodID("x", {"x", now});
    EXPECT_NE(next, now);
    EXPECT_NE(next, "x");
}

TEST(FoodBrand, NormalizeBrand) {
    const std::pair<const char*, const char*> cases[] = {
        {"  N/A ", ""}, {"Generico.", ""}, {"NONE", ""}, {"n.d.", ""}, {"nd", ""}, {"na", ""},
        {"generic", ""}, {"GENERICO", ""}, {"\u00a0\t", ""}, {" Xyz Farm ", "Xyz Farm"}, {"n.a.", "n.a."},
        {"Nonesuch", "Nonesuch"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(NormalizeBrand(in), want) << in;
}

TEST(FoodName, LocalizedNameFallbacks) {
    FoodItem italianOnly;
    italianOnly.NameIT = " Mela ";
    FoodItem apple;
    apple.NameSP = "Manzana";
    apple.NameEN = "Apple";
    apple.NameFR = "   ";  // blank names count as empty
    FoodItem lastResort;
    lastResort.NameRU = "Яблоко";
    FoodItem ptBR;
    ptBR.NamePT = "Maçã";
    ptBR.NameEN = "Apple";

    struct Case {
        const FoodItem* food;
        const char* lang;
        const char* want;
    };
    const Case cases[] = {
        {&italianOnly, "en", "Mela"},     {&italianOnly, "de-AT", "Mela"}, {&italianOnly, "", "Mela"},
        {&apple, "es", "Manzana"},        {&apple, "ES-mx", "Manzana"},    {&apple, "sp", "Manzana"},
        {&apple, "fr", "Apple"},          {&apple, "xx", "Apple"},         {&apple, "en_US", "Apple"},
        {&apple, "-es", "Apple"},         {&lastResort, "it", "Яблоко"},   {&ptBR, "pt-BR", "Maçã"},
        {&ptBR, " PT ", "Maçã"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.food->LocalizedName(c.lang), c.want) << c.lang;
    EXPECT_EQ(FoodItem{}.LocalizedName("en"), "");

    FoodItem cjk;
    cjk.NameJA = "りんご";
    cjk.NameZH = "苹果";
    cjk.NameEN = "Apple";
    EXPECT_EQ(cjk.LocalizedName("jp"), "りんご");
    EXPECT_EQ(cjk.LocalizedName("cn"), "苹果");
    EXPECT_EQ(cjk.LocalizedName("zh-TW"), "苹果");
}

TEST(FoodDict, ToDictHasAllKeysAndKinds) {
    FoodItem f;
    f.Id = "42";
    f.NameEN = " Apple ";
    f.Brand = " n/a ";
    f.Kcal = 52;
    f.DefaultQuantity = 150;
    Json d = f.ToDict();
    EXPECT_EQ(d.size(), 28u);
    EXPECT_EQ(d["name_en"], " Apple ");  // names as stored
    EXPECT_EQ(d["brand"], "");
    EXPECT_TRUE(d["kcal"].is_number_float());
    EXPECT_TRUE(d["default_quantity"].is_number_integer());
    EXPECT_EQ(d["default_quantity"], 150);
    EXPECT_TRUE(d["nation_codes"].is_null());

    f.NationCodes = {"380", "300"};
    EXPECT_EQ(f.ToDict()["nation_codes"], Json::array({"380", "300"}));
}

TEST(FoodDict, FromDictDefaultsAndCoercions) {
    const FoodItem empty = FoodItemFromDict(Json::object(), nations::BuiltinCatalog());
    FoodItem expected;
    expected.DefaultQuantity = 100;
    EXPECT_EQ(empty, expected);
    EXPECT_EQ(FoodItemFromDict(Json(), nations::BuiltinCatalog()), expected);

    const Json dict = {{"id", " 42 "},
                       {"name_en", " Apple "},
                       {"brand", " Xyz Farm "},
                       {"kcal", "52.5"},
                       {"total_fat", "52,5"},
                       {"salt", 0.25},
                       {"default_quantity", 150.7},
                       {"vegan", "TRUE "},
                       {"vegetarian", 1.0},
                       {"validated", "yes"},
                       {"notes", "  keep\n  "},
                       {"display_name", "ignored"},
                       {"nation_codes", Json::array({"it", 380.0, "300", "xx", "300"})}};
    const FoodItem f = FoodItemFromDict(dict, nations::BuiltinCatalog());
    EXPECT_EQ(f.Id, "42");
    EXPECT_EQ(f.NameEN, "Apple");
    EXPECT_EQ(f.Brand, "Xyz Farm");
    EXPECT_DOUBLE_EQ(f.Kcal, 52.5);
    EXPECT_DOUBLE_EQ(f.TotalFat, 0);
    EXPECT_DOUBLE_EQ(f.Salt, 0.25);
    EXPECT_EQ(f.DefaultQuantity, 150);
    EXPECT_TRUE(f.Vegan);
    EXPECT_TRUE(f.Vegetarian);
    EXPECT_FALSE(f.Validated);
    EXPECT_EQ(f.Notes, "  keep\n  ");
    EXPECT_EQ(f.NationCodes, (std::vector<std::string>{"300", "380"}));

    EXPECT_EQ(FoodItemFromDict({{"default_quantity", "abc"}}, nations::BuiltinCatalog()).DefaultQuantity, 100);
    EXPECT_TRUE(FoodItemFromDict({{"nation_codes", "380"}}, nations::BuiltinCatalog()).NationCodes.empty());
}

TEST(FoodDict, RoundTrip) {
    FoodItem f;
    f.Id = "1717171717123";
    f.NameIT = "Mela";
    f.NameEN = "Apple";
    f.NameHI = "सेब";
    f.Brand = "Xyz";
    f.Kcal = 52;
    f.TotalFat = 0.2;
    f.Sugars = 10.4;
    f.Validated = f.Vegan = f.Vegetarian = f.VegetarianFish = true;
    f.DefaultQuantity = -5;
    f.Notes = "line 1\nline 2";
    f.NationCodes = {"300", "380"};
    // The page sends numbers back as floats.
    Json d = f.ToDict();
    util::NumbersToFloat(d);
    EXPECT_EQ(FoodItemFromDict(d, nations::BuiltinCatalog()), f);
}

}  // namespace
}  // namespace model
