// The extra nutrients and prices: the nutrient table, foods' extras, the
// nutrient targets and the currency setting.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "bridge/bridge.h"
#include "i18n/i18n.h"
#include "model/coerce.h"
#include "model/currency.h"
#include "model/extra_nutrients.h"
#include "model/food_extras.h"
#include "model/targets.h"

namespace bridge {

namespace {

constexpr const char* kNutrientTargetsKey = "nutrient_targets";
constexpr const char* kCurrencyKey = "currency";

// An extras record as get_food_extras answers it: the dictionary form
// without a null price or an empty partial list.
util::Json extrasAnswer(const model::FoodExtras& extras) {
    util::Json dict = model::ExtrasToDict(extras);
    if (dict["price"].is_null()) dict.erase("price");
    if (dict["partial"].empty()) dict.erase("partial");
    return dict;
}

util::Json storedTargets(const util::Json& settings) {
    if (!settings.is_object()) return util::Json::object();
    const auto it = settings.find(kNutrientTargetsKey);
    if (it == settings.end() || !it->is_object()) return util::Json::object();
    return *it;
}

// The locale the default currency follows: the display language when one
// is chosen (a bare language names no region), else the system's monetary
// locale.
std::string currencyLocale(const util::Json& settings) {
    const auto it = settings.find("display_language");
    const std::string language = i18n::ResolveDisplayLanguage(it == settings.end() ? util::Json() : *it);
    if (language != "auto") return language;
    for (const char* name : {"LC_ALL", "LC_MONETARY", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return "";
}

// The group's name in get_nutrient_table's answer: where the editor files
// the nutrient.
const char* groupName(model::ExtraGroup group) {
    switch (group) {
        case model::ExtraGroup::kVitamins: return "vitamins";
        case model::ExtraGroup::kMinerals: return "minerals";
        case model::ExtraGroup::kFats: return "fats";
        case model::ExtraGroup::kOther: return "other";
    }
    return "other";
}

}  // namespace

util::Json Bridge::GetNutrientTable() {
    util::Json table = util::Json::array();
    for (const model::ExtraNutrient& n : model::kExtraNutrients) {
        table.push_back({{"key", n.key},
                         {"unit", n.unit},
                         {"nrv", n.nrv ? util::Json(*n.nrv) : util::Json()},
                         {"group", groupName(n.group)}});
    }
    return table;
}

util::Json Bridge::GetFoodExtras() {
    std::lock_guard lock(mu_);
    return answerOf(catalog_->AllFoodExtras(), [](const storage::StoredExtras& all) {
        util::Json answer = util::Json::object();
        for (const auto& [id, extras] : all) answer[id] = extrasAnswer(*extras);
        return answer;
    });
}

util::Json Bridge::SaveFoodExtras(const std::string& foodId, const util::Json& extras) {
    std::lock_guard lock(mu_);
    return answerOf(catalog_->SaveFoodExtras(foodId, extras, uiLocale()), [](catalog::Done) { return util::Json("OK"); });
}

util::Json Bridge::GetNutrientTargets() { return NutrientTargetsOf(repo_->LoadState()); }

util::Json NutrientTargetsOf(const util::Json& settings) {
    return model::NutrientTargetsWithDefaults(storedTargets(settings));
}

util::Json Bridge::SaveNutrientTargets(const util::Json& targets) {
    const util::Json given = targets.is_object() ? targets : util::Json::object();
    // Check every member before anything is written; null takes a key back
    // to its default.
    for (const auto& [key, value] : given.items()) {
        if (model::FindExtraNutrient(key) == nullptr || (!value.is_null() && !model::ReadNutrientTarget(value))) {
            return i18n::APIError("invalid_nutrient_target", util::Json{{"key", key}});
        }
    }
    std::lock_guard lock(mu_);
    // Under the lock, like the daily targets, so other settings saved
    // meanwhile are not lost.
    util::Json merged = storedTargets(repo_->LoadState());
    for (const auto& [key, value] : given.items()) {
        if (value.is_null()) {
            merged.erase(key);
        } else {
            merged[key] = *model::ReadNutrientTarget(value);
        }
    }
    const util::Status status = repo_->UpdateState(util::Json{{kNutrientTargetsKey, merged}});
    if (!status.ok()) return genericError(status.message());
    return "OK";
}

util::Json Bridge::GetCurrency() {
    const util::Json settings = repo_->LoadState();
    const auto it = settings.find(kCurrencyKey);
    if (it != settings.end() && it->is_string() && model::IsCurrencyCode(it->get<std::string>())) return *it;
    return std::string(model::DefaultCurrencyForLocale(currencyLocale(settings)));
}

util::Json Bridge::SaveCurrency(const util::Json& code) {
    if (!code.is_string() || !model::IsCurrencyCode(code.get<std::string>())) {
        return i18n::APIError("invalid_currency", util::Json{{"value", model::toString(code)}});
    }
    std::lock_guard lock(mu_);
    const util::Status status = repo_->UpdateState(util::Json{{kCurrencyKey, code}});
    if (!status.ok()) return genericError(status.message());
    return "OK";
}

util::Json Bridge::GetCurrencies() {
    util::Json codes = util::Json::array();
    for (const std::string_view code : model::MoneyCodes()) codes.push_back(std::string(code));
    return codes;
}

}  // namespace bridge
