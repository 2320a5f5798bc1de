#include "planner/planner.h"

#include <chrono>
#include <cmath>

#include "planner/candidates.h"
#include "planner/day_model.h"
#include "planner/reasons.h"

namespace planner {
namespace {

// The solver's time for the whole range; each day gets its share of what is
// left. A safety net: days normally stop at the node limit long before.
constexpr double kBudgetMs = 2400;
// A total within this much of its bound counts as met (rounding of grams).
double slackOf(const Band& band) { return 1e-6 * band.Scale + 1e-9; }

model::Date addDays(model::Date d, int days) { return model::Date{std::chrono::sys_days{d} + std::chrono::days{days}}; }

// The day's kept meals and locked items.
DayMeals fixedItems(const PlanInput& input, const PlanRequest& request, model::Date date) {
    DayMeals fixed;
    auto planned = input.Planned.find(date);
    if (planned != input.Planned.end()) {
        for (const auto& [code, items] : planned->second) {
            if (items.empty()) continue;
            if (request.KeepExisting || !request.Meals.count(code)) fixed[code] = items;
        }
    }
    for (const LockedItem& lock : request.Locks) {
        if (lock.Date != date) continue;
        auto& items = fixed[lock.Meal];
        const PlanItem item{lock.FoodId, lock.Grams};
        if (std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
    }
    return fixed;
}

bool keptWhole(const PlanInput& input, const PlanRequest& request, model::Date date, std::string_view meal) {
    if (!request.KeepExisting) return false;
    auto planned = input.Planned.find(date);
    if (planned == input.Planned.end()) return false;
    auto it = planned->second.find(meal);
    return it != planned->second.end() && !it->second.empty();
}

void countUses(const DayMeals& meals, Usage& usage) {
    for (const auto& [code, items] : meals)
        for (const PlanItem& item : items) ++usage.Foods[item.FoodId];
}

}  // namespace

Proposal PlanMenus(const PlanInput& input, const PlanRequest& request) {
    const auto started = std::chrono::steady_clock::now();
    Proposal proposal;
    std::map<std::string, size_t, std::less<>> index;
    for (size_t i = 0; i < input.Foods.size(); ++i) index.emplace(input.Foods[i].Id, i);
    std::vector<size_t> allowed;
    for (size_t i = 0; i < input.Foods.size(); ++i)
        if (Allowed(input.Foods[i], request, input)) allowed.push_back(i);
    const std::vector<Band> bands = DailyBands(input, request);
    const Targets& targets = request.TargetsOverride ? *request.TargetsOverride : input.SavedTargets;
    const std::optional<double> energy = EnergyTarget(targets);
    std::optional<Band> energyBand;
    for (const Band& band : bands)
        if (band.Key == "kcal") energyBand = band;

    const int dayCount =
        static_cast<int>((std::chrono::sys_days{request.To} - std::chrono::sys_days{request.From}).count()) + 1;
    std::vector<DayMeals> fixed;
    for (int d = 0; d < dayCount; ++d) fixed.push_back(fixedItems(input, request, addDays(request.From, d)));

    Usage usage;
    for (int d = 0; d < dayCount; ++d) {
        const model::Date date = addDays(request.From, d);
        if (d % 7 == 0) {  // a new week: its kept and locked items count first
            usage = Usage{};
            for (int w = d; w < std::min(dayCount, d + 7); ++w) countUses(fixed[w], usage);
        }
        DayProblem day{date, static_cast<uint64_t>(d), fixed[d], {}, bands, energy, &index};
        CandidatePool pool{&input, &request, &allowed, &bands, &usage, {}, static_cast<uint64_t>(d)};
        for (const auto& [code, items] : day.Fixed)
            for (const PlanItem& item : items) pool.Today.insert(item.FoodId);
        for (std::string_view code : model::kMealTypes) {
            auto share = request.Meals.find(code);
            if (share == request.Meals.end() || keptWhole(input, request, date, code)) continue;
            FillMeal meal{std::string(code), share->second, MinItems(request, code), MaxItems(request, code), {}, {}};
            meal.Foods = FoodCandidates(pool, code);
            if (!day.Fixed.count(code)) meal.Saved = SavedCandidates(pool, code, index);
            day.Meals.push_back(std::move(meal));
        }
        const double spent =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        DaySolution solution =
            SolveDay(day, input, request, usage, std::max(50.0, (kBudgetMs - spent) / (dayCount - d)));
        if (solution.Size.NonZeros > proposal.Largest.NonZeros) proposal.Largest = solution.Size;
        proposal.DaysStoppedByTime += solution.StoppedByTime;

        ProposalDay out{date, day.Fixed, {}, 0};
        for (const FillMeal& meal : day.Meals) out.Meals[meal.Code];  // a meal filled with nothing is still listed
        for (const auto& [code, items] : solution.Chosen)
            for (const PlanItem& item : items) out.Meals[code].push_back(item);
        for (const auto& n : model::kNutrients) out.Totals[std::string(n.key)] = 0;
        for (const Band& band : bands) out.Totals[band.Key] += 0;
        AddTotals(input, index, out.Meals, out.Totals, &out.Cost);
        std::map<std::string, double, std::less<>> fixedTotals;
        for (const Band& band : bands) fixedTotals[band.Key] = 0;
        AddTotals(input, index, day.Fixed, fixedTotals, nullptr);
        for (const Band& band : bands) {
            const double reached = out.Totals[band.Key];
            if (Miss(band, reached) * band.Scale <= slackOf(band)) continue;
            const bool low = band.Lo && reached < *band.Lo;
            proposal.UnmetTargets.push_back({date, band.Key, "", low ? *band.Lo : *band.Hi, reached,
                                             BandReason(band, reached, fixedTotals[band.Key], request, energyBand)});
        }
        for (const FillMeal& meal : day.Meals) {
            auto it = out.Meals.find(meal.Code);
            const int64_t count = it == out.Meals.end() ? 0 : static_cast<int64_t>(it->second.size());
            if (count < meal.MinItems) {
                Reason reason = solution.Solved ? ItemsReason(meal.Code, count, meal.MinItems, request)
                                                : NoPlanReason(meal.Code);
                proposal.UnmetTargets.push_back(
                    {date, "items", meal.Code, double(meal.MinItems), double(count), std::move(reason)});
            }
        }
        countUses(solution.Chosen, usage);
        for (size_t s : solution.SavedChosen) ++usage.Saved[input.SavedMeals[s].Name];
        proposal.TotalCost += out.Cost;
        proposal.Days.push_back(std::move(out));
    }
    proposal.SolveMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return proposal;
}

}  // namespace planner
