// Food and menu operations of the bridge.
#include <set>
#include <unordered_map>

#include "bridge/bridge.h"
#include "bridge/foods_json.h"
#include "bridge/menus_json.h"
#include "i18n/i18n.h"
#include "model/totals.h"
#include "util/unicode.h"

namespace bridge {

util::Json menuTotals(const model::Menu* menu) {
    const model::NutrientValues sums = menu ? model::MenuTotals(*menu) : model::NutrientValues{};
    util::Json totals = util::Json::object();
    for (size_t i = 0; i < sums.size(); ++i) totals[std::string(model::kNutrients[i].totalsKey)] = sums[i];
    return totals;
}

util::Json Bridge::GetFoods() {
    std::lock_guard lock(mu_);
    if (!refresh().ok()) return nullptr;
    const std::string locale = uiLocale();
    util::Json list = util::Json::array();
    for (const auto& food : foods_) {
        util::Json dict = food.ToDict();
        dict["display_name"] = food.LocalizedName(locale);
        list.push_back(std::move(dict));
    }
    return list;
}

std::shared_ptr<const std::string> Bridge::GetFoodsJSON() {
    std::lock_guard lock(mu_);
    if (!refresh().ok()) return std::make_shared<const std::string>("null");
    std::string locale = uiLocale();
    if (!foodsAnswer_.json || foodsAnswer_.foods != foods_.records() || foodsAnswer_.locale != locale) {
        auto json = std::make_shared<const std::string>(FoodsAnswerJSON(foods_, locale));
        foodsAnswer_ = FoodsAnswer{foods_.records(), std::move(locale), std::move(json)};
    }
    return foodsAnswer_.json;
}

util::Json Bridge::GetMealTypes() {
    util::Json list = util::Json::array();
    for (const auto& def : model::MealDefs()) list.push_back(def.ToDict());
    return list;
}

util::Json Bridge::GetMenus() {
    std::lock_guard lock(mu_);
    if (!refresh().ok()) return nullptr;
    util::Json list = util::Json::array();
    for (const auto& menu : menus_) {
        util::Json dict = menu->ToDictPruned();
        dict["totals"] = menuTotals(menu.get());
        list.push_back(std::move(dict));
    }
    return list;
}

std::string Bridge::GetMenusJSON() {
    std::lock_guard lock(mu_);
    if (!refresh().ok()) return "null";
    return MenusAnswerJSON(menus_);
}

util::Json Bridge::GetMenu(const std::string& name) {
    std::lock_guard lock(mu_);
    if (util::Status err = refresh(); !err.ok()) return genericError(err);
    for (const auto& menu : menus_) {
        if (menu->Name == name) return menu->ToDictPruned();
    }
    return i18n::APIError("menu_not_found", util::Json{{"name", name}});
}

util::Json Bridge::SaveFood(const util::Json& dict, const std::string& editedId) {
    model::FoodItem food = model::FoodItemFromDict(dict, *nations_);
    if (food.LocalizedName("en").empty()) return i18n::APIError("name_required");
    std::lock_guard lock(mu_);
    if (util::Status err = refresh(); !err.ok()) return genericError(err);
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
    if (util::Status err = store_->SaveFoodItem(food, uiLocale()); !err.ok()) return genericError(err);
    // Recipes made with this food (and recipes made with those) follow it
    // in the same call.
    if (util::Status err = refresh(); err.ok() && refreshRecipes().ok()) {
        if (util::Status rec = recomputeRecipesUsing(food.Id); !rec.ok()) return genericError(rec);
    }
    (void)refresh();
    return food.Id;
}

util::Json Bridge::DeleteFood(const std::string& idIn) {
    const std::string id = util::TrimSpace(idIn);
    if (id.empty()) return i18n::APIError("name_required_short");
    std::lock_guard lock(mu_);
    // A recipe's food is written from its recipe file; deleting only the
    // food would bring it back with the next recompute, so the recipe goes
    // first. A recipe that cannot be removed leaves both in place.
    if (recipeStore_) {
        if (util::Status err = refreshRecipes(); !err.ok()) return genericError(err);
        for (const auto& r : recipes_) {
            if (r.Id != id) continue;
            if (util::Status err = recipeStore_->DeleteRecipe(id); !err.ok()) return genericError(err);
            break;
        }
    }
    if (util::Status err = store_->DeleteFood(id); !err.ok()) return genericError(err);
    if (util::Status err = refresh(); !err.ok()) return genericError(err);
    if (recipeStore_) (void)refreshRecipes();
    return "OK";
}

util::Json Bridge::SaveMenu(const util::Json& dict, const std::string& editedName, bool saveAsNew) {
    model::Menu menu = model::MenuFromDict(dict, *nations_);
    if (util::TrimSpace(menu.Name).empty()) return i18n::APIError("menu_name_required");
    std::lock_guard lock(mu_);
    if (util::Status err = refresh(); !err.ok()) return genericError(err);

    std::unordered_map<std::string, const model::FoodItem*> catalog;
    for (const auto& f : foods_) catalog[f.Id] = &f;
    for (const std::string& id : menu.ReferencedFoodIDs()) {
        if (menu.FindFood(id) != nullptr) continue;
        if (auto it = catalog.find(id); it != catalog.end()) menu.UpsertFood(*it->second);
    }

    std::string previous = util::TrimSpace(editedName);
    if (previous.empty()) previous = menu.Name;
    if (saveAsNew) {
        auto unique = store_->UniqueMenuName(menu.Name);
        if (!unique.ok()) return genericError(unique.status());
        menu.Name = *unique;
        if (util::Status err = store_->SaveMenu(menu); !err.ok()) return genericError(err);
    } else if (previous != menu.Name) {
        if (util::Status err = store_->RenameMenu(menu, previous); !err.ok()) return genericError(err);
    } else if (util::Status err = store_->SaveMenu(menu); !err.ok()) {
        return genericError(err);
    }
    (void)refresh();
    return menu.Name;
}

util::Json Bridge::DeleteMenu(const std::string& nameIn) {
    const std::string name = util::TrimSpace(nameIn);
    if (name.empty()) return i18n::APIError("name_required_short");
    std::lock_guard lock(mu_);
    if (util::Status err = store_->DeleteMenu(name); !err.ok()) return genericError(err);
    if (util::Status err = refresh(); !err.ok()) return genericError(err);
    return "OK";
}

util::Json Bridge::RealignMenuFoods(const std::string& nameIn) {
    std::lock_guard lock(mu_);
    if (util::Status err = refresh(); !err.ok()) return genericError(err);
    const std::string name = util::TrimSpace(nameIn);
    const model::Menu* found = findMenu(name);
    if (found == nullptr) return i18n::APIError("menu_not_found", util::Json{{"name", name}});
    model::Menu menu = *found;
    const int realigned = menu.RealignFoodsFromCatalog(foods_);
    if (util::Status err = store_->SaveMenu(menu); !err.ok()) return genericError(err);
    if (util::Status err = refresh(); !err.ok()) return genericError(err);
    for (const auto& reloaded : menus_) {
        if (reloaded->Name != name) continue;
        util::Json dict = reloaded->ToDictPruned();
        dict["totals"] = menuTotals(reloaded.get());
        dict["realigned"] = realigned;
        return dict;
    }
    return util::Json{{"realigned", realigned}};
}

}  // namespace bridge
