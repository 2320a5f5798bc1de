#include "model/food.h"

#include <algorithm>
#include <limits>

#include "model/coerce.h"
#include "model/food_json.h"
#include "model/names.h"
#include "model/nutrients.h"
#include "nations/catalog.h"
#include "util/unicode.h"

namespace model {

namespace {

constexpr std::array<std::string_view, 9> kBrandPlaceholders = {
    "", "na", "nd", "n/a", "n.d.", "none", "generic", "generico", "generico."};

}  // namespace

const std::string* FoodItem::NameField(std::string_view tag) const {
    return const_cast<FoodItem*>(this)->NameField(tag);
}

std::string* FoodItem::NameField(std::string_view tag) {
    for (const FoodName& n : kFoodNames) {
        if (n.language == tag) return &(this->*n.member);
    }
    return nullptr;
}

std::string FoodItem::NameByLangCode(std::string_view tag) const {
    const std::string* field = NameField(util::ToUpper(util::TrimSpace(tag)));
    return field ? util::TrimSpace(*field) : std::string();
}

std::string FoodItem::LocalizedName(std::string_view language) const {
    std::string code = util::ToUpper(util::TrimSpace(language));
    const size_t hyphen = code.find('-');
    if (hyphen != std::string::npos && hyphen > 0) code.resize(hyphen);
    if (code == "ES") code = "SP";
    if (code == "JP") code = "JA";
    if (code == "CN") code = "ZH";
    std::string name = NameByLangCode(code);
    if (!name.empty()) return name;
    for (const FoodName* n : kNameFallback) {
        if (n->language == code) continue;
        name = util::TrimSpace(this->*n->member);
        if (!name.empty()) return name;
    }
    return {};
}

util::Json FoodItem::ToDict() const {
    // Read back from the one writer of the dictionary (food_json.h); its
    // numbers are values (floats) but the quantity, a whole number of grams.
    std::string text;
    AppendFoodJSON(text, *this, nullptr);
    util::Result<util::Json> parsed = util::ParseJSONFloats(text);
    util::Json d = parsed.ok() ? std::move(*parsed) : util::Json::object();
    d["default_quantity"] = DefaultQuantity;
    return d;
}

std::string NewFoodID(std::chrono::system_clock::time_point t) {
    if (t == std::chrono::system_clock::time_point{}) t = std::chrono::system_clock::now();
    const auto ms = std::chrono::floor<std::chrono::milliseconds>(t.time_since_epoch()).count();
    return std::to_string(ms);
}

std::string NextUniqueFoodID(std::string_view candidate, const std::set<std::string>& taken) {
    std::string id = util::TrimSpace(candidate);
    if (id.empty()) id = NewFoodID();
    while (taken.count(id) != 0) {
        const std::optional<int64_t> n = ParseDecimalInt(id);
        // The largest id cannot be bumped without overflowing; start afresh.
        if (n && *n != std::numeric_limits<int64_t>::max()) {
            id = std::to_string(*n + 1);
        } else {
            id = NewFoodID();
        }
    }
    return id;
}

std::string NormalizeBrand(std::string_view text) {
    std::string brand = util::TrimSpace(text);
    // Placeholders have at most 9 characters, and the only characters outside
    // ASCII whose lower case is one of their letters (U+0130 for "i") take two
    // bytes: longer texts can be no placeholder.
    if (brand.size() > 18) return brand;
    const std::string lower = util::ToLower(brand);
    for (std::string_view p : kBrandPlaceholders) {
        if (lower == p) return {};
    }
    return brand;
}

FoodItem FoodItemFromDict(const util::Json& dict, const nations::Catalog& nations) {
    FoodItem f;
    f.Id = util::TrimSpace(strVal(entry(dict, "id")));
    for (const FoodName& n : kFoodNames) f.*n.member = util::TrimSpace(strVal(entry(dict, n.key)));
    f.Brand = NormalizeBrand(strVal(entry(dict, "brand")));
    for (const Nutrient& n : kNutrients) f.*n.member = floatVal(entry(dict, n.key));
    f.Validated = boolVal(entry(dict, "validated"));
    f.Vegan = boolVal(entry(dict, "vegan"));
    f.Vegetarian = boolVal(entry(dict, "vegetarian"));
    f.VegetarianFish = boolVal(entry(dict, "vegetarian_fish"));
    f.DefaultQuantity = intVal(entry(dict, "default_quantity"), 100);
    f.Notes = strVal(entry(dict, "notes"));
    f.NationCodes = nations.NormalizeCodes(entry(dict, "nation_codes"));
    return f;
}

}  // namespace model
