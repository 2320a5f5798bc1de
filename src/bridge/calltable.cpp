#include "bridge/calltable.h"

#include <cmath>
#include <functional>
#include <memory>
#include <thread>

#include "bridge/nonfinite.h"
#include "i18n/i18n.h"
#include "util/json.h"

namespace bridge {

namespace {

enum class Param { Text, Dict, Flag, Any };

using Args = std::vector<util::Json>;
using Operation = std::function<util::Json(Bridge&, const Args&)>;
// An operation that answers JSON text it wrote itself (large answers that
// are cheaper written straight than built as a tree, or kept between calls).
using EncodedOperation = std::function<std::shared_ptr<const std::string>(Bridge&, const Args&)>;

struct Call {
    const char* name;
    std::vector<Param> params;
    Operation run;
    EncodedOperation runEncoded = nullptr;
};

const std::string& text(const Args& a, size_t i) { return a[i].get_ref<const std::string&>(); }

const std::vector<Call>& table() {
    using P = Param;
    static const std::vector<Call> calls = {
        {"get_foods", {}, nullptr, [](Bridge& b, const Args&) { return b.GetFoodsJSON(); }},
        {"get_nations", {}, [](Bridge& b, const Args&) { return b.GetNations(); }},
        {"get_display_language_options", {P::Text, P::Text},
         [](Bridge& b, const Args& a) { return b.GetDisplayLanguageOptions(text(a, 0), text(a, 1)); }},
        {"get_language_prompt_lines", {}, [](Bridge& b, const Args&) { return b.GetLanguagePromptLines(); }},
        {"get_ui_strings", {P::Text, P::Text},
         [](Bridge& b, const Args& a) { return b.GetUIStrings(text(a, 0), text(a, 1)); }},
        {"get_app_settings", {}, [](Bridge& b, const Args&) { return b.GetAppSettings(); }},
        {"save_app_settings", {P::Dict}, [](Bridge& b, const Args& a) { return b.SaveAppSettings(a[0]); }},
        {"complete_language_prompt", {P::Text},
         [](Bridge& b, const Args& a) { return b.CompleteLanguagePrompt(text(a, 0)); }},
        {"get_meal_types", {}, [](Bridge& b, const Args&) { return b.GetMealTypes(); }},
        {"get_menus", {}, nullptr,
         [](Bridge& b, const Args&) { return std::make_shared<const std::string>(b.GetMenusJSON()); }},
        {"get_menu", {P::Text}, [](Bridge& b, const Args& a) { return b.GetMenu(text(a, 0)); }},
        {"save_food", {P::Dict, P::Text}, [](Bridge& b, const Args& a) { return b.SaveFood(a[0], text(a, 1)); }},
        {"delete_food", {P::Text}, [](Bridge& b, const Args& a) { return b.DeleteFood(text(a, 0)); }},
        {"save_menu", {P::Dict, P::Text, P::Flag},
         [](Bridge& b, const Args& a) { return b.SaveMenu(a[0], text(a, 1), a[2].get<bool>()); }},
        {"delete_menu", {P::Text}, [](Bridge& b, const Args& a) { return b.DeleteMenu(text(a, 0)); }},
        {"export_menu", {P::Text}, [](Bridge& b, const Args& a) { return b.ExportMenu(text(a, 0)); }},
        {"realign_menu_foods", {P::Text}, [](Bridge& b, const Args& a) { return b.RealignMenuFoods(text(a, 0)); }},
        {"get_shared_ui_paths", {}, [](Bridge& b, const Args&) { return b.GetSharedUIPaths(); }},
        {"get_ui_preferences", {}, [](Bridge& b, const Args&) { return b.GetUIPreferences(); }},
        {"set_look_and_feel", {P::Text}, [](Bridge& b, const Args& a) { return b.SetLookAndFeel(text(a, 0)); }},
        {"save_recent_lists", {P::Any, P::Any},
         [](Bridge& b, const Args& a) { return b.SaveRecentLists(a[0], a[1]); }},
        {"app_ready", {}, [](Bridge& b, const Args&) { return b.AppReady(); }},
        // Calls added beside the original table; they keep their places after it.
        {"get_daily_targets", {}, [](Bridge& b, const Args&) { return b.GetDailyTargets(); }},
        {"save_daily_targets", {P::Dict}, [](Bridge& b, const Args& a) { return b.SaveDailyTargets(a[0]); }},
        {"set_menu_date", {P::Text, P::Text},
         [](Bridge& b, const Args& a) { return b.SetMenuDate(text(a, 0), text(a, 1)); }},
        {"copy_menu", {P::Text, P::Text, P::Text},
         [](Bridge& b, const Args& a) { return b.CopyMenu(text(a, 0), text(a, 1), text(a, 2)); }},
        {"get_week_first_day", {}, [](Bridge& b, const Args&) { return b.GetWeekFirstDay(); }},
        {"save_week_first_day", {P::Any}, [](Bridge& b, const Args& a) { return b.SaveWeekFirstDay(a[0]); }},
        {"get_table_sorts", {}, [](Bridge& b, const Args&) { return b.GetTableSorts(); }},
        {"save_table_sort", {P::Text, P::Text, P::Text},
         [](Bridge& b, const Args& a) { return b.SaveTableSort(text(a, 0), text(a, 1), text(a, 2)); }},
        {"get_recipes", {}, [](Bridge& b, const Args&) { return b.GetRecipes(); }},
        {"save_recipe", {P::Dict, P::Text}, [](Bridge& b, const Args& a) { return b.SaveRecipe(a[0], text(a, 1)); }},
        {"delete_recipe", {P::Text}, [](Bridge& b, const Args& a) { return b.DeleteRecipe(text(a, 0)); }},
        {"get_portions", {P::Text}, [](Bridge& b, const Args& a) { return b.GetPortions(text(a, 0)); }},
        {"save_portions", {P::Text, P::Any},
         [](Bridge& b, const Args& a) { return b.SavePortions(text(a, 0), a[1]); }},
        {"get_shopping_list", {P::Text, P::Text},
         [](Bridge& b, const Args& a) { return b.GetShoppingList(text(a, 0), text(a, 1)); }},
        {"export_menu_as", {P::Text, P::Text},
         [](Bridge& b, const Args& a) { return b.ExportMenuAs(text(a, 0), text(a, 1)); }},
        {"export_shopping_list", {P::Text, P::Text, P::Text},
         [](Bridge& b, const Args& a) { return b.ExportShoppingList(text(a, 0), text(a, 1), text(a, 2)); }},
        {"export_foods", {P::Text}, [](Bridge& b, const Args& a) { return b.ExportFoods(text(a, 0)); }},
        {"preview_food_import", {}, [](Bridge& b, const Args&) { return b.PreviewFoodImport(); }},
        {"commit_food_import", {P::Text, P::Text},
         [](Bridge& b, const Args& a) { return b.CommitFoodImport(text(a, 0), text(a, 1)); }},
        {"get_food_import_progress", {}, [](Bridge& b, const Args&) { return b.GetFoodImportProgress(); }},
        {"get_food_usage", {P::Text}, [](Bridge& b, const Args& a) { return b.GetFoodUsage(text(a, 0)); }},
        {"get_diet", {}, [](Bridge& b, const Args&) { return b.GetDiet(); }},
        {"save_diet", {P::Any}, [](Bridge& b, const Args& a) { return b.SaveDiet(a[0]); }},
        {"get_nutrient_table", {}, [](Bridge& b, const Args&) { return b.GetNutrientTable(); }},
        {"get_food_extras", {}, [](Bridge& b, const Args&) { return b.GetFoodExtras(); }},
        {"save_food_extras", {P::Text, P::Any},
         [](Bridge& b, const Args& a) { return b.SaveFoodExtras(text(a, 0), a[1]); }},
        {"get_nutrient_targets", {}, [](Bridge& b, const Args&) { return b.GetNutrientTargets(); }},
        {"save_nutrient_targets", {P::Dict}, [](Bridge& b, const Args& a) { return b.SaveNutrientTargets(a[0]); }},
        {"get_currency", {}, [](Bridge& b, const Args&) { return b.GetCurrency(); }},
        {"save_currency", {P::Any}, [](Bridge& b, const Args& a) { return b.SaveCurrency(a[0]); }},
        {"get_saved_meals", {}, [](Bridge& b, const Args&) { return b.GetSavedMeals(); }},
        {"save_saved_meal", {P::Dict, P::Text},
         [](Bridge& b, const Args& a) { return b.SaveSavedMeal(a[0], text(a, 1)); }},
        {"delete_saved_meal", {P::Text}, [](Bridge& b, const Args& a) { return b.DeleteSavedMeal(text(a, 0)); }},
        {"plan_menus", {P::Any}, [](Bridge& b, const Args& a) { return b.PlanMenus(a[0]); }},
        {"accept_plan", {P::Any}, [](Bridge& b, const Args& a) { return b.AcceptPlan(a[0]); }},
        {"suggest_foods", {P::Text, P::Any},
         [](Bridge& b, const Args& a) { return b.SuggestFoods(text(a, 0), a[1]); }},
        {"get_currencies", {}, [](Bridge& b, const Args&) { return b.GetCurrencies(); }},
        {"get_layout_direction", {}, [](Bridge& b, const Args&) { return b.GetLayoutDirection(); }},
        {"save_layout_direction", {P::Any}, [](Bridge& b, const Args& a) { return b.SaveLayoutDirection(a[0]); }},
    };
    return calls;
}

const Call* findCall(std::string_view name) {
    for (const Call& c : table()) {
        if (name == c.name) return &c;
    }
    return nullptr;
}

std::string kindName(const util::Json& v) {
    if (v.is_string()) return "string";
    if (v.is_number()) return "number";
    if (v.is_boolean()) return "bool";
    if (v.is_array()) return "array";
    if (v.is_object()) return "object";
    return "null";
}

// Decodes one argument in place; empty on success, else the decoder's message.
std::string decode(util::Json& value, Param param) {
    switch (param) {
        case Param::Any: return {};
        case Param::Text:
            if (value.is_null()) value = "";
            if (value.is_string()) return {};
            return "json: cannot unmarshal " + kindName(value) + " into value of type string";
        case Param::Dict:
            if (value.is_null() || value.is_object()) return {};
            return "json: cannot unmarshal " + kindName(value) + " into value of type map[string]interface {}";
        case Param::Flag:
            if (value.is_null()) value = false;
            if (value.is_boolean()) return {};
            return "json: cannot unmarshal " + kindName(value) + " into value of type bool";
    }
    return {};
}

// NaN and infinities have no JSON form.
bool findUnencodable(const util::Json& v, std::string& what) {
    if (v.is_number_float() && !std::isfinite(v.get<double>())) {
        const double d = v.get<double>();
        what = std::isnan(d) ? "NaN" : (d > 0 ? "+Inf" : "-Inf");
        return true;
    }
    if (v.is_array() || v.is_object()) {
        for (const auto& item : v) {
            if (findUnencodable(item, what)) return true;
        }
    }
    return false;
}

SharedAnswer answer(int status, std::string json) {
    return {status, std::make_shared<const std::string>(std::move(json))};
}

SharedAnswer reject(const std::string& message) { return answer(-1, util::QuoteJSON(message)); }

}  // namespace

std::vector<std::string> CallNames() {
    std::vector<std::string> names;
    for (const Call& c : table()) names.emplace_back(c.name);
    return names;
}

SharedAnswer InvokeShared(Bridge& bridge, std::string_view name, std::string_view argsJson) {
    const Call* call = findCall(name);
    if (call == nullptr) return reject("unknown function " + std::string(name));
    auto parsed = util::ParseJSONFloats(argsJson.empty() ? std::string_view("[]") : argsJson);
    if (!parsed.ok()) {
        // A number JSON cannot hold is the caller's value, not a malformed
        // call: it answers the error form, and the operation never runs.
        if (HasNonFiniteNumber(argsJson)) return answer(0, util::QuoteJSON(i18n::APIError("argument_not_finite")));
        return reject(parsed.error());
    }
    if (!parsed->is_array()) return reject("json: cannot unmarshal " + kindName(*parsed) + " into value of type []");
    Args args(parsed->begin(), parsed->end());
    if (args.size() != call->params.size()) return reject("function arguments mismatch");
    for (size_t i = 0; i < args.size(); ++i) {
        if (std::string err = decode(args[i], call->params[i]); !err.empty()) return reject(err);
    }
    util::Json result;
    try {
        if (call->runEncoded) return {0, call->runEncoded(bridge, args)};
        result = call->run(bridge, args);
    } catch (const std::exception& e) {
        // Operations answer failures as values; anything thrown is a fault
        // that must not take the process down.
        result = genericError(e.what());
    }
    std::string what;
    if (findUnencodable(result, what)) return reject("json: unsupported value: " + what);
    return answer(0, util::DumpJSON(result));
}

CallAnswer Invoke(Bridge& bridge, std::string_view name, std::string_view argsJson) {
    const SharedAnswer shared = InvokeShared(bridge, name, argsJson);
    return {shared.status, *shared.json};
}

util::Status bindAPI(Binding& binding, Bridge& bridge) {
    for (const Call& c : table()) {
        const std::string name = c.name;
        util::Status err = binding.Bind(name, [&binding, &bridge, name](const std::string& id, const std::string& args) {
            bridge.CallStarted();
            std::thread([&binding, &bridge, name, id, args] {
                {
                    // The answer is freed before the call counts as finished.
                    const SharedAnswer answer = InvokeShared(bridge, name, args);
                    binding.Return(id, answer.status, *answer.json);
                }
                bridge.CallFinished();
            }).detach();
        });
        if (!err.ok()) return util::Status::Failed("bind " + name + ": " + err.message());
    }
    return {};
}

}  // namespace bridge
