// Food and menu operations of the bridge.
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
    for (const auto& food : foods()) {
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
    if (!foodsAnswer_.json || foodsAnswer_.foods != foods().records() || foodsAnswer_.locale != locale) {
        auto json = std::make_shared<const std::string>(FoodsAnswerJSON(foods(), locale));
        foodsAnswer_ = FoodsAnswer{foods().records(), std::move(locale), std::move(json)};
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
    for (const auto& menu : menus()) {
        util::Json dict = menu->ToDictPruned();
        dict["totals"] = menuTotals(menu.get());
        list.push_back(std::move(dict));
    }
    return list;
}

std::string Bridge::GetMenusJSON() {
    std::lock_guard lock(mu_);
    if (!refresh().ok()) return "null";
    return MenusAnswerJSON(menus());
}

util::Json Bridge::GetMenu(const std::string& name) {
    std::lock_guard lock(mu_);
    if (util::Status err = refresh(); !err.ok()) return genericError(err);
    for (const auto& menu : menus()) {
        if (menu->Name == name) return menu->ToDictPruned();
    }
    return i18n::APIError("menu_not_found", util::Json{{"name", name}});
}

util::Json Bridge::SaveFood(const util::Json& dict, const std::string& editedId) {
    model::FoodItem food = model::FoodItemFromDict(dict, *nations_);
    std::lock_guard lock(mu_);
    return answerOf(catalog_->SaveFood(std::move(food), editedId, uiLocale()),
                    [](const std::string& id) { return util::Json(id); });
}

util::Json Bridge::DeleteFood(const std::string& id) {
    std::lock_guard lock(mu_);
    return answerOf(catalog_->DeleteFood(id, uiLocale()), [](catalog::Done) { return util::Json("OK"); });
}

util::Json Bridge::SaveMenu(const util::Json& dict, const std::string& editedName, bool saveAsNew) {
    model::Menu menu = model::MenuFromDict(dict, *nations_);
    std::lock_guard lock(mu_);
    return answerOf(catalog_->SaveMenu(std::move(menu), editedName, saveAsNew),
                    [](const std::string& name) { return util::Json(name); });
}

util::Json Bridge::DeleteMenu(const std::string& name) {
    std::lock_guard lock(mu_);
    return answerOf(catalog_->DeleteMenu(name), [](catalog::Done) { return util::Json("OK"); });
}

util::Json Bridge::RealignMenuFoods(const std::string& nameIn) {
    std::lock_guard lock(mu_);
    const std::string name = util::TrimSpace(nameIn);
    return answerOf(catalog_->RealignMenu(name), [&](int realigned) {
        const model::Menu* menu = findMenu(name);
        if (menu == nullptr) return util::Json{{"realigned", realigned}};
        util::Json dict = menu->ToDictPruned();
        dict["totals"] = menuTotals(menu);
        dict["realigned"] = realigned;
        return dict;
    });
}

}  // namespace bridge
