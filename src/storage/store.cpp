#include "storage/store.h"

#include "paths/apppaths.h"
#include "storage/food_files.h"
#include "util/unicode.h"

namespace storage {

namespace {

// Runs the data-folder preparation, then resolves one folder.
util::Result<std::string> preparedFolder(util::Result<std::string> (*resolve)()) {
    auto prepared = paths::PrepareDataDirectories();
    if (!prepared.ok()) return util::Result<std::string>::Fail(prepared.error());
    return resolve();
}

class xmlStore final : public Store {
public:
    util::Error Close() override { return {}; }
    util::Error DeleteFood(const std::string& id) override { return DeleteFoodFile(id); }
    util::Error DeleteMenu(const std::string& name, const std::string& spare) override {
        return DeleteMenuFile(name, spare);
    }
    util::Result<std::vector<model::FoodItem>> LoadFoods() override { return storage::LoadFoods(); }
    util::Result<MenuList> LoadMenus(const FoodCatalog& catalog) override { return storage::LoadMenus(catalog); }
    util::Error SaveFoodItem(const model::FoodItem& food, const std::string& language) override {
        return storage::SaveFoodItem(food, language);
    }
    util::Error SaveMenu(model::Menu& menu) override { return storage::SaveMenu(menu); }
    util::Result<std::string> UniqueMenuName(const std::string& name) override {
        return storage::UniqueMenuName(name);
    }
};

}  // namespace

util::Result<std::unique_ptr<Store>> Open() {
    using R = util::Result<std::unique_ptr<Store>>;
    auto prepared = paths::PrepareDataDirectories();
    if (!prepared.ok()) return R::Fail(prepared.error());
    return R(std::make_unique<xmlStore>());
}

util::Result<std::vector<model::FoodItem>> LoadFoods() {
    auto folder = preparedFolder(paths::FoodsDir);
    if (!folder.ok()) return util::Result<std::vector<model::FoodItem>>::Fail(folder.error());
    return LoadFoodsFromDir(*folder);
}

util::Error SaveFoodItem(const model::FoodItem& food, const std::string& language) {
    auto folder = preparedFolder(paths::FoodsDir);
    if (!folder.ok()) return folder.error();
    return SaveFoodItemToDir(*folder, language, food);
}

util::Error DeleteFoodFile(const std::string& id) {
    if (util::TrimSpace(id).empty()) return {};
    auto folder = paths::FoodsDir();
    if (!folder.ok()) return folder.error();
    return DeleteFoodFromDir(*folder, id);
}

util::Result<MenuList> LoadMenus(const FoodCatalog& catalog) {
    auto folder = preparedFolder(paths::MenusDir);
    if (!folder.ok()) return util::Result<MenuList>::Fail(folder.error());
    return LoadMenusFromDir(*folder, catalog);
}

util::Error SaveMenu(model::Menu& menu) {
    auto folder = preparedFolder(paths::MenusDir);
    if (!folder.ok()) return folder.error();
    return SaveMenuToDir(*folder, menu);
}

util::Error DeleteMenuFile(const std::string& name, const std::string& spare) {
    if (util::TrimSpace(name).empty()) return {};
    auto folder = paths::MenusDir();
    if (!folder.ok()) return folder.error();
    return DeleteMenuInDir(*folder, name, spare);
}

util::Result<std::string> UniqueMenuName(const std::string& name) {
    auto folder = preparedFolder(paths::MenusDir);
    if (!folder.ok()) return util::Result<std::string>::Fail(folder.error());
    return UniqueMenuNameInDir(*folder, name);
}

}  // namespace storage
