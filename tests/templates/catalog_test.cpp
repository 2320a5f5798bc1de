// The generated starter catalog, read back through the store: every file
// loads, ids are unique, names complete, menus self-contained and sized for
// one day, and each file is exactly what the store writes for its content.
#include <gtest/gtest.h>

#include <set>

#include "generated_catalog.h"
#include "storage/filename.h"
#include "storage/food_format.h"
#include "storage/menu_format.h"
#include "util/files.h"
#include "util/paths.h"

namespace templategen {
namespace {

class GeneratedCatalogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Generated().error, "") << "the generated catalog could not be read"; }
    const GeneratedCatalog& c = Generated();
};

size_t itemCount(const model::Menu& m) {
    size_t n = 0;
    for (const auto& [code, items] : m.Meals) n += items.size();
    return n;
}

size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST_F(GeneratedCatalogTest, EveryFileLoads) {
    EXPECT_GE(c.foods.size(), 300u);
    EXPECT_EQ(c.foods.size(), c.foodFiles.size()) << "some food files did not load";
    EXPECT_EQ(c.menus.size(), 6u);
    EXPECT_EQ(c.menus.size(), c.menuFiles.size()) << "some menu files did not load";
}

TEST_F(GeneratedCatalogTest, FoodIdsAreUniqueThirteenDigitNumbers) {
    std::set<std::string> ids;
    for (const model::FoodItem& f : c.foods) {
        EXPECT_TRUE(ids.insert(f.Id).second) << "id used twice: " << f.Id;
        EXPECT_EQ(f.Id.size(), 13u) << f.NameEN;
        EXPECT_EQ(f.Id.find_first_not_of("0123456789"), std::string::npos) << f.NameEN;
    }
}

TEST_F(GeneratedCatalogTest, EveryFoodIsNamedInAllElevenLanguages) {
    for (const model::FoodItem& f : c.foods) {
        for (std::string_view tag : model::kNameLanguages) {
            EXPECT_FALSE(f.NameByLangCode(tag).empty()) << f.Id << " has no " << tag << " name";
        }
        EXPECT_EQ(f.Brand, "") << f.NameEN;
        EXPECT_FALSE(f.Validated) << f.NameEN << " is marked validated, but no table was checked";
    }
}

TEST_F(GeneratedCatalogTest, FilesAreExactlyWhatTheStoreWrites) {
    std::set<std::string> expected;
    for (const model::FoodItem& f : c.foods) {
        const std::string name = storage::FoodFileBaseName(f.LocalizedName("en"), f.Id);
        expected.insert(name);
        auto bytes = util::ReadFile(util::JoinPath(c.foodsDir, name));
        ASSERT_TRUE(bytes.ok()) << bytes.error();
        EXPECT_EQ(*bytes, storage::FoodFileContent(f, nations::BuiltinCatalog())) << name;
    }
    EXPECT_EQ(expected, std::set<std::string>(c.foodFiles.begin(), c.foodFiles.end()));

    for (const auto& menu : c.menus) {
        auto bytes = util::ReadFile(storage::MenuFilePath(c.menusDir, menu->Name));
        ASSERT_TRUE(bytes.ok()) << bytes.error();
        EXPECT_EQ(*bytes, storage::MenuFileContent(*menu, nations::BuiltinCatalog())) << menu->Name;
    }
}

TEST_F(GeneratedCatalogTest, EveryMenuItemHasItsOwnCopyOfItsFood) {
    ASSERT_EQ(c.menusOwnCopies.size(), c.menus.size());
    std::map<std::string, const model::FoodItem*> catalog;
    for (const model::FoodItem& f : c.foods) catalog[f.Id] = &f;
    for (size_t i = 0; i < c.menus.size(); ++i) {
        const model::Menu& alone = *c.menusOwnCopies[i];
        const model::Menu& full = *c.menus[i];
        ASSERT_EQ(alone.Name, full.Name);
        // Read without a catalog, an item without an embedded copy would be dropped.
        EXPECT_EQ(itemCount(alone), itemCount(full)) << alone.Name;
        auto text = util::ReadFile(storage::MenuFilePath(c.menusDir, alone.Name));
        ASSERT_TRUE(text.ok()) << text.error();
        EXPECT_EQ(occurrences(*text, "<Item>"), itemCount(alone)) << alone.Name;
        for (const auto& [code, items] : alone.Meals) {
            for (const model::MealItem& item : items) {
                const model::FoodItem* copy = alone.FindFood(item.FoodId);
                ASSERT_NE(copy, nullptr) << alone.Name << ": " << item.FoodId;
                ASSERT_TRUE(catalog.count(item.FoodId)) << alone.Name << ": " << item.FoodId << " not in the catalog";
                EXPECT_EQ(*copy, *catalog[item.FoodId]) << alone.Name << ": copy of " << copy->NameEN << " differs";
            }
        }
    }
}

TEST_F(GeneratedCatalogTest, MenusPlanOneDayOf1600To2800Kcal) {
    std::set<std::string> names;
    for (const auto& menu : c.menusOwnCopies) {
        EXPECT_TRUE(names.insert(menu->Name).second) << menu->Name;
        EXPECT_EQ(static_cast<int>(menu->MenuDate.year()), 2026) << menu->Name;
        double kcal = 0;
        for (std::string_view code : model::kMealTypes) {
            const auto& items = menu->Meals.at(std::string(code));
            EXPECT_FALSE(items.empty()) << menu->Name << " has no " << code;
            for (const model::MealItem& item : items) {
                EXPECT_GT(item.Quantity, 0) << menu->Name;
                EXPECT_LE(item.Quantity, 500) << menu->Name << ": " << item.FoodId;
                kcal += menu->FindFood(item.FoodId)->Kcal * static_cast<double>(item.Quantity) / 100.0;
            }
        }
        EXPECT_GE(kcal, 1600) << menu->Name;
        EXPECT_LE(kcal, 2800) << menu->Name;
    }
}

}  // namespace
}  // namespace templategen
