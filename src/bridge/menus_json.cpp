#include "bridge/menus_json.h"

#include <algorithm>
#include <numeric>

#include "model/food_json.h"
#include "model/nutrients.h"
#include "model/totals.h"
#include "util/json.h"
#include "util/numfmt.h"

namespace bridge {

namespace {

// The nutrients in the byte order of their totals keys, the order a JSON
// object of the totals is written in.
const std::vector<size_t>& totalsOrder() {
    static const std::vector<size_t> order = [] {
        std::vector<size_t> at(model::kNutrients.size());
        std::iota(at.begin(), at.end(), size_t{0});
        std::sort(at.begin(), at.end(),
                  [](size_t a, size_t b) { return model::kNutrients[a].totalsKey < model::kNutrients[b].totalsKey; });
        return at;
    }();
    return order;
}

void appendTotals(std::string& out, const model::Menu& menu) {
    const model::NutrientValues sums = model::MenuTotals(menu);
    out += '{';
    bool first = true;
    for (size_t i : totalsOrder()) {
        if (!first) out += ',';
        first = false;
        util::AppendQuotedJSON(out, model::kNutrients[i].totalsKey);
        out += ':';
        out += util::FormatJSONNumber(sums[i]);
    }
    out += '}';
}

void appendMeals(std::string& out, const model::Menu& menu) {
    out += '{';
    bool firstMeal = true;
    for (const auto& [code, items] : menu.Meals) {  // a std::map: codes in byte order
        if (!firstMeal) out += ',';
        firstMeal = false;
        util::AppendQuotedJSON(out, code);
        out += ":[";
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0) out += ',';
            out += "{\"food_id\":";
            util::AppendQuotedJSON(out, items[i].FoodId);
            out += ",\"quantity\":";
            out += std::to_string(items[i].Quantity);
            out += '}';
        }
        out += ']';
    }
    out += '}';
}

}  // namespace

std::string MenusAnswerJSON(const std::vector<std::shared_ptr<const model::Menu>>& menus) {
    std::string out = "[";
    for (size_t m = 0; m < menus.size(); ++m) {
        const model::Menu& menu = *menus[m];
        if (m > 0) out += ',';
        out += "{\"date\":";
        util::AppendQuotedJSON(out, model::FormatDateISO(menu.MenuDate));
        out += ",\"foods\":[";
        for (size_t f = 0; f < menu.Foods.size(); ++f) {
            if (f > 0) out += ',';
            model::AppendFoodJSON(out, menu.Foods[f], nullptr);
        }
        out += "],\"meals\":";
        appendMeals(out, menu);
        out += ",\"name\":";
        util::AppendQuotedJSON(out, menu.Name);
        out += ",\"totals\":";
        appendTotals(out, menu);
        out += '}';
    }
    out += ']';
    return out;
}

}  // namespace bridge
