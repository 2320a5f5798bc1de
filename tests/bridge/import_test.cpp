#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "dialog_fixture.h"
#include "model/coerce.h"
#include "model/food.h"

namespace {

using bridgetest::DialogFixture;
using testsupport::WriteText;

// The columns of an Open Food Facts CSV export in its order (a part of its
// ~200 columns, those around and between the ones the import reads).
const std::vector<std::string> kOffColumns = {
    "code", "url", "creator", "created_t", "created_datetime", "last_modified_t", "last_modified_datetime",
    "last_modified_by", "product_name", "product_name_en", "product_name_it", "product_name_es",
    "abbreviated_product_name", "generic_name", "quantity", "packaging", "packaging_tags", "brands", "brands_tags",
    "categories", "categories_tags", "categories_en", "origins", "countries", "countries_tags", "countries_en",
    "ingredients_text", "ingredients_tags", "ingredients_analysis_tags", "allergens", "traces", "serving_size",
    "serving_quantity", "nutriscore_score", "nutriscore_grade", "lang", "energy-kj_100g", "energy-kcal_100g",
    "energy_100g", "fat_100g", "saturated-fat_100g", "carbohydrates_100g", "sugars_100g", "fiber_100g",
    "proteins_100g", "salt_100g", "sodium_100g"};

// One export line: the given cells under their columns, the others empty.
std::string offLine(const std::map<std::string, std::string>& cells) {
    std::string line;
    for (size_t i = 0; i < kOffColumns.size(); ++i) {
        if (i > 0) line += '\t';
        if (auto it = cells.find(kOffColumns[i]); it != cells.end()) line += it->second;
    }
    return line + "\n";
}

std::string offHeader() {
    std::string line;
    for (const auto& c : kOffColumns) line += (line.empty() ? "" : "\t") + c;
    return line + "\n";
}

class ImportFixture : public DialogFixture {
protected:
    // Writes `text` to a file, lets the stand-in dialog choose it and asks
    // for the preview.
    util::Json Preview(const std::string& text, const std::string& name = "foods.csv") {
        path_ = bin_ / name;
        WriteText(path_, text);
        FakeZenity(path_ + "\n", 0);
        return Value("preview_food_import", "[]");
    }
    util::Json Commit(const std::string& mode) {
        return Value("commit_food_import", "[" + util::QuoteJSON(path_) + ", " + util::QuoteJSON(mode) + "]");
    }
    util::Json FoodNamed(const std::string& name) {
        for (const auto& f : Value("get_foods", "[]")) {
            if (f["display_name"] == name) return f;
        }
        return nullptr;
    }
    std::string path_;
};

const std::string kOffFile =
    offHeader() +
    offLine({{"code", "3017620422003"}, {"product_name", "Nutella"}, {"product_name_it", "Nutella crema"},
             {"brands", "Ferrero,Nutella"}, {"countries_tags", "en:france,en:italy,en:atlantis"},
             {"ingredients_analysis_tags", "en:palm-oil,en:non-vegan,en:vegetarian"}, {"serving_quantity", "15"},
             {"energy-kj_100g", "2252"}, {"energy-kcal_100g", "539"}, {"energy_100g", "2252"}, {"fat_100g", "30.9"},
             {"saturated-fat_100g", "10.6"}, {"carbohydrates_100g", "57.5"}, {"sugars_100g", "56.3"},
             {"proteins_100g", "6.3"}, {"salt_100g", "0.107"}, {"lang", "fr"}}) +
    // Energy only in kJ; a Spanish name only; quotation marks kept as they are.
    offLine({{"code", "8410000000001"}, {"product_name_es", "Manzana \"Golden\""}, {"energy_100g", "1000"},
             {"ingredients_analysis_tags", "en:vegan,en:vegetarian"}, {"countries_tags", "en:spain"}}) +
    offLine({{"code", "1"}, {"brands", "Nameless"}, {"energy-kcal_100g", "10"}}) +
    offLine({{"code", "2"}, {"product_name", "Odd fat"}, {"fat_100g", "abc"}}) +
    offLine({{"code", "3"}, {"product_name", "Less than nothing"}, {"salt_100g", "-1"}}) +
    offLine({{"code", "4"}, {"product_name", "Caf\xe9 latin-1"}}) + "5\ttoo\tfew\n";

TEST_F(ImportFixture, OpenFoodFactsPreview) {
    const util::Json p = Preview(kOffFile, "products.tsv");
    ASSERT_TRUE(p.is_object()) << p;
    EXPECT_EQ(p["path"], path_);
    EXPECT_EQ(p["format"], "openfoodfacts");
    EXPECT_NE(Args().find("--file-filter=CSV and TSV files | *.csv *.CSV *.tsv *.TSV *.txt\n"), std::string::npos);
    ASSERT_EQ(p["rows"].size(), 2u) << p;
    const util::Json& nutella = p["rows"][0];
    EXPECT_EQ(nutella["line"], 2);
    EXPECT_EQ(nutella["name_fr"], "Nutella");  // the product's own language
    EXPECT_EQ(nutella["name_it"], "Nutella crema");
    EXPECT_EQ(nutella["brand"], "Ferrero");
    EXPECT_EQ(nutella["kcal"], 539);
    EXPECT_EQ(nutella["total_fat"], 30.9);
    EXPECT_EQ(nutella["saturated_fat"], 10.6);
    EXPECT_EQ(nutella["total_carbs"], 57.5);
    EXPECT_EQ(nutella["sugars"], 56.3);
    EXPECT_EQ(nutella["fibers"], 0);
    EXPECT_EQ(nutella["proteins"], 6.3);
    EXPECT_EQ(nutella["salt"], 0.107);
    EXPECT_EQ(nutella["default_quantity"], 15);
    EXPECT_EQ(nutella["nation_codes"], util::Json::parse(R"(["250", "380"])"));
    EXPECT_EQ(nutella["vegan"], false);
    EXPECT_EQ(nutella["vegetarian"], true);
    EXPECT_EQ(nutella["notes"], "Open Food Facts code: 3017620422003");
    const util::Json& apple = p["rows"][1];
    EXPECT_EQ(apple["name_sp"], "Manzana \"Golden\"");
    EXPECT_NEAR(apple["kcal"].get<double>(), 1000 / 4.184, 1e-9);
    EXPECT_EQ(apple["vegan"], true);
    EXPECT_EQ(apple["default_quantity"], 100);

    std::vector<std::pair<int, std::string>> problems;
    for (const auto& n : p["problems"]) problems.emplace_back(n["line"].get<int>(), n["code"].get<std::string>());
    EXPECT_EQ(problems, (std::vector<std::pair<int, std::string>>{
                            {4, "no_name"}, {5, "bad_number"}, {6, "bad_number"}, {7, "bad_utf8"}, {8, "column_count"}}));
    EXPECT_EQ(p["problems"][1]["params"], util::Json::parse(R"({"column": "fat_100g", "value": "abc"})"));
    ASSERT_EQ(p["warnings"].size(), 1u);
    EXPECT_EQ(p["warnings"][0]["params"]["country"], "en:atlantis");
    EXPECT_EQ(p["duplicates"], util::Json::array());
    // The preview writes nothing.
    EXPECT_EQ(Value("get_foods", "[]").size(), 0u);
}

TEST_F(ImportFixture, CommitWritesTheRowsAsFoods) {
    Preview(kOffFile);
    EXPECT_EQ(Commit("skip"), util::Json::parse(R"({"added": 2, "updated": 0, "skipped": 0, "failed": 0})"));
    const util::Json nutella = FoodNamed("Nutella");
    ASSERT_TRUE(nutella.is_object());
    EXPECT_EQ(nutella["kcal"], 539);
    EXPECT_EQ(nutella["id"].get<std::string>().size(), 13u);  // a time-based id, as save_food gives
    EXPECT_NE(FoodNamed("Manzana \"Golden\""), nullptr);
    EXPECT_EQ(Value("get_food_import_progress", "[]"), util::Json::parse(R"({"done": 2, "total": 2, "running": false})"));
}

TEST_F(ImportFixture, DuplicatesSkippedOrUpdated) {
    Value("save_food", R"([{"id": "77", "name_en": " NUTELLA ", "name_de": "Nuss-Nougat", "brand": "ferrero", "kcal": 1}, ""])");
    const std::string file = offHeader() +
                             offLine({{"code", "9"}, {"product_name_en", "Nutella"}, {"brands", "Ferrero"},
                                      {"energy-kcal_100g", "539"}}) +
                             offLine({{"code", "10"}, {"product_name_en", "Nutella"}, {"brands", "Other"}}) +
                             // Twice in the file: the second meets the first.
                             offLine({{"code", "11"}, {"product_name_en", "Nutella"}, {"brands", "Other"}});
    const util::Json p = Preview(file);
    EXPECT_EQ(p["duplicates"], util::Json::parse(R"([{"row": 0, "id": "77"}])"));

    EXPECT_EQ(Commit("skip"), util::Json::parse(R"({"added": 1, "updated": 0, "skipped": 2, "failed": 0})"));
    EXPECT_EQ(Value("get_foods", "[]").size(), 2u);
    const util::Json kept = Value("get_foods", "[]");
    for (const auto& f : kept) {
        if (f["id"] == "77") {
            EXPECT_EQ(f["kcal"], 1);
        }
    }

    EXPECT_EQ(Commit("update"), util::Json::parse(R"({"added": 0, "updated": 3, "skipped": 0, "failed": 0})"));
    const util::Json foods = Value("get_foods", "[]");
    ASSERT_EQ(foods.size(), 2u);
    for (const auto& f : foods) {
        if (f["id"] != "77") continue;
        EXPECT_EQ(f["kcal"], 539);
        EXPECT_EQ(f["name_en"], "Nutella");
        EXPECT_EQ(f["name_de"], "Nuss-Nougat");  // a name the file leaves empty stays
    }
    EXPECT_EQ(Commit("replace"), R"(ERROR:invalid_import_mode:{"value":"replace"})");
}

// The new foods of one import get fresh time-based ids that skip the
// catalog's ids and each other's, however many rows share a millisecond:
// here the catalog holds the clock's ids for the next two seconds (written
// without a flush each, so the import runs well within them).
TEST_F(ImportFixture, FreshIdsSkipTheCatalogsAndEachOther) {
    constexpr int64_t kSeeds = 2000;
    const int64_t now = model::ParseDecimalInt(model::NewFoodID()).value();
    std::set<std::string> ids;
    for (int64_t id = now; id < now + kSeeds; ++id) {
        std::ofstream(FoodsDir() + "/Seed_" + std::to_string(id) + ".xml")
            << "<Food><Id>" << id << "</Id><Name.EN>Seed</Name.EN></Food>";
        ids.insert(std::to_string(id));
    }
    std::string file = offHeader();
    for (int i = 0; i < 5; ++i) file += offLine({{"product_name", "New " + std::to_string(i)}});
    Preview(file);
    EXPECT_EQ(Commit("skip"), util::Json::parse(R"({"added": 5, "updated": 0, "skipped": 0, "failed": 0})"));

    const util::Json foods = Value("get_foods", "[]");
    ASSERT_EQ(foods.size(), kSeeds + 5);
    for (const auto& f : foods) {
        const std::string id = f["id"].get<std::string>();
        if (f["display_name"] == "Seed") continue;
        EXPECT_TRUE(ids.insert(id).second) << "id given twice: " << id;
        EXPECT_GE(model::ParseDecimalInt(id).value_or(0), now + kSeeds) << id;
    }
    EXPECT_EQ(ids.size(), kSeeds + 5);
}

TEST_F(ImportFixture, OwnExportComesBackAsTheSameFoods) {
    Value("save_food", R"([{"id": "5", "name_en": "=cmd", "name_it": "Mela", "brand": "A, \"B\"", "kcal": 52.5,
                            "fibers": 2.4, "vegan": true, "default_quantity": 150, "notes": "two\nlines",
                            "nation_codes": ["380", "250"]}, ""])");
    const std::string exported = bin_ / "foods.csv";
    FakeZenity(exported + "\n", 0);
    ASSERT_EQ(Value("export_foods", R"(["csv"])"), "OK:" + exported);
    const util::Json before = Value("get_foods", "[]")[0];
    Value("delete_food", R"(["5"])");

    path_ = exported;
    FakeZenity(exported + "\n", 0);
    const util::Json p = Value("preview_food_import", "[]");
    EXPECT_EQ(p["format"], "vantrel");
    EXPECT_EQ(p["problems"], util::Json::array());
    EXPECT_EQ(Commit("skip"), util::Json::parse(R"({"added": 1, "updated": 0, "skipped": 0, "failed": 0})"));
    EXPECT_EQ(Value("get_foods", "[]")[0], before);
}

