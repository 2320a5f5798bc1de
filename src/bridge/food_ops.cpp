// Food and menu operations of the bridge.
#include <set>
#include <unordered_map>

#include "bridge/bridge.h"
#include "i18n/i18n.h"
#include "model/totals.h"
#include "paths/apppaths.h"
#include "storage/menu_files.h"
#include "util/unicode.h"

namespace bridge {

namespace {

std::string lowerTrim(const std::string& s) { return util::ToLower(util::TrimSpace(s)); }

// A name for a renamed menu that no other menu uses (compared trimmed and
// without regard to case); the menu's own previous name does not count.
std::string freeRenameTarget(const std::string& name, const std::string& previous, const storage::MenuList& menus) {
    std::set<std::string> taken;
    for (const auto& m : menus) taken.insert(lowerTrim(m->Name));
    taken.erase(lowerTrim(previous));
    std::string candidate = name;
    for (int n = 1; taken.count(lowerTrim(candidate)) != 0; ++n) candidate = name + "_" + std::to_string(n);
    return candidate;
}

}  // namespace

util::Json menuTotals(const model::Menu* menu) {
    const model::NutrientValues sums = menu ? model::MenuTotals(*menu) : model::NutrientValues{};
    util::Json totals = util::Json::object();
    for (size_t i = 0; i < sums.size(); ++i) totals[std::string(model::kNutrients[i].totalsKey)] = sums[i];
    return totals;
}

util::Json Bridge::GetFoods() {
    std::lock_guard lock(mu_);
    if (!refresh().empty()) return nullptr;
    const std::string locale = uiLocale();
    util::Json list = util::Json::array();
    for (const auto& food : foods_) {
        util::Json dict = food.ToDict();
        dict["display_name"] = food.LocalizedName(locale);
        list.push_back(std::move(dict));
    }
    return list;
}

util::Json Bridge::GetMealTypes() {
    util::Json list = util::Json::array();
    for (const auto& def : model::MealDefs()) list.push_back(def.ToDict());
    return list;
}

util::Json Bridge::GetMenus() {
    std::lock_guard lock(mu_);
    if (!refresh().empty()) return nullptr;
    util::Json list = util::Json::array();
    for (const auto& menu : menus_) {
        util::Json dict = menu->ToDict();
        dict["totals"] = menuTotals(menu.get());
        list.push_back(std::move(dict));
    }
    return list;
}

util::Json Bridge::GetMenu(const std::string& name) {
    std::lock_guard lock(mu_);
    if (util::Error err = refresh(); !err.empty()) return genericError(err);
    for (const auto& menu : menus_) {
        if (menu->Name == name) return menu->ToDict();
    }
    return i18n::APIError("menu_not_found", util::Json{{"name", name}});
}

util::Json Bridge::SaveFood(const util::Json& dict, const std::string& editedId) {
    model::FoodItem food = model::FoodItemFromDict(dict);
    if (food.LocalizedName("en").empty()) return i18n::APIError("name_required");
    std::lock_guard lock(mu_);
    if (util::Error err = refresh(); !err.empty()) return genericError(err);
    std::set<std::string> ids;
    for (const auto& f : foods_) ids.insert(f.Id);
    const std::string edited = util::TrimSpace(editedId);
    if (!edited.empty()) {
        food.Id = edited;
        ids.erase(edited);
    }
    const std::string id = util::TrimSpace(food.Id);
    if (id.empty()) {
        food.Id = model::NextUniqueFoodID(model::NewFoodID(), ids);
    } else if (ids.count(id) != 0) {
        food.Id = model::NextUniqueFoodID(id, ids);
    }
    if (util::Error err = store_->SaveFoodItem(food, uiLocale()); !err.empty()) return genericError(err);
    (void)refresh();
    return food.Id;
}

util::Json Bridge::DeleteFood(const std::string& idIn) {
    const std::string id = util::TrimSpace(idIn);
    if (id.empty()) return i18n::APIError("name_required_short");
    std::lock_guard lock(mu_);
    if (util::Error err = store_->DeleteFood(id); !err.empty()) return genericError(err);
    if (util::Error err = refresh(); !err.empty()) return genericError(err);
    return "OK";
}

util::Json Bridge::SaveMenu(const util::Json& dict, const std::string& editedName, bool saveAsNew) {
    model::Menu menu = model::MenuFromDict(dict);
    if (util::TrimSpace(menu.Name).empty()) return i18n::APIError("menu_name_required");
    std::lock_guard lock(mu_);
    if (util::Error err = refresh(); !err.empty()) return genericError(err);

    std::unordered_map<std::string, const model::FoodItem*> catalog;
    for (const auto& f : foods_) catalog[f.Id] = &f;
    for (const std::string& id : menu.ReferencedFoodIDs()) {
        if (menu.FindFood(id) != nullptr) continue;
        if (auto it = catalog.find(id); it != catalog.end()) menu.UpsertFood(*it->second);
    }
    menu.PruneFoods();

    std::string previous = util::TrimSpace(editedName);
    if (previous.empty()) previous = menu.Name;
    bool rename = false;
    if (saveAsNew) {
        auto unique = store_->UniqueMenuName(menu.Name);
        if (!unique.ok()) return genericError(unique.error());
        menu.Name = *unique;
    } else if (previous != menu.Name) {
        rename = true;
        // Renaming onto another menu's name would overwrite that menu's file.
        menu.Name = freeRenameTarget(menu.Name, previous, menus_);
    }
    if (util::Error err = store_->SaveMenu(menu); !err.empty()) return genericError(err);
    if (rename) {
        // The file just written is spared: a change of letter case alone
        // would otherwise remove it with the old name.
        auto folder = paths::MenusDir();
        if (!folder.ok()) return genericError(folder.error());
        const std::string written = storage::MenuFilePath(*folder, menu.Name);
        (void)store_->DeleteMenu(previous, written);  // clean-up after the save: best effort
    }
    (void)refresh();
    return menu.Name;
}

util::Json Bridge::DeleteMenu(const std::string& nameIn) {
    const std::string name = util::TrimSpace(nameIn);
    if (name.empty()) return i18n::APIError("name_required_short");
    std::lock_guard lock(mu_);
    if (util::Error err = store_->DeleteMenu(name, ""); !err.empty()) return genericError(err);
    if (util::Error err = refresh(); !err.empty()) return genericError(err);
    return "OK";
}

util::Json Bridge::RealignMenuFoods(const std::string& nameIn) {
    std::lock_guard lock(mu_);
    if (util::Error err = refresh(); !err.empty()) return genericError(err);
    const std::string name = util::TrimSpace(nameIn);
    const model::Menu* found = findMenu(name);
    if (found == nullptr) return i18n::APIError("menu_not_found", util::Json{{"name", name}});
    model::Menu menu = *found;
    const int realigned = menu.RealignFoodsFromCatalog(foods_);
    menu.PruneFoods();
    if (util::Error err = store_->SaveMenu(menu); !err.empty()) return genericError(err);
    if (util::Error err = refresh(); !err.empty()) return genericError(err);
    for (const auto& reloaded : menus_) {
        if (reloaded->Name != name) continue;
        util::Json dict = reloaded->ToDict();
        dict["totals"] = menuTotals(reloaded.get());
        dict["realigned"] = realigned;
        return dict;
    }
    return util::Json{{"realigned", realigned}};
}

}  // namespace bridge
