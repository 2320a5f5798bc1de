#pragma once
// The native object behind the page's calls: it owns the settings
// repository and the catalog (the domain: foods, recipes, menus, imports,
// which looks at the folders once per operation), decodes each call's
// arguments, calls the catalog and answers with a JSON value. Failures are
// answers (error strings "ERROR:<code>[:<json>]"), never exceptions.
//
// Thread safety: operations may be called from any thread and overlap; each
// one holds the bridge's lock for its reload, catalog work and settings
// update. The export releases the lock while its save dialog is open.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/binding.h"
#include "catalog/catalog.h"
#include "meta/meta.h"
#include "model/food.h"
#include "model/food_list.h"
#include "model/menu.h"
#include "nations/catalog.h"
#include "planner/records.h"
#include "planner/request.h"
#include "state/repository.h"
#include "util/json.h"
#include "util/result.h"

namespace bridge {

// A read-only view of a list shared with the catalog: iterates, and converts
// to the list, like the list itself.
template <typename T>
class SharedList {
public:
    SharedList() : list_(std::make_shared<const std::vector<T>>()) {}
    explicit SharedList(std::shared_ptr<const std::vector<T>> list)
        : list_(list ? std::move(list) : std::make_shared<const std::vector<T>>()) {}
    auto begin() const { return list_->begin(); }
    auto end() const { return list_->end(); }
    size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }
    operator const std::vector<T>&() const { return *list_; }
    const std::shared_ptr<const std::vector<T>>& shared() const { return list_; }

private:
    std::shared_ptr<const std::vector<T>> list_;
};

class Bridge {
public:
    // Builds the bridge of the running program: finds the data folder,
    // reads its nations file once into the nations catalog (the compiled-in
    // list when the file yields no nation), opens the settings repository
    // and the catalog (which prepares the data folders) and loads foods and
    // menus once. `meta` is the program's record for the page's
    // preferences. `closeSplash` runs at the reveal; it may be empty.
    static util::Result<std::unique_ptr<Bridge>> newBridge(meta::Meta meta, bool debug,
                                                           std::function<void()> closeSplash);

    // `nations` is the nations catalog the food catalog was opened with.
    Bridge(std::unique_ptr<state::Repository> repo, std::unique_ptr<catalog::Catalog> catalog,
           std::shared_ptr<const nations::Catalog> nations, meta::Meta meta, bool debug,
           std::function<void()> closeSplash);
    ~Bridge();

    // Reloads foods, then menus (catalog::Catalog::Refresh). On failure the
    // lists keep their previous content. Callers hold the lock.
    util::Status refresh();

    // The window's dispatcher, set once the window exists (none: exports
    // answer no_window_available).
    void SetWindow(std::shared_ptr<Dispatcher> window);
    // What the reveal does (size and show the window); run at most once by
    // revealUI, together with the splash hook.
    void SetRevealAction(std::function<void()> action);
    // Runs the reveal once per bridge; later calls do nothing.
    void revealUI();

    bool debug() const { return debug_; }
    state::Repository& repo() { return *repo_; }

    // Foods and menus (food_ops.cpp).
    util::Json GetFoods();
    // get_foods' answer as JSON text ("null" when loading fails), the same
    // text GetFoods' value encodes to; kept while the foods and the display
    // language stay the same.
    std::shared_ptr<const std::string> GetFoodsJSON();
    util::Json GetMealTypes();
    util::Json GetMenus();
    // get_menus' answer as JSON text ("null" when loading fails), the same
    // text GetMenus' value encodes to, written without that value's tree.
    std::string GetMenusJSON();
    util::Json GetMenu(const std::string& name);
    util::Json SaveFood(const util::Json& food, const std::string& editedId);
    util::Json DeleteFood(const std::string& id);
    util::Json SaveMenu(const util::Json& menu, const std::string& editedName, bool saveAsNew);
    util::Json DeleteMenu(const std::string& name);
    util::Json RealignMenuFoods(const std::string& name);

    // Settings, strings and preferences (settings_ops.cpp).
    util::Json GetNations();
    util::Json GetDisplayLanguageOptions(const std::string& language, const std::string& hint);
    util::Json GetLanguagePromptLines();
    util::Json GetUIStrings(const std::string& language, const std::string& hint);
    util::Json GetAppSettings();
    util::Json SaveAppSettings(const util::Json& settings);
    util::Json CompleteLanguagePrompt(const std::string& language);
    util::Json GetSharedUIPaths();
    util::Json GetUIPreferences();
    // The look in force now: the stored look when the catalog has it, else the
    // application's default look (the look get_ui_preferences answers).
    std::string LookInForce();
    util::Json SetLookAndFeel(const std::string& value);
    util::Json SaveRecentLists(const util::Json& foodIds, const util::Json& menuNames);
    util::Json AppReady();

