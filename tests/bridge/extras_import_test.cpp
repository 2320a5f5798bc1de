// Foods' extras through the food import and export: the Open Food Facts
// export's nutrient columns, and our own CSV read back from our export.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dialog_fixture.h"

namespace {

using bridgetest::DialogFixture;
using testsupport::ReadText;
using testsupport::WriteText;
using util::Json;

// Columns of an Open Food Facts CSV export in its order: the ones around
// the names and the nutrients, with the extra nutrients' columns among them.
const std::vector<std::string> kOffColumns = {
    "code", "url", "product_name", "brands", "countries_tags", "lang", "energy-kcal_100g", "energy_100g",
    "fat_100g", "saturated-fat_100g", "monounsaturated-fat_100g", "polyunsaturated-fat_100g", "omega-3-fat_100g",
    "trans-fat_100g", "cholesterol_100g", "carbohydrates_100g", "sugars_100g", "polyols_100g", "fiber_100g",
    "proteins_100g", "salt_100g", "sodium_100g", "alcohol_100g", "vitamin-a_100g", "vitamin-d_100g",
    "vitamin-e_100g", "vitamin-c_100g", "vitamin-b1_100g", "vitamin-b12_100g", "folates_100g", "potassium_100g",
    "calcium_100g", "iron_100g", "selenium_100g", "caffeine_100g", "nutrition-score-fr_100g"};

std::string offFile(const std::vector<std::map<std::string, std::string>>& lines) {
    std::string text;
    for (const auto& c : kOffColumns) text += (text.empty() ? "" : "\t") + c;
    text += "\n";
    for (const auto& cells : lines) {
        for (size_t i = 0; i < kOffColumns.size(); ++i) {
            if (i > 0) text += '\t';
            if (auto it = cells.find(kOffColumns[i]); it != cells.end()) text += it->second;
        }
        text += "\n";
    }
    return text;
}

class ExtrasImportFixture : public DialogFixture {
protected:
    Json Preview(const std::string& text, const std::string& name) {
        path_ = bin_ / name;
        WriteText(path_, text);
        FakeZenity(path_ + "\n", 0);
        return Value("preview_food_import", "[]");
    }
    Json Commit(const std::string& mode) {
        return Value("commit_food_import", "[" + util::QuoteJSON(path_) + ", " + util::QuoteJSON(mode) + "]");
    }
    std::string IdNamed(const std::string& name) {
        for (const auto& f : Value("get_foods", "[]")) {
            if (f["display_name"] == name) return f["id"];
        }
        return "";
    }
    std::string path_;
};

TEST_F(ExtrasImportFixture, OpenFoodFactsColumnsAreConvertedToEachUnit) {
    const Json p = Preview(offFile({
                               {{"code", "1"}, {"product_name", "Fortified milk"}, {"energy-kcal_100g", "64"},
                                {"vitamin-d_100g", "0.0000015"},   // g -> µg
                                {"vitamin-b12_100g", "4e-7"},       // g -> µg
                                {"vitamin-a_100g", "0.00006"},      // g -> µg RAE
                                {"calcium_100g", "0.12"},           // g -> mg
                                {"iron_100g", "0.00003"},           // g -> mg
                                {"cholesterol_100g", "0.014"},      // g -> mg
                                {"monounsaturated-fat_100g", "1.1"},  // g stays g
                                {"sodium_100g", "0.044"}, {"salt_100g", "0.11"}},
                               {{"code", "2"}, {"product_name", "Lager"}, {"alcohol_100g", "5"}},  // % vol
                               {{"code", "3"}, {"product_name", "Plain"}, {"energy-kcal_100g", "10"}},
                               {{"code", "4"}, {"product_name", "Odd iron"}, {"iron_100g", "lots"}},
                               {{"code", "5"}, {"product_name", "Less than no calcium"}, {"calcium_100g", "-0.1"}},
                           }),
                           "products.tsv");
    ASSERT_EQ(p["rows"].size(), 3u) << p;
    const Json& milk = p["rows"][0]["extras"]["nutrients"];
    EXPECT_DOUBLE_EQ(milk["vitamin_d"].get<double>(), 1.5);
    EXPECT_DOUBLE_EQ(milk["vitamin_b12"].get<double>(), 0.4);
    EXPECT_DOUBLE_EQ(milk["vitamin_a"].get<double>(), 60);
    EXPECT_DOUBLE_EQ(milk["calcium"].get<double>(), 120);
    EXPECT_DOUBLE_EQ(milk["iron"].get<double>(), 0.03);
    EXPECT_DOUBLE_EQ(milk["cholesterol"].get<double>(), 14);
    EXPECT_DOUBLE_EQ(milk["mono_fat"].get<double>(), 1.1);
    EXPECT_DOUBLE_EQ(milk["sodium"].get<double>(), 44);
    EXPECT_EQ(milk.size(), 8u) << milk;  // empty cells stay unknown
    EXPECT_FALSE(p["rows"][0]["extras"].contains("price"));
    // 5 % vol is 5 x 0.789 g of alcohol per 100 ml, and the import says so.
    EXPECT_DOUBLE_EQ(p["rows"][1]["extras"]["nutrients"]["alcohol"].get<double>(), 3.945);
    ASSERT_EQ(p["warnings"].size(), 1u) << p["warnings"];
    EXPECT_EQ(p["warnings"][0]["code"], "alcohol_by_volume");
    EXPECT_EQ(p["warnings"][0]["line"], 3);
    // A row without extras has no "extras" member.
    EXPECT_FALSE(p["rows"][2].contains("extras"));
    ASSERT_EQ(p["problems"].size(), 2u) << p["problems"];
    EXPECT_EQ(p["problems"][0]["params"], Json::parse(R"({"column": "iron_100g", "value": "lots"})"));
    EXPECT_EQ(p["problems"][1]["params"], Json::parse(R"({"column": "calcium_100g", "value": "-0.1"})"));

    // The commit writes the extras with the foods.
    EXPECT_EQ(Commit("skip"), Json::parse(R"({"added": 3, "updated": 0, "skipped": 0, "failed": 0})"));
    const Json all = Value("get_food_extras", "[]");
    EXPECT_EQ(all.size(), 2u) << all;
    EXPECT_DOUBLE_EQ(all[IdNamed("Fortified milk")]["nutrients"]["calcium"].get<double>(), 120);
    EXPECT_DOUBLE_EQ(all[IdNamed("Lager")]["nutrients"]["alcohol"].get<double>(), 3.945);
}

TEST_F(ExtrasImportFixture, AnUpdateKeepsTheValuesItsRowDoesNotKnow) {
    Value("save_food", R"([{"id": "77", "name_en": "Fortified milk", "kcal": 60}, ""])");
    ASSERT_EQ(Value("save_food_extras", R"(["77", {"nutrients": {"iodine": 20, "calcium": 100},
                                                   "price": {"amount": 1.2, "grams": 1000}}])"),
              "OK");
    Preview(offFile({{{"code", "1"}, {"product_name", "Fortified milk"}, {"calcium_100g", "0.125"}}}), "milk.tsv");
    EXPECT_EQ(Commit("update"), Json::parse(R"({"added": 0, "updated": 1, "skipped": 0, "failed": 0})"));
    EXPECT_EQ(Value("get_food_extras", "[]")["77"],
              Json::parse(R"({"nutrients": {"iodine": 20, "calcium": 125}, "price": {"amount": 1.2, "grams": 1000}})"));
}

