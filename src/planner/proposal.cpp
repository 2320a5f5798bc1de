#include "planner/proposal.h"

namespace planner {

util::Json ProposalToJson(const Proposal& proposal) {
    using util::Json;
    Json days = Json::array();
    for (const ProposalDay& day : proposal.Days) {
        Json meals = Json::object();
        for (const auto& [code, items] : day.Meals) {
            Json list = Json::array();
            for (const PlanItem& item : items) list.push_back({{"food_id", item.FoodId}, {"grams", item.Grams}});
            meals[code] = std::move(list);
        }
        Json totals = Json::object();
        for (const auto& [key, value] : day.Totals) totals[key] = value;
        days.push_back({{"date", model::FormatDateISO(day.Date)},
                        {"meals", std::move(meals)},
                        {"totals", std::move(totals)},
                        {"cost", day.Cost}});
    }
    Json unmet = Json::array();
    for (const Unmet& u : proposal.UnmetTargets) {
        Json entry = {{"date", model::FormatDateISO(u.Date)},
                      {"key", u.Key},
                      {"target", u.Target},
                      {"reached", u.Reached},
                      {"reason", u.Why.Text},
                      {"reason_id", u.Why.Id},
                      {"reason_args", u.Why.Args}};
        if (!u.Meal.empty()) entry["meal"] = u.Meal;
        unmet.push_back(std::move(entry));
    }
    return {{"days", std::move(days)},
            {"total_cost", proposal.TotalCost},
            {"unmet", std::move(unmet)},
            {"solve_ms", proposal.SolveMs}};
}

}  // namespace planner
