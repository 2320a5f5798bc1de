#pragma once
// A catalog food: names in eleven languages, brand, nutrition values per
// 100 g, diet flags, default portion, notes and the nations it is sold in.
// The same record is the menu's own copy of a food it uses.
//
// Member names are the field names of the domain model as written (Id,
// NameIT, ..., NationCodes), so code reads like the data it handles.
#include <array>
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "util/json.h"

namespace nations {
class Catalog;
}  // namespace nations

namespace model {

// The eleven name languages, in field order. They name the fields
// (NameIT...), the dictionary keys ("name_it"...) and the file elements
// (Name.IT...). Spanish is "SP", not "ES".
inline constexpr std::array<std::string_view, 11> kNameLanguages = {"IT", "EN", "FR", "DE", "SP", "ZH",
                                                                    "JA", "AR", "PT", "HI", "RU"};

struct FoodItem {
    std::string Id;
    std::string NameIT;
    std::string NameEN;
    std::string NameFR;
    std::string NameDE;
    std::string NameSP;
    std::string NameZH;
    std::string NameJA;
    std::string NameAR;
    std::string NamePT;
    std::string NameHI;
    std::string NameRU;
    std::string Brand;  // empty when unknown or generic
    double Kcal = 0;
    double TotalFat = 0;
    double SaturatedFat = 0;
    double Proteins = 0;
    double TotalCarbs = 0;
    double Sugars = 0;
    double Fibers = 0;
    double Salt = 0;
    bool Validated = false;
    bool Vegan = false;
    bool Vegetarian = false;
    bool VegetarianFish = false;
    int64_t DefaultQuantity = 0;  // grams; readers give 100 when not given
    std::string Notes;
    std::vector<std::string> NationCodes;  // empty: available in every nation

    // The name field of a language tag ("IT", "EN", ... trimmed, any case),
    // trimmed; "" for an unknown tag.
    std::string NameByLangCode(std::string_view tag) const;
    // Mutable access to the name field of an exact upper-case tag, or nullptr.
    std::string* NameField(std::string_view tag);
    const std::string* NameField(std::string_view tag) const;

    // Display name for a language code (pt-BR, es, JP...), falling back over
    // EN, FR, SP, IT, DE, ZH, JA, AR, PT, HI, RU; "" only when every name is
    // blank.
    std::string LocalizedName(std::string_view language) const;

    // Dictionary form: the 28 keys "id", "name_it"..."name_ru", "brand",
    // nutrition values, flags, "default_quantity", "notes", "nation_codes"
    // (null when there are no codes).
    util::Json ToDict() const;

    bool operator==(const FoodItem&) const = default;
};

// Decimal milliseconds since 1970 of `t`; the epoch itself (a
// default-constructed time point) means "now".
std::string NewFoodID(std::chrono::system_clock::time_point t = {});

// An id not in `taken`: the trimmed candidate (a fresh id when blank); a
// taken numeric id is bumped by one until free, a taken non-numeric one is
// replaced by a fresh time-based id.
std::string NextUniqueFoodID(std::string_view candidate, const std::set<std::string>& taken);

// Trimmed brand, or "" for placeholders such as "n/a", "none", "generic".
std::string NormalizeBrand(std::string_view text);

// Never fails: missing or ill-typed entries give defaults (DefaultQuantity
// 100). Unknown keys are ignored. Nation codes are normalised against
// `nations`; unknown ones are dropped.
FoodItem FoodItemFromDict(const util::Json& dict, const nations::Catalog& nations);

}  // namespace model