TEST_F(ExtrasImportFixture, OwnExportComesBackWithTheSameExtras) {
    Value("save_food", R"([{"id": "5", "name_en": "Spinach", "kcal": 23}, ""])");
    Value("save_food", R"([{"id": "6", "name_en": "Bread", "kcal": 250}, ""])");
    ASSERT_EQ(Value("save_food_extras", R"(["5", {"nutrients": {"iron": 2.71, "vitamin_k": 482.9, "folate": 0.1,
                                                   "water": 91.4, "omega3": 0.138},
                                                   "price": {"amount": 1.99, "grams": 250}}])"),
              "OK");
    const std::string exported = bin_ / "foods.csv";
    FakeZenity(exported + "\n", 0);
    ASSERT_EQ(Value("export_foods", R"(["csv"])"), "OK:" + exported);
    const std::string text = ReadText(exported);
    const std::string header = text.substr(0, text.find("\r\n"));
    // The existing columns first and in order, the extras after them.
    EXPECT_EQ(header.rfind("id,name_it,name_en,", 0), 0u) << header;
    EXPECT_NE(header.find(",nation_codes,vitamin_a,vitamin_d,"), std::string::npos) << header;
    const std::string tail = ",organic_acids,polyols,water,price_amount,price_grams";
    ASSERT_GT(header.size(), tail.size());
    EXPECT_EQ(header.substr(header.size() - tail.size()), tail);
    const Json before = Value("get_food_extras", "[]");
    Value("delete_food", R"(["5"])");
    Value("delete_food", R"(["6"])");

    path_ = exported;
    FakeZenity(exported + "\n", 0);
    const Json p = Value("preview_food_import", "[]");
    EXPECT_EQ(p["format"], "vantrel");
    EXPECT_EQ(p["problems"], Json::array());
    EXPECT_EQ(Commit("skip"), Json::parse(R"({"added": 2, "updated": 0, "skipped": 0, "failed": 0})"));
    // The bread had none and still has none; the spinach's values read back bit for bit.
    const Json after = Value("get_food_extras", "[]");
    ASSERT_EQ(after.size(), 1u) << after;
    EXPECT_EQ(after.begin().value(), before["5"]);
}

TEST_F(ExtrasImportFixture, OwnCsvRowsWithInvalidExtrasAreProblems) {
    const std::string head = "id,name_en,kcal,iron,vitamin_c,price_amount,price_grams\n";
    const Json p = Preview(head +
                               "1,Good,10,1.5,,2,500\n"
                               "2,Bad iron,10,-1,,,\n"
                               "3,Bad vitamin,10,,x,,\n"
                               "4,Free,10,,,0,100\n"
                               "5,No grams,10,,,2,\n"
                               "6,Zero grams,10,,,2,0\n"
                               "7,No amount,10,,,,100\n",
                           "foods.csv");
    ASSERT_EQ(p["rows"].size(), 2u) << p;
    EXPECT_EQ(p["rows"][0]["extras"], Json::parse(R"({"nutrients": {"iron": 1.5}, "price": {"amount": 2, "grams": 500}})"));
    EXPECT_EQ(p["rows"][1]["extras"], Json::parse(R"({"price": {"amount": 0, "grams": 100}})"));
    std::vector<std::pair<int, std::string>> problems;
    for (const auto& n : p["problems"]) problems.emplace_back(n["line"].get<int>(), n["code"].get<std::string>());
    EXPECT_EQ(problems, (std::vector<std::pair<int, std::string>>{
                            {3, "bad_number"}, {4, "bad_number"}, {6, "bad_price"}, {7, "bad_price"}, {8, "bad_price"}}));
    EXPECT_EQ(p["problems"][0]["params"], Json::parse(R"({"column": "iron", "value": "-1"})"));
    EXPECT_EQ(p["problems"][2]["params"], Json::parse(R"({"column": "price_grams", "value": ""})"));
    EXPECT_EQ(p["problems"][4]["params"], Json::parse(R"({"column": "price_amount", "value": ""})"));
}

}  // namespace
