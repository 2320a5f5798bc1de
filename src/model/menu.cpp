#include "model/menu.h"

#include <set>
#include <unordered_map>
#include <unordered_set>

#include "model/coerce.h"
#include "util/unicode.h"

namespace model {

int MealSortIndex(std::string_view code) {
    for (size_t i = 0; i < kMealTypes.size(); ++i) {
        if (kMealTypes[i] == code) return static_cast<int>(i);
    }
    return -1;
}

const std::map<MealType, std::string, std::less<>>& MealTypeLabels() {
    static const std::map<MealType, std::string, std::less<>> labels = {
        {"mtBreakfast", "Breakfast"}, {"mtMorningSnack", "Morning Snack"},     {"mtLunch", "Lunch"},
        {"mtAfternoonSnack", "Afternoon Snack"}, {"mtDinner", "Dinner"}, {"mtEveningSnack", "Evening Snack"},
    };
    return labels;
}

util::Json MealDef::ToDict() const { return util::Json{{"code", Code}, {"sort_index", SortIndex}}; }

std::vector<MealDef> MealDefs() {
    std::vector<MealDef> defs;
    for (size_t i = 0; i < kMealTypes.size(); ++i) defs.push_back({std::string(kMealTypes[i]), static_cast<int>(i)});
    return defs;
}

Menu NewMenu() {
    Menu m;
    m.MenuDate = Today();
    for (std::string_view code : kMealTypes) m.Meals.emplace(std::string(code), std::vector<MealItem>{});
    return m;
}

std::vector<std::string> Menu::ReferencedFoodIDs() const {
    std::vector<std::string> ids;
    std::unordered_set<std::string> seen;
    for (std::string_view code : kMealTypes) {
        const auto it = Meals.find(code);
        if (it == Meals.end()) continue;
        for (const MealItem& item : it->second) {
            std::string id = util::TrimSpace(item.FoodId);
            if (!id.empty() && seen.insert(id).second) ids.push_back(std::move(id));
        }
    }
    return ids;
}

const FoodItem* Menu::FindFood(std::string_view id) const {
    const std::string key = util::TrimSpace(id);
    if (key.empty()) return nullptr;
    for (const FoodItem& f : Foods) {
        if (f.Id == key) return &f;
    }
    return nullptr;
}

void Menu::UpsertFood(FoodItem food) {
    food.Id = util::TrimSpace(food.Id);
    if (food.Id.empty()) return;
    for (FoodItem& f : Foods) {
        if (f.Id == food.Id) {
            f = std::move(food);
            return;
        }
    }
    Foods.push_back(std::move(food));
}

void Menu::PruneFoods() {
    const std::vector<std::string> ids = ReferencedFoodIDs();
    std::unordered_set<std::string> wanted(ids.begin(), ids.end());
    std::vector<FoodItem> kept;
    for (FoodItem& f : Foods) {
        // erase() both tests membership and marks the id as taken.
        if (wanted.erase(f.Id) != 0) kept.push_back(std::move(f));
    }
    Foods = std::move(kept);
}

namespace {

// RealignFoodsFromCatalog over any list of foods.
template <typename Foods>
int realign(Menu& menu, const Foods& catalog) {
    menu.PruneFoods();
    std::unordered_map<std::string, const FoodItem*> index;
    for (const FoodItem& f : catalog) {
        std::string id = util::TrimSpace(f.Id);
        if (!id.empty()) index[std::move(id)] = &f;
    }
    int refreshed = 0;
    for (FoodItem& copy : menu.Foods) {
        const auto it = index.find(copy.Id);
        if (it == index.end()) continue;
        copy = *it->second;
        ++refreshed;
    }
    return refreshed;
}

}  // namespace

int Menu::RealignFoodsFromCatalog(const std::vector<FoodItem>& catalog) { return realign(*this, catalog); }

int Menu::RealignFoodsFromCatalog(const FoodList& catalog) { return realign(*this, catalog); }

util::Json Menu::ToDict() {
    PruneFoods();
    return ToDictPruned();
}

util::Json Menu::ToDictPruned() const {
    util::Json meals = util::Json::object();
    for (const auto& [code, items] : Meals) {
        util::Json list = util::Json::array();
        for (const MealItem& item : items) list.push_back({{"food_id", item.FoodId}, {"quantity", item.Quantity}});
        meals[code] = std::move(list);
    }
    util::Json foods = util::Json::array();
    for (const FoodItem& f : Foods) foods.push_back(f.ToDict());
    return util::Json{{"name", Name}, {"date", FormatDateISO(MenuDate)}, {"meals", std::move(meals)},
                      {"foods", std::move(foods)}};
}

Menu MenuFromDict(const util::Json& dict, const nations::Catalog& nations) {
    Menu m = NewMenu();
    m.Name = strVal(entry(dict, "name"));
    m.MenuDate = parseMenuDate(strVal(entry(dict, "date")));
    const util::Json& meals = entry(dict, "meals");
    if (meals.is_object()) {
        for (std::string_view code : kMealTypes) {
            const util::Json& list = entry(meals, code);
            if (!list.is_array()) continue;
            std::vector<MealItem>& target = m.Meals.find(code)->second;
            for (const util::Json& el : list) {
                if (!el.is_object()) continue;
                target.push_back({strVal(entry(el, "food_id")), intVal(entry(el, "quantity"), 100)});
            }
        }
    }
    const util::Json& foods = entry(dict, "foods");
    if (foods.is_array()) {
        for (const util::Json& el : foods) {
            if (el.is_object()) m.UpsertFood(FoodItemFromDict(el, nations));
        }
    }
    m.PruneFoods();
    return m;
}

}  // namespace model
