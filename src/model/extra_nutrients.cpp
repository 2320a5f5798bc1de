#include "model/extra_nutrients.h"

#include <algorithm>

namespace model {

namespace {

// Annex XIV of Regulation (EU) No 1169/2011, kcal per gram.
constexpr double kFatKcal = 9;
constexpr double kProteinKcal = 4;
constexpr double kCarbohydrateKcal = 4;  // carbohydrate other than polyols
constexpr double kFibreKcal = 2;
constexpr double kAlcoholKcal = 7;
constexpr double kOrganicAcidKcal = 3;
constexpr double kPolyolKcal = 2.4;

}  // namespace

std::optional<size_t> ExtraNutrientIndex(std::string_view key) {
    for (size_t i = 0; i < kExtraNutrients.size(); ++i) {
        if (kExtraNutrients[i].key == key) return i;
    }
    return std::nullopt;
}

const ExtraNutrient* FindExtraNutrient(std::string_view key) {
    const std::optional<size_t> i = ExtraNutrientIndex(key);
    return i ? &kExtraNutrients[*i] : nullptr;
}

std::optional<double> FromOpenFoodFacts(const ExtraNutrient& nutrient, double columnValue) {
    if (nutrient.offScale == OffScale::kNone) return std::nullopt;
    return columnValue * nutrient.offFactor;
}

double AnnexXivKcal(const FoodItem& food, std::optional<double> alcohol, std::optional<double> organicAcids,
                    std::optional<double> polyols) {
    double carbohydrate = food.TotalCarbs;
    double kcal = food.TotalFat * kFatKcal + food.Proteins * kProteinKcal + food.Fibers * kFibreKcal;
    if (polyols) {
        kcal += *polyols * kPolyolKcal;
        carbohydrate = std::max(0.0, carbohydrate - *polyols);
    }
    kcal += carbohydrate * kCarbohydrateKcal;
    if (alcohol) kcal += *alcohol * kAlcoholKcal;
    if (organicAcids) kcal += *organicAcids * kOrganicAcidKcal;
    return kcal;
}

}  // namespace model
