#include "model/food_json.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "model/names.h"
#include "model/nutrients.h"
#include "util/json.h"
#include "util/numfmt.h"

namespace model {

namespace {

using Write = std::function<void(std::string& out, const FoodItem& food, std::string_view display)>;

struct Field {
    std::string key;  // already quoted, with its ':'
    Write write;
    bool display;  // the display name, which only get_foods adds
};

void appendBool(std::string& out, bool v) { out += v ? "true" : "false"; }

// The dictionary's fields in key order.
const std::vector<Field>& fields() {
    static const std::vector<Field> list = [] {
        std::vector<std::pair<std::string, Write>> named;
        named.emplace_back("id", [](std::string& out, const FoodItem& f, std::string_view) {
            util::AppendQuotedJSON(out, f.Id);
        });
        for (const FoodName& n : kFoodNames) {
            named.emplace_back(std::string(n.key), [member = n.member](std::string& out, const FoodItem& f,
                                                                       std::string_view) {
                util::AppendQuotedJSON(out, f.*member);
            });
        }
        named.emplace_back("brand", [](std::string& out, const FoodItem& f, std::string_view) {
            util::AppendQuotedJSON(out, NormalizeBrand(f.Brand));
        });
        for (const Nutrient& n : kNutrients) {
            named.emplace_back(std::string(n.key), [member = n.member](std::string& out, const FoodItem& f,
                                                                       std::string_view) {
                out += util::FormatJSONNumber(f.*member);
            });
        }
        named.emplace_back("validated", [](std::string& out, const FoodItem& f, std::string_view) {
            appendBool(out, f.Validated);
        });
        named.emplace_back("vegan", [](std::string& out, const FoodItem& f, std::string_view) {
            appendBool(out, f.Vegan);
        });
        named.emplace_back("vegetarian", [](std::string& out, const FoodItem& f, std::string_view) {
            appendBool(out, f.Vegetarian);
        });
        named.emplace_back("vegetarian_fish", [](std::string& out, const FoodItem& f, std::string_view) {
            appendBool(out, f.VegetarianFish);
        });
        named.emplace_back("default_quantity", [](std::string& out, const FoodItem& f, std::string_view) {
            out += std::to_string(f.DefaultQuantity);
        });
        named.emplace_back("notes", [](std::string& out, const FoodItem& f, std::string_view) {
            util::AppendQuotedJSON(out, f.Notes);
        });
        named.emplace_back("nation_codes", [](std::string& out, const FoodItem& f, std::string_view) {
            if (f.NationCodes.empty()) {
                out += "null";
                return;
            }
            out += '[';
            for (size_t i = 0; i < f.NationCodes.size(); ++i) {
                if (i > 0) out += ',';
                util::AppendQuotedJSON(out, f.NationCodes[i]);
            }
            out += ']';
        });
        named.emplace_back("display_name", [](std::string& out, const FoodItem&, std::string_view display) {
            util::AppendQuotedJSON(out, display);
        });
        std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Field> out;
        for (auto& [key, write] : named) {
            out.push_back({util::QuoteJSON(key) + ":", std::move(write), key == "display_name"});
        }
        return out;
    }();
    return list;
}

}  // namespace

void AppendFoodJSON(std::string& out, const FoodItem& food, const std::string* display) {
    const std::vector<Field>& list = fields();
    out += '{';
    bool first = true;
    for (const Field& field : list) {
        if (field.display && display == nullptr) continue;
        if (!first) out += ',';
        first = false;
        out += field.key;
        field.write(out, food, display != nullptr ? std::string_view(*display) : std::string_view());
    }
    out += '}';
}

}  // namespace model