TEST_F(ImportFixture, BadFilesAreRefusedAndWriteNothing) {
    const std::string own = "id,name_en,kcal\n";
    const std::pair<std::string, std::string> cases[] = {
        {"", "ERROR:import_empty"},
        {"\xEF\xBB\xBF \r\n\n", "ERROR:import_empty"},
        {own, "ERROR:import_header_only"},
        {offHeader(), "ERROR:import_header_only"},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "ERROR:import_binary"},
        {"name,calories\nApple,52\n", "ERROR:import_unknown_header"},
        {"code;product_name\n1;x\n", "ERROR:import_unknown_header"},
        {own + "1,\"never closed,5\n", R"(ERROR:import_malformed:{"detail":"line 2: unterminated quoted field"})"},
    };
    for (const auto& [text, answer] : cases) {
        EXPECT_EQ(Preview(text), answer) << text;
        EXPECT_EQ(Commit("update"), answer) << text;
    }
    // Over 100 MB: refused before it is read (a sparse file).
    path_ = bin_ / "huge.csv";
    WriteText(path_, own);
    ASSERT_EQ(::truncate(path_.c_str(), 101LL * 1024 * 1024), 0);
    FakeZenity(path_ + "\n", 0);
    EXPECT_EQ(Value("preview_food_import", "[]"), R"(ERROR:import_too_large:{"limit_mb":100})");
    EXPECT_EQ(Commit("skip"), R"(ERROR:import_too_large:{"limit_mb":100})");
    EXPECT_EQ(Value("get_foods", "[]").size(), 0u);
}