    // Sort order of the workspace tables (table_sort_ops.cpp): the stored
    // sorts, and one table's sort set (direction "asc" or "desc") or
    // cleared (direction empty: the catalog order).
    util::Json GetTableSorts();
    util::Json SaveTableSort(const std::string& table, const std::string& column, const std::string& direction);

    // Export (export_ops.cpp).
    util::Json ExportMenu(const std::string& name);

    // Daily targets and the week's menus (week_ops.cpp).
    util::Json GetDailyTargets();
    util::Json SaveDailyTargets(const util::Json& targets);
    util::Json SetMenuDate(const std::string& name, const std::string& date);
    util::Json CopyMenu(const std::string& name, const std::string& newName, const std::string& date);
    util::Json GetWeekFirstDay();
    util::Json SaveWeekFirstDay(const util::Json& day);
    // Recipes and portions (recipe_ops.cpp).
    util::Json GetRecipes();
    util::Json SaveRecipe(const util::Json& recipe, const std::string& originalId);
    util::Json DeleteRecipe(const std::string& id);
    util::Json GetPortions(const std::string& foodId);
    util::Json SavePortions(const std::string& foodId, const util::Json& portions);
    // Shopping list and the table exports (table_ops.cpp).
    util::Json GetShoppingList(const std::string& from, const std::string& to);
    util::Json ExportMenuAs(const std::string& name, const std::string& format);
    util::Json ExportShoppingList(const std::string& from, const std::string& to, const std::string& format);
    util::Json ExportFoods(const std::string& format);

    // Extra nutrients, prices, nutrient targets and the currency
    // (extras_ops.cpp).
    // [{key, unit, nrv (number or null)}] in the table's order.
    util::Json GetNutrientTable();
    // {food id: {nutrients: {key: number}, price: {amount, grams},
    // partial: [key..., "price"]}} for every catalog food with extras;
    // "price" and "partial" are left out when there is none.
    util::Json GetFoodExtras();
    // "OK", or the error form of the refusal; the edit is applied over the
    // stored record (model::ApplyExtrasDict).
    util::Json SaveFoodExtras(const std::string& foodId, const util::Json& extras);
    // {key: {min, max}} for every nutrient of the table: the saved target,
    // else min = the NRV (null without one) and max null (sodium: 2000 mg).
    util::Json GetNutrientTargets();
    // Sets the targets named ({min, max}, numbers >= 0 or null, min not
    // above max; null takes a key back to its default); checks all first.
    util::Json SaveNutrientTargets(const util::Json& targets);
    // The currency code: the saved one, else the display locale's.
    util::Json GetCurrency();
    util::Json SaveCurrency(const util::Json& code);
    // The codes SaveCurrency accepts, sorted.
    util::Json GetCurrencies();

    // Food import from CSV files (import_ops.cpp). The progress may be asked
    // while a commit runs: it does not wait for the bridge's lock.
    util::Json PreviewFoodImport();
    util::Json CommitFoodImport(const std::string& path, const std::string& mode);
    util::Json GetFoodImportProgress();

    // Where a food is used, and the user's diet (usage_diet_ops.cpp).
    // get_food_usage answers {"menus", "recipes", "menu_count",
    // "recipe_count"}; get_diet "any", "vegetarian", "vegetarian_fish" or
    // "vegan" ("any" when unset or unknown); save_diet refuses anything
    // else with invalid_diet.
    util::Json GetFoodUsage(const std::string& foodId);
    util::Json GetDiet();
    util::Json SaveDiet(const util::Json& value);

    // The page's layout direction (layout_ops.cpp): get_layout_direction
    // answers "ltr" (left to right whatever the language; also when unset or
    // unknown) or "language" (the display language's direction);
    // save_layout_direction refuses anything else with
    // invalid_layout_direction.
    util::Json GetLayoutDirection();
    util::Json SaveLayoutDirection(const util::Json& value);

    // Saved meals (saved_meal_ops.cpp): get_saved_meals answers [{"name",
    // "meal_type", "items": [{"food_id", "grams"}]}] sorted by name;
    // save_saved_meal and delete_saved_meal answer "OK" or the error form
    // of the catalog's refusal (catalog::Catalog::SaveSavedMeal).
    util::Json GetSavedMeals();
    util::Json SaveSavedMeal(const util::Json& meal, const std::string& originalName);
    util::Json DeleteSavedMeal(const std::string& name);

