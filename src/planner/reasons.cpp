#include "planner/reasons.h"

#include <cmath>
#include <cstdio>

#include "model/extra_nutrients.h"

namespace planner {
namespace {

const char* dietWord(Diet diet) {
    switch (diet) {
        case Diet::kAny:
            return "any";
        case Diet::kVegan:
            return "vegan";
        case Diet::kVegetarian:
            return "vegetarian";
        case Diet::kVegetarianFish:
            return "vegetarian_fish";
    }
    return "any";
}

// The request's rules on foods, as the page words them.
void addFoodRules(const PlanRequest& request, util::Json& args) {
    args["diet"] = dietWord(request.PlanDiet);
    args["priced"] = request.PlanMode == Mode::kCheapest;
    args["excluded"] = !request.Exclude.empty();
}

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

Reason BandReason(const Band& band, double reached, double fixedOnly, const PlanRequest& request,
                  const std::optional<Band>& energy) {
    Reason reason;
    reason.Args["key"] = band.Key;
    reason.Args["unit"] = unitOf(band.Key);
    const bool low = band.Lo && reached < *band.Lo;
    if (!low && band.Hi && fixedOnly > *band.Hi) {
        reason.Text = "the kept and locked items alone give " + amount(band.Key, fixedOnly) + " a day";
        reason.Id = "fixed_over";
        reason.Args["amount"] = fixedOnly;
        return reason;
    }
    reason.Args["amount"] = reached;
    addFoodRules(request, reason.Args);
    reason.Text = (low ? "at most " : "at least ") + amount(band.Key, reached) + " a day with " + dietFoods(request);
    reason.Id = low ? "band_low" : "band_high";
    if (band.Key != "kcal" && energy && energy->Lo && energy->Hi) {
        reason.Text += " within " + ReasonNumber(*energy->Lo) + "-" + ReasonNumber(*energy->Hi) + " kcal";
        reason.Id += "_in_energy";
        reason.Args["energy_lo"] = *energy->Lo;
        reason.Args["energy_hi"] = *energy->Hi;
    }
    if (band.Key == "kcal" && low) {
        reason.Text += ", at most " + std::to_string(request.MaxGramsPerItem) + " g an item and the meals' item limits";
        reason.Id = "energy_low";
        reason.Args["max_grams"] = request.MaxGramsPerItem;
    }
    return reason;
}

Reason ItemsReason(std::string_view meal, int64_t count, int64_t wanted, const PlanRequest& request) {
    const auto& labels = model::MealTypeLabels();
    auto it = labels.find(meal);
    const std::string label = it == labels.end() ? std::string(meal) : it->second;
    std::string rules = request.PlanDiet == Diet::kAny ? "" : " fits the diet,";
    if (!request.Exclude.empty()) rules += " is not excluded,";
    if (request.PlanMode == Mode::kCheapest) rules += " has a price,";
    Reason reason;
    reason.Text = "only " + std::to_string(count) + " of the " + std::to_string(wanted) + " items asked for the " +
                  label + ": no other food that suits it" + rules + " is sold in the working nations, is not in the" +
                  " day yet and is used fewer than " + std::to_string(MaxFoodUses(request)) + " times this week";
    reason.Id = "items_short";
    reason.Args = {{"meal", std::string(meal)}, {"count", count}, {"wanted", wanted}, {"max_uses", MaxFoodUses(request)}};
    addFoodRules(request, reason.Args);
    return reason;
}

Reason NoPlanReason(std::string_view meal) {
    Reason reason;
    reason.Text = "the solver found no plan for this day within its time limit";
    reason.Id = "no_plan_in_time";
    reason.Args["meal"] = std::string(meal);
    return reason;
}

}  // namespace planner