TEST_F(ImportFixture, AFileThatChangedAfterThePreview) {
    Preview("id,name_en,kcal\n,Apple,52\n");
    WriteText(path_, "id,name_en,kcal\n,\"Apple,52\n");
    EXPECT_EQ(Commit("skip"), R"(ERROR:import_malformed:{"detail":"line 2: unterminated quoted field"})");
    EXPECT_EQ(Value("get_foods", "[]").size(), 0u);
}

TEST_F(ImportFixture, DialogAnswers) {
    FakeZenity("", 1);
    EXPECT_EQ(Value("preview_food_import", "[]"), util::Json::parse(R"({"cancelled": true})"));
    FakeZenity("", 3);
    EXPECT_EQ(Value("preview_food_import", "[]"), R"(ERROR:generic:{"detail":"exit status 3"})");
    FakeZenity(bin_ / "missing.csv", 0);
    const std::string missing = Value("preview_food_import", "[]");
    EXPECT_EQ(missing.rfind("ERROR:generic:", 0), 0u) << missing;
    bridge_->SetWindow(nullptr);
    EXPECT_EQ(Value("preview_food_import", "[]"), "ERROR:no_window_available");
}

}  // namespace

// A food changed by an import is a food changed: the recipes made with it
// follow in the same call, and a later save of another ingredient computes
// from the imported values, not from the recipe's older copy.
TEST_F(ImportFixture, UpdatingAnIngredientRecomputesItsRecipes) {
    Value("save_food", R"([{"id": "1", "name_en": "Apple", "kcal": 52, "default_quantity": 100}, ""])");
    Value("save_food", R"([{"id": "2", "name_en": "Sugar", "kcal": 400, "default_quantity": 100}, ""])");
    ASSERT_EQ(Value("save_recipe", R"([{"id": "50", "name_en": "Compote", "servings": 1, "cooked_weight": 0,
                                        "ingredients": [{"food_id": "1", "grams": 100}, {"food_id": "2", "grams": 100}]},
                                       ""])"),
              "50");
    const auto kcalOf = [this](const std::string& id) {
        for (const auto& f : Value("get_foods", "[]")) {
            if (f["id"] == id) return f["kcal"].get<double>();
        }
        return -1.0;
    };
    ASSERT_DOUBLE_EQ(kcalOf("50"), 226);  // (52 + 400) / 2 per 100 g

    path_ = bin_ / "foods.csv";
    WriteText(path_, "id,name_en,kcal\n,Apple,600\n");
    EXPECT_EQ(Commit("update"), util::Json::parse(R"({"added": 0, "updated": 1, "skipped": 0, "failed": 0})"));
    EXPECT_DOUBLE_EQ(kcalOf("1"), 600);
    EXPECT_DOUBLE_EQ(kcalOf("50"), 500);  // (600 + 400) / 2
    const util::Json compote = Value("get_recipes", "[]");
    ASSERT_EQ(compote.size(), 1u);

    // The other ingredient saved again: the recipe keeps the imported apple.
    Value("save_food", R"([{"id": "2", "name_en": "Sugar", "kcal": 400, "default_quantity": 100}, "2"])");
    EXPECT_DOUBLE_EQ(kcalOf("1"), 600);
    EXPECT_DOUBLE_EQ(kcalOf("50"), 500);
}