    // The planner (plan_ops.cpp). plan_menus answers the proposal
    // (planner::ProposalToJson) for the request (planner::ReadRequest's
    // form; "diet" defaults to get_diet's), over the catalog's records
    // (catalog::Catalog::PlanningInput), the saved daily and nutrient
    // targets and the working nations; a request that does not read
    // answers invalid_plan_request with the reader's detail. accept_plan
    // writes a proposal's days as menus (catalog::Catalog::AcceptPlan) and
    // answers the names saved; a proposal that does not read answers
    // invalid_plan. suggest_foods answers up to five [{"food_id", "grams"}]
    // for the day `date` (YYYY-MM-DD) as its dated menus hold it.
    util::Json PlanMenus(const util::Json& request);
    util::Json AcceptPlan(const util::Json& proposal);
    util::Json SuggestFoods(const std::string& date, const util::Json& request);

    // Bookkeeping of page calls in flight, so a host can let them finish
    // before it tears the window down.
    void CallStarted();
    void CallFinished();
    // Waits until no call is in flight or the timeout passes; true when idle.
    bool WaitForCalls(std::chrono::milliseconds timeout);

private:
    // The planner's records with the settings' targets and nations (takes
    // the lock for the catalog's part), the saved targets by the planner's
    // keys, and a request read over the defaults and the diet setting.
    catalog::Outcome<planner::PlanInput> planInput();
    util::Result<planner::PlanRequest> planRequest(const util::Json& json);
    // The working nations as get_app_settings answers them: the stored codes
    // normalized against the nations catalog, Italy when none is stored.
    std::vector<std::string> workingNationCodes(const util::Json& settings) const;

    // What an export writes and how its save dialog is set up; empty
    // filters give the menu export's dialog.
    struct ExportJob {
        std::string text;
        std::string proposed;
        std::string title;
        std::vector<std::string> filters;
    };
    // The export flow every export shares: under the lock, refresh and let
    // `prepare` fill the job (a non-null answer from it is answered as is);
    // then the save dialog on the window's thread, and the write.
    util::Json runExport(const std::function<util::Json(ExportJob&)>& prepare);

    // The native side's UI locale, from the stored display language.
    std::string uiLocale();
    // The last load's lists (see refresh). Caller holds mu_.
    const model::FoodList& foods() const { return catalog_->Foods(); }
    SharedList<std::shared_ptr<const model::Menu>> menus() const {
        return SharedList<std::shared_ptr<const model::Menu>>(catalog_->Menus());
    }
    const model::Menu* findMenu(const std::string& name) const { return catalog_->FindMenu(name); }

    std::mutex mu_;
    std::unique_ptr<state::Repository> repo_;
    std::unique_ptr<catalog::Catalog> catalog_;
    const std::shared_ptr<const nations::Catalog> nations_;  // read-only, shared with the catalog
    const meta::Meta meta_;
    bool debug_;
    std::function<void()> closeSplash_;

    // get_foods' last answer and what it was written from.
    struct FoodsAnswer {
        std::shared_ptr<const model::FoodList::Records> foods;
        std::string locale;
        std::shared_ptr<const std::string> json;
    };
    FoodsAnswer foodsAnswer_;

    std::mutex windowMu_;
    std::shared_ptr<Dispatcher> window_;
    std::function<void()> revealAction_;
    std::once_flag revealOnce_;

    std::atomic<int> importDone_{0};
    std::atomic<int> importTotal_{0};
    std::atomic<bool> importRunning_{false};

    std::mutex callsMu_;
    std::condition_variable callsIdle_;
    int callsInFlight_ = 0;
};

// The page's totals map of a menu: model::MenuTotals under each nutrient's
// totals key ("kcal", "sat_fat", ...); all zero when there is no menu.
util::Json menuTotals(const model::Menu* menu);

// What get_daily_targets, get_nutrient_targets and get_diet answer for the
// settings `settings` (as the repository loads them), for callers that read
// the settings once for several of them.
util::Json DailyTargetsOf(const util::Json& settings);
util::Json NutrientTargetsOf(const util::Json& settings);
util::Json DietOf(const util::Json& settings);

// Error answers of the operations.
util::Json genericError(const std::string& detail);
util::Json genericError(const util::Status& status);
// A catalog's refusal in the string catalogs' error form.
util::Json refusalAnswer(const catalog::Refusal& refusal);

// The answer of a catalog operation: its value encoded by `encode`, else
// its refusal or failure.
template <typename T, typename Encode>
util::Json answerOf(const catalog::Outcome<T>& outcome, Encode&& encode) {
    if (const catalog::Refusal* refused = outcome.refusal()) return refusalAnswer(*refused);
    if (const util::Status* failed = outcome.failure()) return genericError(*failed);
    return encode(outcome.value());
}

}  // namespace bridge
