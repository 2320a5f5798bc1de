#include "bridge/foods_json.h"

#include "model/food_json.h"

namespace bridge {

std::string FoodsAnswerJSON(const model::FoodList& foods, std::string_view locale) {
    std::string out;
    out.reserve(foods.size() * 700 + 2);
    out += '[';
    for (size_t i = 0; i < foods.size(); ++i) {
        const model::FoodItem& food = foods[i];
        if (i > 0) out += ',';
        const std::string display = food.LocalizedName(locale);
        model::AppendFoodJSON(out, food, &display);
    }
    out += ']';
    return out;
}

}  // namespace bridge