// Rows whose values cannot be true per 100 g are problems with their line,
// in the preview and in the commit: the commit writes only the other rows.
TEST_F(ImportFixture, ImpossibleRowsAreProblemsAndAreNotWritten) {
    const std::string file =
        "id,name_en,kcal,total_fat,saturated_fat,proteins,total_carbs,sugars,fibers,salt\n"
        ",Tofu,120,7,1,12,3,1,1,0.1\n"
        ",Fat bomb,120,1000000000,1,12,3,1,1,0.1\n"
        ",Too rich,950,7,1,12,3,1,1,0.1\n"
        ",Saturated,120,7,8,12,3,1,1,0.1\n"
        ",Sweet,120,7,1,12,3,4,1,0.1\n"
        ",Heavy,120,60,1,30,20,1,1,0.1\n"
        ",Lard,902,100,39,0,0,0,0,0\n";
    const util::Json p = Preview(file);
    ASSERT_TRUE(p.is_object()) << p;
    std::vector<std::string> rows;
    for (const auto& r : p["rows"]) rows.push_back(r["name_en"]);
    EXPECT_EQ(rows, (std::vector<std::string>{"Tofu", "Lard"}));
    struct Want {
        int line;
        const char* field;
        const char* kind;
    };
    const Want want[] = {{3, "total_fat", "above_100g"},      {4, "kcal", "energy_above_max"},
                         {5, "saturated_fat", "saturated_above_fat"}, {6, "sugars", "sugars_above_carbs"},
                         {7, "", "parts_above_100g"}};
    ASSERT_EQ(p["problems"].size(), std::size(want)) << p["problems"];
    for (size_t i = 0; i < std::size(want); ++i) {
        const util::Json& n = p["problems"][i];
        EXPECT_EQ(n["line"], want[i].line) << n;
        EXPECT_EQ(n["code"], "impossible_value") << n;
        EXPECT_EQ(n["params"]["field"], want[i].field) << n;
        EXPECT_EQ(n["params"]["kind"], want[i].kind) << n;
    }
    EXPECT_EQ(p["problems"][0]["params"]["value"], 1e9);
    EXPECT_EQ(Commit("skip"), util::Json::parse(R"({"added": 2, "updated": 0, "skipped": 0, "failed": 0})"));
    std::vector<std::string> names;
    for (const auto& f : Value("get_foods", "[]")) names.push_back(f["display_name"]);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Lard", "Tofu"}));
}
