#include "planner/rules.h"

#include <algorithm>
#include <cmath>

namespace planner {

double ValuePer100g(const PlanFood& food, std::string_view key) {
    for (size_t i = 0; i < model::kNutrients.size(); ++i)
        if (model::kNutrients[i].key == key) return food.Values[i];
    auto it = food.Extras.find(key);
    return it == food.Extras.end() ? 0.0 : it->second;
}

bool FitsDiet(const PlanFood& food, Diet diet) {
    switch (diet) {
        case Diet::kAny:
            return true;
        case Diet::kVegan:
            return food.Vegan;
        case Diet::kVegetarian:
            return food.Vegan || food.Vegetarian;
        case Diet::kVegetarianFish:
            return food.Vegan || food.Vegetarian || food.VegetarianFish;
    }
    return false;
}

bool SoldIn(const PlanFood& food, const std::vector<std::string>& nations) {
    if (nations.empty() || food.NationCodes.empty()) return true;
    for (const std::string& code : food.NationCodes)
        if (std::find(nations.begin(), nations.end(), code) != nations.end()) return true;
    return false;
}

bool Allowed(const PlanFood& food, const PlanRequest& request, const PlanInput& input) {
    if (!FitsDiet(food, request.PlanDiet)) return false;
    if (request.Exclude.count(food.Id)) return false;
    if (!SoldIn(food, input.WorkingNations)) return false;
    if (request.PlanMode == Mode::kCheapest && !food.PricePerGram) return false;
    return true;
}

bool Suits(const PlanFood& food, std::string_view meal) {
    return food.SuitedMeals.empty() || food.SuitedMeals.count(meal) > 0;
}

int64_t StepOf(const PlanFood& food, const PlanRequest& request) {
    if (request.StepGrams) return *request.StepGrams;
    if (food.PortionGrams && *food.PortionGrams > 0) return *food.PortionGrams;
    return 5;
}

ItemRange ItemRangeOf(const PlanFood& food, const PlanRequest& request) {
    constexpr int64_t kLeastGrams = 40;
    ItemRange r;
    r.Step = StepOf(food, request);
    r.MaxGrams = request.MaxGramsPerItem;
    const bool portion = food.PortionGrams && *food.PortionGrams > 0;
    if (portion) r.MaxGrams = std::min(r.MaxGrams, 3 * *food.PortionGrams);
    const int64_t least = portion ? std::min(kLeastGrams, *food.PortionGrams) : kLeastGrams;
    if (r.Step > 0) {
        r.MinGrams = std::max<int64_t>(1, (least + r.Step - 1) / r.Step) * r.Step;
        r.MaxGrams = r.MaxGrams / r.Step * r.Step;
    } else {
        r.MinGrams = least;
    }
    return r;
}

std::optional<double> EnergyTarget(const Targets& targets) {
    auto it = targets.find("kcal");
    if (it == targets.end()) return std::nullopt;
    const TargetRange& r = it->second;
    if (r.Min && r.Max) return (*r.Min + *r.Max) / 2;
    if (r.Min) return *r.Min;
    return r.Max;
}

std::vector<Band> DailyBands(const PlanInput& input, const PlanRequest& request) {
    const Targets& targets = request.TargetsOverride ? *request.TargetsOverride : input.SavedTargets;
    std::vector<Band> bands;
    for (const auto& [key, range] : targets) {
        if (!range.Min && !range.Max) continue;
        Band b{key, range.Min, range.Max, 1};
        if (key == "kcal") {  // energy: the tolerance around its target
            const double t = *EnergyTarget(targets);
            b.Lo = t * (1 - request.Tolerance);
            b.Hi = t * (1 + request.Tolerance);
        }
        b.Scale = std::max(1.0, std::max(b.Lo.value_or(0), b.Hi.value_or(0)));
        bands.push_back(std::move(b));
    }
    return bands;
}

double Jitter(uint64_t seed, std::string_view text, uint64_t a, uint64_t b) {
    uint64_t h = 1469598103934665603ull ^ (seed * 0x9E3779B97F4A7C15ull);
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    for (uint64_t v : {a, b}) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h ^= h >> 30;
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 27;
        h *= 0x94D049BB133111EBull;
        h ^= h >> 31;
    }
    return static_cast<double>(h >> 11) / 9007199254740992.0;
}

void AddTotals(const PlanInput& input, const std::map<std::string, size_t, std::less<>>& index, const DayMeals& meals,
               std::map<std::string, double, std::less<>>& totals, double* cost) {
    for (const auto& [code, items] : meals) {
        for (const PlanItem& item : items) {
            auto it = index.find(item.FoodId);
            if (it == index.end()) continue;
            const PlanFood& food = input.Foods[it->second];
            for (auto& [key, total] : totals) total += ValuePer100g(food, key) * double(item.Grams) / 100;
            if (cost && food.PricePerGram) *cost += *food.PricePerGram * double(item.Grams);
        }
    }
}

double Miss(const Band& band, double total) {
    double miss = 0;
    if (band.Lo && total < *band.Lo) miss = *band.Lo - total;
    if (band.Hi && total > *band.Hi) miss = total - *band.Hi;
    return miss / band.Scale;
}

}  // namespace planner
