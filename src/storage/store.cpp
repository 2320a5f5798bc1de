#include "storage/store.h"

#include "storage/food_files.h"
#include "util/files.h"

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

    util::Status Close() override { return {}; }
    util::Status DeleteFood(const std::string& id) override { return DeleteFoodFromDir(foodsDir_, id, *nations_, Look::AsLastLoaded); }
    util::Status DeleteMenu(const std::string& name) override { return DeleteMenuInDir(menusDir_, name, "", *nations_); }
    util::Result<std::vector<model::FoodItem>> LoadFoods() override {
        if (util::Status err = prepared(); !err.ok()) return err;
        return LoadFoodsFromDir(foodsDir_, *nations_);
    }
    util::Result<MenuList> LoadMenus(const FoodCatalog& catalog) override {
        if (util::Status err = prepared(); !err.ok()) return err;
        return LoadMenusFromDir(menusDir_, catalog, *nations_);
    }
    util::Result<Loaded> Load() override {
        if (util::Status err = prepared(); !err.ok()) return err;
        auto foods = LoadFoodsShared(foodsDir_, *nations_);
        if (!foods.ok()) return foods.status();
        auto menus = LoadMenusShared(menusDir_, *foods, *nations_);
        if (!menus.ok()) return menus.status();
        return Loaded{std::move(*foods), std::move(*menus)};
    }
    util::Status SaveFoodItem(const model::FoodItem& food, const std::string& language) override {
        if (util::Status err = prepared(); !err.ok()) return err;
        return SaveFoodItemToDir(foodsDir_, language, food, *nations_, Look::AsLastLoaded);
    }
    void SaveFoodItems(const std::vector<model::FoodItem>& foods, const std::string& language,
                       const std::function<void(size_t, const util::Status&)>& saved) override {
        if (util::Status err = prepared(); !err.ok()) {
            for (size_t i = 0; i < foods.size(); ++i) saved(i, err);
            return;
        }
        SaveFoodItemsToDir(foodsDir_, language, foods, *nations_, saved, Look::AsLastLoaded);
    }
    util::Status SaveMenu(model::Menu& menu) override {
        if (util::Status err = prepared(); !err.ok()) return err;
        return SaveMenuToDir(menusDir_, menu, *nations_);
    }
    util::Status RenameMenu(model::Menu& menu, const std::string& previous) override {
        if (util::Status err = prepared(); !err.ok()) return err;
        return RenameMenuInDir(menusDir_, menu, previous, *nations_);
    }
    util::Result<std::string> UniqueMenuName(const std::string& name) override {
        if (util::Status err = prepared(); !err.ok()) return err;
        return UniqueMenuNameInDir(menusDir_, name, *nations_);
    }

private:
    util::Status prepared() const { return prepare_ ? prepare_() : util::Status(); }

    const std::string foodsDir_;
    const std::string menusDir_;
    const std::shared_ptr<const nations::Catalog> nations_;
    const PrepareFolders prepare_;
};

}  // namespace

util::Result<std::unique_ptr<Store>> Open(std::string foodsDir, std::string menusDir,
                                          std::shared_ptr<const nations::Catalog> nations, PrepareFolders prepare) {
    using R = util::Result<std::unique_ptr<Store>>;
    if (!nations) return util::Status::InvalidArgument("no nations catalog");
    if (prepare) {
        if (util::Status err = prepare(); !err.ok()) return err;
    }
    // Saves cut short by a crash leave their temporary files behind; the
    // next start clears them.
    util::RemoveDeadWritersTempFiles(foodsDir);
    util::RemoveDeadWritersTempFiles(menusDir);
    return R(std::make_unique<xmlStore>(std::move(foodsDir), std::move(menusDir), std::move(nations),
                                        std::move(prepare)));
}

}  // namespace storage
