#include "planner/reasons.h"

#include <cmath>
#include <cstdio>

#include "model/extra_nutrients.h"

namespace planner {
namespace {

std::string dietFoods(const PlanRequest& request) {
    std::string words;
    switch (request.PlanDiet) {
        case Diet::kAny:
            words = "the allowed foods";
            break;
        case Diet::kVegan:
            words = "vegan foods";
            break;
        case Diet::kVegetarian:
            words = "vegetarian foods";
            break;
        case Diet::kVegetarianFish:
            words = "vegetarian and fish foods";
            break;
    }
    if (request.PlanMode == Mode::kCheapest) words += " that have a price";
    if (!request.Exclude.empty()) words += ", without the excluded ones";
    return words;
}

std::string unitOf(std::string_view key) {
    if (key == "kcal") return "kcal";
    if (const model::ExtraNutrient* extra = model::FindExtraNutrient(key)) return std::string(extra->unit);
    return "g";
}

// "71 g of proteins", "1,450 kcal".
std::string amount(std::string_view key, double value) {
    std::string text = ReasonNumber(value) + " " + unitOf(key);
    if (key == "kcal") return text;
    std::string label(key);
    for (char& c : label)
        if (c == '_') c = ' ';
    return text + " of " + label;
}

}  // namespace

std::string ReasonNumber(double value) {
    if (std::fabs(value) < 100) {
        const double tenths = std::round(value * 10) / 10;
        char buf[32];
        std::snprintf(buf, sizeof buf, tenths == std::round(tenths) ? "%.0f" : "%.1f", tenths);
        return buf;
    }
    const long long whole = std::llround(value);
    std::string digits = std::to_string(std::llabs(whole)), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return whole < 0 ? "-" + out : out;
}

std::string BandReason(const Band& band, double reached, double fixedOnly, const PlanRequest& request,
                       const std::optional<Band>& energy) {
    const bool low = band.Lo && reached < *band.Lo;
    if (!low && band.Hi && fixedOnly > *band.Hi)
        return "the kept and locked items alone give " + amount(band.Key, fixedOnly) + " a day";
    std::string text =
        (low ? "at most " : "at least ") + amount(band.Key, reached) + " a day with " + dietFoods(request);
    if (band.Key != "kcal" && energy && energy->Lo && energy->Hi)
        text += " within " + ReasonNumber(*energy->Lo) + "-" + ReasonNumber(*energy->Hi) + " kcal";
    if (band.Key == "kcal" && low)
        text += ", at most " + std::to_string(request.MaxGramsPerItem) + " g an item and the meals' item limits";
    return text;
}

std::string ItemsReason(std::string_view meal, int64_t count, int64_t wanted, const PlanRequest& request) {
    const auto& labels = model::MealTypeLabels();
    auto it = labels.find(meal);
    const std::string label = it == labels.end() ? std::string(meal) : it->second;
    std::string rules = request.PlanDiet == Diet::kAny ? "" : " fits the diet,";
    if (!request.Exclude.empty()) rules += " is not excluded,";
    if (request.PlanMode == Mode::kCheapest) rules += " has a price,";
    return "only " + std::to_string(count) + " of the " + std::to_string(wanted) + " items asked for the " + label +
           ": no other food that suits it" + rules + " is sold in the working nations, is not in the day yet and" +
           " is used fewer than " + std::to_string(MaxFoodUses(request)) + " times this week";
}

}  // namespace planner
