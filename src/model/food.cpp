#include "model/food.h"

#include <algorithm>
#include <limits>

#include "model/coerce.h"
#include "model/nutrients.h"
#include "nations/catalog.h"
#include "util/unicode.h"

namespace model {

namespace {

// Tags tried, in this order, when the requested language has no name.
constexpr std::array<std::string_view, 11> kFallbackOrder = {"EN", "FR", "SP", "IT", "DE", "ZH",
                                                             "JA", "AR", "PT", "HI", "RU"};

constexpr std::array<std::string_view, 9> kBrandPlaceholders = {
    "", "na", "nd", "n/a", "n.d.", "none", "generic", "generico", "generico."};

// Dictionary keys of the eleven names, in kNameLanguages order.
constexpr std::array<std::string_view, 11> kNameKeys = {"name_it", "name_en", "name_fr", "name_de",
                                                        "name_sp", "name_zh", "name_ja", "name_ar",
                                                        "name_pt", "name_hi", "name_ru"};

}  // namespace

const std::string* FoodItem::NameField(std::string_view tag) const {
    return const_cast<FoodItem*>(this)->NameField(tag);
}

std::string* FoodItem::NameField(std::string_view tag) {
    std::string* fields[] = {&NameIT, &NameEN, &NameFR, &NameDE, &NameSP, &NameZH,
                             &NameJA, &NameAR, &NamePT, &NameHI, &NameRU};
    for (size_t i = 0; i < kNameLanguages.size(); ++i) {
        if (kNameLanguages[i] == tag) return fields[i];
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
    for (std::string_view tag : kFallbackOrder) {
        if (tag == code) continue;
        name = NameByLangCode(tag);
        if (!name.empty()) return name;
    }
    return {};
}

util::Json FoodItem::ToDict() const {
    util::Json d = util::Json::object();
    d["id"] = Id;
    for (size_t i = 0; i < kNameLanguages.size(); ++i) d[std::string(kNameKeys[i])] = *NameField(kNameLanguages[i]);
    d["brand"] = NormalizeBrand(Brand);
    for (const Nutrient& n : kNutrients) d[std::string(n.key)] = this->*n.member;
    d["validated"] = Validated;
    d["vegan"] = Vegan;
    d["vegetarian"] = Vegetarian;
    d["vegetarian_fish"] = VegetarianFish;
    d["default_quantity"] = DefaultQuantity;
    d["notes"] = Notes;
    d["nation_codes"] = NationCodes.empty() ? util::Json() : util::Json(NationCodes);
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
    for (size_t i = 0; i < kNameLanguages.size(); ++i) {
        *f.NameField(kNameLanguages[i]) = util::TrimSpace(strVal(entry(dict, kNameKeys[i])));
    }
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
