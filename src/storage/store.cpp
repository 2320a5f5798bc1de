#include "storage/store.h"

#include "storage/food_files.h"

namespace storage {

namespace {

class xmlStore final : public Store {
public:
    xmlStore(std::string foodsDir, std::string menusDir, std::shared_ptr<const nations::Catalog> nations,
             PrepareFolders prepare)
        : foodsDir_(std::move(foodsDir)),
          menusDir_(std::move(menusDir)),
          nations_(std::move(nations)),
          prepare_(std::move(prepare)) {}

    util::Error Close() override { return {}; }
    util::Error DeleteFood(const std::string& id) override { return DeleteFoodFromDir(foodsDir_, id, *nations_); }
    util::Error DeleteMenu(const std::string& name) override { return DeleteMenuInDir(menusDir_, name, "", *nations_); }
    util::Result<std::vector<model::FoodItem>> LoadFoods() override {
        if (util::Error err = prepared(); !err.empty()) return util::Result<std::vector<model::FoodItem>>::Fail(err);
        return LoadFoodsFromDir(foodsDir_, *nations_);
    }
    util::Result<MenuList> LoadMenus(const FoodCatalog& catalog) override {
        if (util::Error err = prepared(); !err.empty()) return util::Result<MenuList>::Fail(err);
        return LoadMenusFromDir(menusDir_, catalog, *nations_);
    }
    util::Error SaveFoodItem(const model::FoodItem& food, const std::string& language) override {
        if (util::Error err = prepared(); !err.empty()) return err;
        return SaveFoodItemToDir(foodsDir_, language, food, *nations_);
    }
    util::Error SaveMenu(model::Menu& menu) override {
        if (util::Error err = prepared(); !err.empty()) return err;
        return SaveMenuToDir(menusDir_, menu, *nations_);
    }
    util::Error RenameMenu(model::Menu& menu, const std::string& previous) override {
        if (util::Error err = prepared(); !err.empty()) return err;
        return RenameMenuInDir(menusDir_, menu, previous, *nations_);
    }
    util::Result<std::string> UniqueMenuName(const std::string& name) override {
        if (util::Error err = prepared(); !err.empty()) return util::Result<std::string>::Fail(err);
        return UniqueMenuNameInDir(menusDir_, name, *nations_);
    }

private:
    util::Error prepared() const { return prepare_ ? prepare_() : util::Error(); }

    const std::string foodsDir_;
    const std::string menusDir_;
    const std::shared_ptr<const nations::Catalog> nations_;
    const PrepareFolders prepare_;
};

}  // namespace

util::Result<std::unique_ptr<Store>> Open(std::string foodsDir, std::string menusDir,
                                          std::shared_ptr<const nations::Catalog> nations, PrepareFolders prepare) {
    using R = util::Result<std::unique_ptr<Store>>;
    if (!nations) return R::Fail("no nations catalog");
    if (prepare) {
        if (util::Error err = prepare(); !err.empty()) return R::Fail(err);
    }
    return R(std::make_unique<xmlStore>(std::move(foodsDir), std::move(menusDir), std::move(nations),
                                        std::move(prepare)));
}

}  // namespace storage
