#pragma once
// The nutrients a food may carry beyond the eight of nutrients.h: vitamins,
// minerals, fat fractions and a few other components. Each has a fixed key
// (dictionary key, sidecar file key, column of our own CSV), the unit its
// values per 100 g are given in and, where the EU sets one, its nutrient
// reference value (NRV) for adults. The table order is the order every list
// and editor shows them in.
//
// A value of these is either known or unknown; unknown is not zero (see
// food_extras.h).
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "model/food.h"

namespace model {

// Where the editor files a nutrient.
enum class ExtraGroup { kVitamins, kMinerals, kFats, kOther };

// What an Open Food Facts export column holds. The export documents its
// "_100g" columns as grams per 100 g (or per 100 ml for drinks), except
// alcohol_100g, which is the percentage of alcohol by volume.
enum class OffScale {
    kNone,             // no Open Food Facts column for this nutrient
    kGramsPer100g,     // value x factor is the value in the key's unit per 100 g
    kPercentByVolume,  // % vol; value x factor is grams per 100 ml (see kEthanolGramsPerMl)
};

struct ExtraNutrient {
    std::string_view key;       // such as "vitamin_b12"
    std::string_view unit;      // unit of a value per 100 g, such as "µg" or "mg NE"
    std::optional<double> nrv;  // daily reference intake in `unit`; none where the EU sets none
    ExtraGroup group;
    std::string_view offColumn;  // Open Food Facts column, "" when it has none
    OffScale offScale;
    double offFactor;  // the column's value times this is the value in `unit`; 0 without a column
};

// Grams in one millilitre of ethanol at 20 °C: 1 % vol is 0.789 g of
// alcohol per 100 ml. A drink's value per 100 ml equals its value per 100 g
// only at a density of 1 g/ml (beer and wine come within about 1 %, spirits
// about 5 %), so an import that takes alcohol from % vol says the value is
// approximate.
inline constexpr double kEthanolGramsPerMl = 0.789;

// NRVs: Regulation (EU) No 1169/2011, Annex XIII, Part A, point 1
// ("vitamins and minerals which may be declared and their nutrient reference
// values"), in that list's order; the rest have no NRV there. Open Food
// Facts columns: the field list of its CSV export (data-fields.txt), which
// gives every "_100g" nutrient in grams; it has no column for organic acids
// or water. Folate takes folates_100g (total folates); the export's
// vitamin-b9_100g is folic acid alone.
inline constexpr std::array<ExtraNutrient, 39> kExtraNutrients = [] {
    constexpr ExtraGroup kVit = ExtraGroup::kVitamins, kMin = ExtraGroup::kMinerals, kFat = ExtraGroup::kFats,
                         kOth = ExtraGroup::kOther;
    constexpr OffScale kOffG = OffScale::kGramsPer100g, kPctVol = OffScale::kPercentByVolume;
    constexpr std::nullopt_t kNoNrv = std::nullopt;
    return std::array<ExtraNutrient, 39>{{
        {"vitamin_a", "µg RAE", 800, kVit, "vitamin-a_100g", kOffG, 1e6},                        // Reg. (EU) 1169/2011 XIII A
        {"vitamin_d", "µg", 5, kVit, "vitamin-d_100g", kOffG, 1e6},                              // Reg. (EU) 1169/2011 XIII A
        {"vitamin_e", "mg α-TE", 12, kVit, "vitamin-e_100g", kOffG, 1e3},                        // Reg. (EU) 1169/2011 XIII A
        {"vitamin_k", "µg", 75, kVit, "vitamin-k_100g", kOffG, 1e6},                             // Reg. (EU) 1169/2011 XIII A
        {"vitamin_c", "mg", 80, kVit, "vitamin-c_100g", kOffG, 1e3},                             // Reg. (EU) 1169/2011 XIII A
        {"thiamin", "mg", 1.1, kVit, "vitamin-b1_100g", kOffG, 1e3},                             // Reg. (EU) 1169/2011 XIII A
        {"riboflavin", "mg", 1.4, kVit, "vitamin-b2_100g", kOffG, 1e3},                          // Reg. (EU) 1169/2011 XIII A
        {"niacin", "mg NE", 16, kVit, "vitamin-pp_100g", kOffG, 1e3},                            // Reg. (EU) 1169/2011 XIII A
        {"vitamin_b6", "mg", 1.4, kVit, "vitamin-b6_100g", kOffG, 1e3},                          // Reg. (EU) 1169/2011 XIII A
        {"folate", "µg DFE", 200, kVit, "folates_100g", kOffG, 1e6},                             // Reg. (EU) 1169/2011 XIII A
        {"vitamin_b12", "µg", 2.5, kVit, "vitamin-b12_100g", kOffG, 1e6},                        // Reg. (EU) 1169/2011 XIII A
        {"biotin", "µg", 50, kVit, "biotin_100g", kOffG, 1e6},                                   // Reg. (EU) 1169/2011 XIII A
        {"pantothenic_acid", "mg", 6, kVit, "pantothenic-acid_100g", kOffG, 1e3},                // Reg. (EU) 1169/2011 XIII A
        {"potassium", "mg", 2000, kMin, "potassium_100g", kOffG, 1e3},                           // Reg. (EU) 1169/2011 XIII A
        {"chloride", "mg", 800, kMin, "chloride_100g", kOffG, 1e3},                              // Reg. (EU) 1169/2011 XIII A
        {"calcium", "mg", 800, kMin, "calcium_100g", kOffG, 1e3},                                // Reg. (EU) 1169/2011 XIII A
        {"phosphorus", "mg", 700, kMin, "phosphorus_100g", kOffG, 1e3},                          // Reg. (EU) 1169/2011 XIII A
        {"magnesium", "mg", 375, kMin, "magnesium_100g", kOffG, 1e3},                            // Reg. (EU) 1169/2011 XIII A
        {"iron", "mg", 14, kMin, "iron_100g", kOffG, 1e3},                                       // Reg. (EU) 1169/2011 XIII A
        {"zinc", "mg", 10, kMin, "zinc_100g", kOffG, 1e3},                                       // Reg. (EU) 1169/2011 XIII A
        {"copper", "mg", 1, kMin, "copper_100g", kOffG, 1e3},                                    // Reg. (EU) 1169/2011 XIII A
        {"manganese", "mg", 2, kMin, "manganese_100g", kOffG, 1e3},                              // Reg. (EU) 1169/2011 XIII A
        {"fluoride", "mg", 3.5, kMin, "fluoride_100g", kOffG, 1e3},                              // Reg. (EU) 1169/2011 XIII A
        {"selenium", "µg", 55, kMin, "selenium_100g", kOffG, 1e6},                               // Reg. (EU) 1169/2011 XIII A
        {"chromium", "µg", 40, kMin, "chromium_100g", kOffG, 1e6},                               // Reg. (EU) 1169/2011 XIII A
        {"molybdenum", "µg", 50, kMin, "molybdenum_100g", kOffG, 1e6},                           // Reg. (EU) 1169/2011 XIII A
        {"iodine", "µg", 150, kMin, "iodine_100g", kOffG, 1e6},                                  // Reg. (EU) 1169/2011 XIII A
        {"sodium", "mg", kNoNrv, kMin, "sodium_100g", kOffG, 1e3},                               // no NRV in Annex XIII
        {"cholesterol", "mg", kNoNrv, kFat, "cholesterol_100g", kOffG, 1e3},                     // no NRV in Annex XIII
        {"caffeine", "mg", kNoNrv, kOth, "caffeine_100g", kOffG, 1e3},                           // no NRV in Annex XIII
        {"mono_fat", "g", kNoNrv, kFat, "monounsaturated-fat_100g", kOffG, 1},                   // no NRV in Annex XIII
        {"poly_fat", "g", kNoNrv, kFat, "polyunsaturated-fat_100g", kOffG, 1},                   // no NRV in Annex XIII
        {"trans_fat", "g", kNoNrv, kFat, "trans-fat_100g", kOffG, 1},                            // no NRV in Annex XIII
        {"omega3", "g", kNoNrv, kFat, "omega-3-fat_100g", kOffG, 1},                             // no NRV in Annex XIII
        {"omega6", "g", kNoNrv, kFat, "omega-6-fat_100g", kOffG, 1},                             // no NRV in Annex XIII
        {"alcohol", "g", kNoNrv, kOth, "alcohol_100g", kPctVol, kEthanolGramsPerMl},             // no NRV in Annex XIII
        {"organic_acids", "g", kNoNrv, kOth, "", OffScale::kNone, 0},                            // no NRV in Annex XIII
        {"polyols", "g", kNoNrv, kOth, "polyols_100g", kOffG, 1},                                // no NRV in Annex XIII
        {"water", "g", kNoNrv, kOth, "", OffScale::kNone, 0},                                    // no NRV in Annex XIII
    }};
}();

inline constexpr size_t kExtraCount = kExtraNutrients.size();

// The position of a key in kExtraNutrients (exact match), or none.
std::optional<size_t> ExtraNutrientIndex(std::string_view key);
// The entry of a key (exact match), or nullptr.
const ExtraNutrient* FindExtraNutrient(std::string_view key);

// An Open Food Facts column value converted to the nutrient's unit per
// 100 g (for alcohol: grams per 100 ml, see kEthanolGramsPerMl); none for a
// nutrient without a column.
std::optional<double> FromOpenFoodFacts(const ExtraNutrient& nutrient, double columnValue);

// The energy of 100 g of a food by the conversion factors of Regulation
// (EU) No 1169/2011, Annex XIV: fat 9, protein 4, carbohydrate 4, fibre 2,
// alcohol (ethanol) 7, organic acids 3, polyols 2.4 kcal/g. TotalCarbs is
// taken as the regulation declares carbohydrate, polyols included: when
// polyols are known they are counted at 2.4 and the rest of the
// carbohydrate (never below 0) at 4; when unknown, all of it at 4. An
// unknown alcohol or organic acid counts as none. Erythritol, which the
// annex counts at 0, is not told apart from other polyols.
double AnnexXivKcal(const FoodItem& food, std::optional<double> alcohol, std::optional<double> organicAcids,
                    std::optional<double> polyols);

}  // namespace model
