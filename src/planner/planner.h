#pragma once
// The planner: proposes the meals of a range of days from the foods and
// saved meals it is given, under the request's hard rules, as close to the
// daily targets as the foods allow, and says which targets it cannot meet.
//
// Method: one mixed-integer program per day (day_model.h) over pruned
// candidates (candidates.h), the days in date order, with the uses of each
// food and saved meal carried from day to day within each seven-day window
// (from `from`), so the week's variety caps hold and repeats cost more.
#include <vector>

#include "planner/proposal.h"
#include "planner/records.h"
#include "planner/request.h"

namespace planner {

// The proposal for every day from request.From to request.To. Never fails:
// what cannot be met is in the proposal's UnmetTargets, each with its
// reason. Deterministic for the same input, request and seed, unless a day
// hits the solver's time limit (a safety net the benchmarks stay far from).
Proposal PlanMenus(const PlanInput& input, const PlanRequest& request);

// Up to five foods, with grams on their steps, that each bring the day's
// totals closest to the targets when added to it; best first (of equally
// close ones, the one adding less energy). Only foods
// that pass the hard rules and are not in the day yet; none when the day
// meets every target or no food brings it closer.
std::vector<PlanItem> SuggestFoods(const PlanInput& input, const ProposalDay& day, const PlanRequest& request);

}  // namespace planner
