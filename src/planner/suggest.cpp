#include <algorithm>

#include "planner/planner.h"
#include "planner/rules.h"

namespace planner {
namespace {

// The sum of the bands' relative misses: what a suggestion makes smaller.
double distance(const std::vector<Band>& bands, const std::vector<double>& totals) {
    double sum = 0;
    for (size_t i = 0; i < bands.size(); ++i) sum += Miss(bands[i], totals[i]);
    return sum;
}

}  // namespace

std::vector<PlanItem> SuggestFoods(const PlanInput& input, const ProposalDay& day, const PlanRequest& request) {
    const std::vector<Band> bands = DailyBands(input, request);
    std::map<std::string, size_t, std::less<>> index;
    for (size_t i = 0; i < input.Foods.size(); ++i) index.emplace(input.Foods[i].Id, i);
    std::map<std::string, double, std::less<>> totalsByKey;
    for (const Band& band : bands) totalsByKey[band.Key] = 0;
    AddTotals(input, index, day.Meals, totalsByKey, nullptr);
    std::vector<double> totals;
    for (const Band& band : bands) totals.push_back(totalsByKey[band.Key]);
    const double now = distance(bands, totals);
    if (now <= 1e-9) return {};

    std::set<std::string, std::less<>> inDay;
    for (const auto& [code, items] : day.Meals)
        for (const PlanItem& item : items) inDay.insert(item.FoodId);

    struct Choice {
        double distance;
        double kcal;  // energy the suggestion adds: of two that close the gap, the lighter first
        size_t food;
        int64_t grams;
    };
    std::vector<Choice> choices;
    std::vector<double> values(bands.size()), trial(bands.size());
    for (size_t f = 0; f < input.Foods.size(); ++f) {
        const PlanFood& food = input.Foods[f];
        if (!Allowed(food, request, input) || inDay.count(food.Id)) continue;
        const ItemRange range = ItemRangeOf(food, request);
        const int64_t step = range.Step > 0 ? range.Step : 5;
        for (size_t i = 0; i < bands.size(); ++i) values[i] = ValuePer100g(food, bands[i].Key) / 100;
        Choice best{now, 0, f, 0};
        for (int64_t grams = range.MinGrams; grams <= range.MaxGrams; grams += step) {
            for (size_t i = 0; i < bands.size(); ++i) trial[i] = totals[i] + values[i] * double(grams);
            const double d = distance(bands, trial);
            if (d < best.distance - 1e-12) best = {d, food.Values[0] * double(grams) / 100, f, grams};
        }
        if (best.grams > 0) choices.push_back(best);
    }
    std::sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.kcal != b.kcal ? a.kcal < b.kcal : a.food < b.food;
    });
    std::vector<PlanItem> out;
    for (size_t i = 0; i < choices.size() && i < 5; ++i)
        out.push_back({input.Foods[choices[i].food].Id, choices[i].grams});
    return out;
}

}  // namespace planner
