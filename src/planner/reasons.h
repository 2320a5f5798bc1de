#pragma once
// The words of an unmet target: what the plan reaches and under which
// rules, so a user sees what to change instead of a bare "no solution".
// Each reason comes twice: as an English sentence, and as the id of the
// sentence's shape with its named values, for a page that words it in the
// user's language.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "planner/request.h"
#include "planner/rules.h"
#include "util/json.h"

namespace planner {

// `Text` is the English sentence. `Id` names its shape, one of
//   fixed_over          {key, unit, amount}
//   band_low            {key, unit, amount, diet, priced, excluded}
//   band_low_in_energy  band_low's + {energy_lo, energy_hi}
//   energy_low          {key, unit, amount, diet, priced, excluded, max_grams}
//   band_high           as band_low
//   band_high_in_energy as band_low_in_energy
//   items_short         {meal, count, wanted, diet, priced, excluded, max_uses}
//   no_plan_in_time     {meal}
// and `Args` holds those values: numbers unrounded, `key` a nutrient key,
// `meal` a meal type code, `diet` the request's diet word ("any", "vegan",
// "vegetarian", "vegetarian_fish"), `priced` whether only priced foods
// count (cheapest mode), `excluded` whether the request leaves foods out.
struct Reason {
    std::string Text;
    std::string Id;
    util::Json Args = util::Json::object();
};

// A number as a reason shows it: whole with thousands commas from 100 up,
// else with at most one decimal ("2,000", "71", "4.5").
std::string ReasonNumber(double value);

// Why `band` is missed at `reached`: "at most 71 g of proteins a day with
// vegan foods within 1,900-2,100 kcal". `fixedOnly` is the part the kept and
// locked items alone give, which is named when it alone passes the upper
// bound.
Reason BandReason(const Band& band, double reached, double fixedOnly, const PlanRequest& request,
                  const std::optional<Band>& energy);

// Why a meal gets `count` items where `wanted` were asked.
Reason ItemsReason(std::string_view meal, int64_t count, int64_t wanted, const PlanRequest& request);

// A day whose search the time limit ended before any plan, for its meal
// `meal` that got fewer items than asked.
Reason NoPlanReason(std::string_view meal);

}  // namespace planner
