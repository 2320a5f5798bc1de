#pragma once
// The storage interface the bridge holds, and its one implementation that
// keeps one XML file per food and per menu in the data folder's Foods and
// Menus folders. The files on disk are the only truth: every call lists,
// reads or writes the folder afresh (unchanged files are not parsed again,
// see file_cache.h), so files changed by hand are seen at the next call.
#include <memory>
#include <string>
#include <vector>

#include "model/food.h"
#include "model/menu.h"
#include "storage/menu_files.h"
#include "util/result.h"

namespace storage {

class Store {
public:
    virtual ~Store() = default;
    // Does nothing and always succeeds.
    virtual util::Error Close() = 0;
    virtual util::Error DeleteFood(const std::string& id) = 0;
    // `spare`: a file path no step of the deletion removes (empty: none).
    virtual util::Error DeleteMenu(const std::string& name, const std::string& spare) = 0;
    virtual util::Result<std::vector<model::FoodItem>> LoadFoods() = 0;
    virtual util::Result<MenuList> LoadMenus(const FoodCatalog& catalog) = 0;
    virtual util::Error SaveFoodItem(const model::FoodItem& food, const std::string& language) = 0;
    // Prunes the menu's food copies before writing.
    virtual util::Error SaveMenu(model::Menu& menu) = 0;
    virtual util::Result<std::string> UniqueMenuName(const std::string& name) = 0;
};

// Prepares the data folders and returns the XML store.
util::Result<std::unique_ptr<Store>> Open();

// The free functions behind the store; each resolves its folder at every
// call (loads, saves and name lookups prepare the data folders first).
util::Result<std::vector<model::FoodItem>> LoadFoods();
util::Error SaveFoodItem(const model::FoodItem& food, const std::string& language);
util::Error DeleteFoodFile(const std::string& id);
util::Result<MenuList> LoadMenus(const FoodCatalog& catalog);
util::Error SaveMenu(model::Menu& menu);
util::Error DeleteMenuFile(const std::string& name, const std::string& spare);
util::Result<std::string> UniqueMenuName(const std::string& name);

}  // namespace storage
