#include "planner/request.h"

#include <chrono>
#include <cmath>

namespace planner {
namespace {

using util::Json;
using util::Status;

Status refuse(std::string message) { return Status::InvalidArgument(std::move(message)); }

model::Date addDays(model::Date d, int days) { return model::Date{std::chrono::sys_days{d} + std::chrono::days{days}}; }

Status readNumber(const Json& v, std::string_view key, double& out) {
    if (!v.is_number()) return refuse(std::string(key) + " must be a number");
    out = v.get<double>();
    if (!std::isfinite(out)) return refuse(std::string(key) + " must be a finite number");
    if (out < 0) return refuse(std::string(key) + " must not be negative");
    return Status::OK();
}

Status readCount(const Json& v, std::string_view key, int64_t& out) {
    double d = 0;
    if (Status s = readNumber(v, key, d); !s.ok()) return s;
    if (d != std::floor(d) || d > 1e9) return refuse(std::string(key) + " must be a whole number up to 1,000,000,000");
    out = static_cast<int64_t>(d);
    return Status::OK();
}

Status readDate(const Json& v, std::string_view key, model::Date& out) {
    if (!v.is_string()) return refuse(std::string(key) + " must be a date text (YYYY-MM-DD)");
    auto d = model::ParseDateAs(v.get<std::string>(), model::DateLayout::YearMonthDay);
    if (!d) return refuse(std::string(key) + " is not a date (YYYY-MM-DD): " + v.get<std::string>());
    out = *d;
    return Status::OK();
}

Status readMealCode(const Json& v, std::string_view key, model::MealType& out) {
    if (!v.is_string()) return refuse(std::string(key) + " must be a meal code");
    out = v.get<std::string>();
    if (model::MealSortIndex(out) < 0) return refuse("unknown meal code in " + std::string(key) + ": " + out);
    return Status::OK();
}

Status readIdSet(const Json& v, std::string_view key, std::set<std::string, std::less<>>& out) {
    if (!v.is_array()) return refuse(std::string(key) + " must be a list of texts");
    for (const Json& e : v) {
        if (!e.is_string()) return refuse(std::string(key) + " must be a list of texts");
        out.insert(e.get<std::string>());
    }
    return Status::OK();
}

Status readTargets(const Json& v, Targets& out) {
    if (!v.is_object()) return refuse("targets must be an object of {min, max}");
    for (const auto& [key, range] : v.items()) {
        if (!range.is_object()) return refuse("target " + key + " must be an object {min, max}");
        TargetRange r;
        for (const auto& [bound, value] : range.items()) {
            if (bound != "min" && bound != "max") return refuse("unknown key in target " + key + ": " + bound);
            if (value.is_null()) continue;
            double d = 0;
            if (Status s = readNumber(value, "target " + key + "." + bound, d); !s.ok()) return s;
            (bound == "min" ? r.Min : r.Max) = d;
        }
        if (r.Min && r.Max && *r.Min > *r.Max) return refuse("target " + key + ": min is above max");
        out[key] = r;
    }
    return Status::OK();
}

Status readLocks(const Json& v, std::vector<LockedItem>& out) {
    if (!v.is_array()) return refuse("lock must be a list of {date, meal, food_id, grams}");
    for (const Json& e : v) {
        if (!e.is_object()) return refuse("lock must be a list of {date, meal, food_id, grams}");
        LockedItem item;
        bool seen[4] = {false, false, false, false};
        for (const auto& [key, value] : e.items()) {
            Status s;
            if (key == "date") {
                s = readDate(value, "lock.date", item.Date);
                seen[0] = true;
            } else if (key == "meal") {
                s = readMealCode(value, "lock.meal", item.Meal);
                seen[1] = true;
            } else if (key == "food_id") {
                if (!value.is_string()) return refuse("lock.food_id must be a text");
                item.FoodId = value.get<std::string>();
                seen[2] = true;
            } else if (key == "grams") {
                s = readCount(value, "lock.grams", item.Grams);
                seen[3] = true;
            } else {
                return refuse("unknown key in lock: " + key);
            }
            if (!s.ok()) return s;
        }
        if (!(seen[0] && seen[1] && seen[2] && seen[3])) return refuse("lock items need date, meal, food_id and grams");
        out.push_back(std::move(item));
    }
    return Status::OK();
}

Status readMeals(const Json& v, std::map<model::MealType, double, std::less<>>& out) {
    if (!v.is_object()) return refuse("meals must be an object of meal code to share");
    out.clear();
    for (const auto& [code, share] : v.items()) {
        if (model::MealSortIndex(code) < 0) return refuse("unknown meal code in meals: " + code);
        double d = 0;
        if (Status s = readNumber(share, "meals." + code, d); !s.ok()) return s;
        out[code] = d;
    }
    return Status::OK();
}

Status readEnum(const Json& v, std::string_view key, std::initializer_list<std::string_view> names, int& out) {
    if (!v.is_string()) return refuse(std::string(key) + " must be a text");
    int i = 0;
    for (std::string_view n : names) {
        if (v.get<std::string>() == n) {
            out = i;
            return Status::OK();
        }
        ++i;
    }
    return refuse("unknown " + std::string(key) + ": " + v.get<std::string>());
}

}  // namespace

bool IsSnack(std::string_view meal) {
    return meal == "mtMorningSnack" || meal == "mtAfternoonSnack" || meal == "mtEveningSnack";
}

PlanRequest DefaultRequest(model::Date today) {
    PlanRequest r;
    r.From = addDays(today, 1);
    r.To = addDays(today, 7);
    r.Meals = {{"mtBreakfast", 0.25}, {"mtLunch", 0.35}, {"mtDinner", 0.30}, {"mtAfternoonSnack", 0.10}};
    return r;
}

util::Result<PlanRequest> ReadRequest(const Json& json, model::Date today) {
    PlanRequest r = DefaultRequest(today);
    if (json.is_null()) return r;
    if (!json.is_object()) return refuse("the request must be an object");
    bool hasFrom = false, hasTo = false;
    for (const auto& [key, v] : json.items()) {
        Status s;
        int e = 0;
        if (key == "from") {
            s = readDate(v, key, r.From);
            hasFrom = true;
        } else if (key == "to") {
            s = readDate(v, key, r.To);
            hasTo = true;
        } else if (key == "meals")
            s = readMeals(v, r.Meals);
        else if (key == "mode") {
            s = readEnum(v, key, {"balanced", "cheapest"}, e);
            r.PlanMode = static_cast<Mode>(e);
        } else if (key == "diet") {
            s = readEnum(v, key, {"any", "vegetarian", "vegetarian_fish", "vegan"}, e);
            r.PlanDiet = static_cast<Diet>(e);
        } else if (key == "exclude")
            s = readIdSet(v, key, r.Exclude);
        else if (key == "prefer")
            s = readIdSet(v, key, r.Prefer);
        else if (key == "keep_existing") {
            if (!v.is_boolean()) return refuse("keep_existing must be true or false");
            r.KeepExisting = v.get<bool>();
        } else if (key == "lock")
            s = readLocks(v, r.Locks);
        else if (key == "targets")
            s = readTargets(v, r.TargetsOverride.emplace());
        else if (key == "tolerance") {
            s = readNumber(v, key, r.Tolerance);
            if (s.ok() && r.Tolerance >= 1) return refuse("tolerance must be below 1");
        } else if (key == "step_grams")
            s = readCount(v, key, r.StepGrams.emplace());
        else if (key == "max_grams_per_item")
            s = readCount(v, key, r.MaxGramsPerItem);
        else if (key == "max_uses_per_week")
            s = readCount(v, key, r.MaxUsesPerWeek.emplace());
        else if (key == "min_items_per_meal")
            s = readCount(v, key, r.MinItemsPerMeal.emplace());
        else if (key == "max_items_per_meal")
            s = readCount(v, key, r.MaxItemsPerMeal.emplace());
        else if (key == "seed") {
            int64_t seed = 0;
            s = readCount(v, key, seed);
            r.Seed = static_cast<uint64_t>(seed);
        } else
            return refuse("unknown key: " + key);
        if (!s.ok()) return s;
    }
    if (hasFrom && !hasTo) r.To = addDays(r.From, 6);
    if (hasTo && !hasFrom && std::chrono::sys_days{r.To} < std::chrono::sys_days{r.From}) r.From = r.To;
    if (std::chrono::sys_days{r.To} < std::chrono::sys_days{r.From}) return refuse("to is before from");
    if ((std::chrono::sys_days{r.To} - std::chrono::sys_days{r.From}).count() >= 366)
        return refuse("the range of dates is longer than a year");
    if (r.MinItemsPerMeal && r.MaxItemsPerMeal && *r.MinItemsPerMeal > *r.MaxItemsPerMeal)
        return refuse("min_items_per_meal is above max_items_per_meal");
    if (r.MaxGramsPerItem == 0) return refuse("max_grams_per_item must be above 0");
    return r;
}

int64_t MinItems(const PlanRequest& request, std::string_view meal) {
    if (request.MinItemsPerMeal) return *request.MinItemsPerMeal;
    return IsSnack(meal) ? 1 : 2;
}

int64_t MaxItems(const PlanRequest& request, std::string_view meal) {
    if (request.MaxItemsPerMeal) return *request.MaxItemsPerMeal;
    return std::max<int64_t>(IsSnack(meal) ? 2 : 5, MinItems(request, meal));
}

int64_t MaxFoodUses(const PlanRequest& request) { return request.MaxUsesPerWeek.value_or(3); }
int64_t MaxSavedMealUses(const PlanRequest& request) { return request.MaxUsesPerWeek.value_or(2); }

}  // namespace planner
