#pragma once
// The eleven names of a food, each named once with everything it goes by:
// its language tag (kNameLanguages), the key of the food's dictionary form
// (also the column of the starter foods table and of the food CSV), the
// element of the food element in files, the language code outside files use
// for it (Open Food Facts' "product_name_<code>"), where it stands in the
// fallback order of a food's display name, and its FoodItem member.
// Everything that reads, writes or copies the names walks this table, as
// nutrients.h is walked for the values.
//
// The table is in FoodItem field order (kNameLanguages order), which is
// also the order of the elements in a food file and of the keys in exports.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/food.h"
#include "model/name_run.h"

namespace model {

struct FoodName {
    std::string_view language;  // tag, such as "SP" (Spanish is "SP", not "ES")
    std::string_view key;       // dictionary key, such as "name_sp"
    std::string_view tag;       // food file element, such as "Name.SP"
    std::string_view isoCode;   // the language as outside files name it, such as "es"
    int fallbackRank;           // 0 first: the order names are tried in when the wanted one is empty
    std::string FoodItem::*member;
};

inline constexpr std::array<FoodName, 11> kFoodNames = {{
    {"IT", "name_it", "Name.IT", "it", 3, &FoodItem::NameIT},
    {"EN", "name_en", "Name.EN", "en", 0, &FoodItem::NameEN},
    {"FR", "name_fr", "Name.FR", "fr", 1, &FoodItem::NameFR},
    {"DE", "name_de", "Name.DE", "de", 4, &FoodItem::NameDE},
    {"SP", "name_sp", "Name.SP", "es", 2, &FoodItem::NameSP},
    {"ZH", "name_zh", "Name.ZH", "zh", 5, &FoodItem::NameZH},
    {"JA", "name_ja", "Name.JA", "ja", 6, &FoodItem::NameJA},
    {"AR", "name_ar", "Name.AR", "ar", 7, &FoodItem::NameAR},
    {"PT", "name_pt", "Name.PT", "pt", 8, &FoodItem::NamePT},
    {"HI", "name_hi", "Name.HI", "hi", 9, &FoodItem::NameHI},
    {"RU", "name_ru", "Name.RU", "ru", 10, &FoodItem::NameRU},
}};

// The table's entries in fallback order.
inline constexpr std::array<const FoodName*, kFoodNames.size()> kNameFallback = [] {
    std::array<const FoodName*, kFoodNames.size()> order{};
    for (const FoodName& n : kFoodNames) order[static_cast<size_t>(n.fallbackRank)] = &n;
    return order;
}();

static_assert(kFoodNames.size() == kNameLanguages.size());
static_assert([] {
    for (size_t i = 0; i < kFoodNames.size(); ++i) {
        if (kFoodNames[i].language != kNameLanguages[i]) return false;
    }
    return true;
}());

// A fixed list of names with one name of every food name (`name`, such as
// &FoodName::key) inserted as one run before position `at`, as
// WithNutrientNames does for the nutrients.
template <size_t N>
constexpr std::array<std::string_view, N + kFoodNames.size()> WithFoodNames(const std::array<std::string_view, N>& others,
                                                                             size_t at, std::string_view FoodName::*name) {
    return WithRunOfNames(others, at, kFoodNames, name);
}

}  // namespace model
