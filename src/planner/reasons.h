#pragma once
// The words of an unmet target: what the plan reaches and under which
// rules, so a user sees what to change instead of a bare "no solution".
#include <optional>
#include <string>

#include "planner/request.h"
#include "planner/rules.h"

namespace planner {

// A number as a reason shows it: whole with thousands commas from 100 up,
// else with at most one decimal ("2,000", "71", "4.5").
std::string ReasonNumber(double value);

// Why `band` is missed at `reached`: "at most 71 g of proteins a day with
// vegan foods within 1,900-2,100 kcal". `fixedOnly` is the part the kept and
// locked items alone give, which is named when it alone passes the upper
// bound.
std::string BandReason(const Band& band, double reached, double fixedOnly, const PlanRequest& request,
                       const std::optional<Band>& energy);

// Why a meal gets `count` items where `wanted` were asked.
std::string ItemsReason(std::string_view meal, int64_t count, int64_t wanted, const PlanRequest& request);

}  // namespace planner
