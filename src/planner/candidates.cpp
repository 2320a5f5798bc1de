#include "planner/candidates.h"

#include <algorithm>

namespace planner {
namespace {

int64_t usesOf(const std::map<std::string, int64_t, std::less<>>& uses, std::string_view key) {
    auto it = uses.find(key);
    return it == uses.end() ? 0 : it->second;
}

// Indices ordered by score, highest first; ties by index.
void byScore(std::vector<std::pair<double, size_t>>& scored) {
    std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
}

}  // namespace

std::vector<size_t> FoodCandidates(const CandidatePool& pool, std::string_view meal) {
    const PlanInput& input = *pool.Input;
    const PlanRequest& request = *pool.Request;
    std::vector<size_t> eligible;
    for (size_t f : *pool.Allowed) {
        const PlanFood& food = input.Foods[f];
        if (!Suits(food, meal) || pool.Today.count(food.Id)) continue;
        if (usesOf(pool.Used->Foods, food.Id) >= MaxFoodUses(request)) continue;
        if (const ItemRange range = ItemRangeOf(food, request); range.MaxGrams < range.MinGrams) continue;
        eligible.push_back(f);
    }
    if (eligible.size() <= kFoodsPerMeal) return eligible;

    std::set<size_t> chosen;
    // The richest foods per kcal in each nutrient with a lower target, so a
    // pruned meal can still meet it.
    for (const Band& band : *pool.Bands) {
        if (!band.Lo || band.Key == "kcal") continue;
        std::vector<std::pair<double, size_t>> scored;
        for (size_t f : eligible) {
            const PlanFood& food = input.Foods[f];
            scored.push_back({ValuePer100g(food, band.Key) / std::max(20.0, food.Values[0]), f});
        }
        std::partial_sort(scored.begin(), scored.begin() + 3, scored.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        for (size_t i = 0; i < 3; ++i) chosen.insert(scored[i].second);
    }
    std::vector<std::pair<double, size_t>> scored;
    for (size_t f : eligible) {
        const PlanFood& food = input.Foods[f];
        double score =
            Jitter(request.Seed, food.Id, pool.DayIndex, 7 + static_cast<uint64_t>(model::MealSortIndex(meal)));
        if (request.PlanMode == Mode::kCheapest) {
            score = -*food.PricePerGram * 100 / std::max(20.0, food.Values[0]) + 0.01 * score;
        } else {
            if (!food.SuitedMeals.empty()) score += 0.5;
            if (request.Prefer.count(food.Id)) score += 2;
            score -= 0.3 * double(usesOf(pool.Used->Foods, food.Id));
        }
        scored.push_back({score, f});
    }
    byScore(scored);
    for (const auto& [score, f] : scored) {
        if (chosen.size() >= kFoodsPerMeal) break;
        chosen.insert(f);
    }
    return {chosen.begin(), chosen.end()};
}

std::vector<size_t> SavedCandidates(const CandidatePool& pool, std::string_view meal,
                                    const std::map<std::string, size_t, std::less<>>& index) {
    const PlanInput& input = *pool.Input;
    const PlanRequest& request = *pool.Request;
    std::vector<std::pair<double, size_t>> scored;
    for (size_t s = 0; s < input.SavedMeals.size(); ++s) {
        const SavedMeal& saved = input.SavedMeals[s];
        if (saved.MealType != meal || saved.Items.empty()) continue;
        if (usesOf(pool.Used->Saved, saved.Name) >= MaxSavedMealUses(request)) continue;
        bool fits = true;
        for (const PlanItem& item : saved.Items) {
            auto it = index.find(item.FoodId);
            if (it == index.end() || pool.Today.count(item.FoodId) ||
                !Allowed(input.Foods[it->second], request, input)) {
                fits = false;
                break;
            }
        }
        if (!fits) continue;
        double score = Jitter(request.Seed, saved.Name, pool.DayIndex, 3);
        if (request.Prefer.count(saved.Name)) score += 2;
        scored.push_back({score, s});
    }
    byScore(scored);
    if (scored.size() > kSavedPerMeal) scored.resize(kSavedPerMeal);
    std::vector<size_t> out;
    for (const auto& [score, s] : scored) out.push_back(s);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace planner
