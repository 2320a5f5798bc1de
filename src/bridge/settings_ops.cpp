// Settings, language and preference operations of the bridge.
#include "bridge/bridge.h"
#include "bridge/values.h"
#include "i18n/i18n.h"
#include "model/coerce.h"
#include "nations/catalog.h"
#include "themes/themes.h"
#include "util/unicode.h"

#include <algorithm>

namespace bridge {

namespace {

constexpr const char* kAppIdentifier = "VantrelMealPlanner";
constexpr int kRecentLimit = 40;
constexpr int64_t kBannerVisibleMs = 60000;
constexpr int64_t kBannerIntervalMs = 1800000;
constexpr int64_t kBannerIntervalDebugMs = 180000;

const util::Json& member(const util::Json& object, const char* key) {
    static const util::Json null;
    if (!object.is_object()) return null;
    const auto it = object.find(key);
    return it == object.end() ? null : *it;
}

util::Json answerWrite(const util::Status& status) { return status.ok() ? util::Json("OK") : genericError(status.message()); }

// The stored display language resolved to a catalog code or "auto", used
// when the page asks without naming a language.
std::string languageOrStored(const std::string& language, state::Repository& repo) {
    if (!language.empty()) return language;
    return i18n::ResolveDisplayLanguage(member(repo.LoadState(), "display_language"));
}

}  // namespace

bool languagePromptDone(const util::Json& settings) {
    const util::Json& v = member(settings, "language_prompt_done");
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) {
        const std::string s = util::ToLower(util::TrimSpace(v.get<std::string>()));
        return s == "1" || s == "true" || s == "yes";
    }
    return false;
}

util::Json stringSliceFromAny(const util::Json& value, int limit) {
    if (limit < 1) limit = kRecentLimit;
    util::Json out = util::Json::array();
    if (!value.is_array()) return out;
    std::vector<std::string> taken;
    for (const auto& element : value) {
        if (static_cast<int>(taken.size()) >= limit) break;
        const std::string text = util::TrimSpace(model::toString(element));
        if (text.empty() || std::find(taken.begin(), taken.end(), text) != taken.end()) continue;
        taken.push_back(text);
        out.push_back(text);
    }
    return out;
}

util::Json Bridge::GetNations() { return nations::NationsToJSON(nations_->Nations()); }

util::Json Bridge::GetDisplayLanguageOptions(const std::string& language, const std::string& hint) {
    return util::Json(i18n::DisplayLanguageOptions(languageOrStored(language, *repo_), hint));
}

util::Json Bridge::GetLanguagePromptLines() { return util::Json(i18n::LanguagePromptLines()); }

util::Json Bridge::GetUIStrings(const std::string& language, const std::string& hint) {
    return util::Json(i18n::GetUIStrings(languageOrStored(language, *repo_), hint));
}

std::vector<std::string> Bridge::workingNationCodes(const util::Json& settings) const {
    std::vector<std::string> codes = nations_->NormalizeCodes(member(settings, "working_nation_codes"));
    if (codes.empty()) codes = {"380"};
    return codes;
}

util::Json Bridge::GetAppSettings() {
    std::lock_guard lock(mu_);
    const util::Json settings = repo_->LoadState();
    const std::vector<std::string> codes = workingNationCodes(settings);
    bool done = languagePromptDone(settings);
    if (!done && !settings.empty()) {
        // Settings written before the first-run question existed never lead to it.
        (void)repo_->UpdateState(util::Json{{"language_prompt_done", true}});
        done = true;
    }
    return util::Json{{"working_nation_codes", codes},
                      {"display_language", i18n::ResolveDisplayLanguage(member(settings, "display_language"))},
                      {"language_prompt_done", done}};
}

util::Json Bridge::SaveAppSettings(const util::Json& dict) {
    const util::Json settings = dict.is_object() ? dict : util::Json::object();
    const std::vector<std::string> codes = nations_->NormalizeCodes(member(settings, "working_nation_codes"));
    if (codes.empty()) return i18n::APIError("select_at_least_one_nation");
    const std::string language = i18n::ResolveDisplayLanguage(member(settings, "display_language"));
    std::lock_guard lock(mu_);
    return answerWrite(repo_->UpdateState(util::Json{
        {"working_nation_codes", codes}, {"display_language", language}, {"language_prompt_done", true}}));
}

util::Json Bridge::CompleteLanguagePrompt(const std::string& language) {
    std::lock_guard lock(mu_);
    return answerWrite(repo_->UpdateState(
        util::Json{{"display_language", i18n::ResolveDisplayLanguage(language)}, {"language_prompt_done", true}}));
}

util::Json Bridge::GetSharedUIPaths() {
    return util::Json{
        {"about_css", "./lib/ui/about/about.css"},
        {"about_js", "./lib/ui/about/about.js"},
        {"shell_css", "./lib/ui/shell/shell.css"},
        {"web_shell_css", "./lib/ui/web/web-shell.css"},
        {"themes_css", "./lib/ui/themes/themes.css"},
        {"looks_css", "./lib/ui/themes/looks.css"},
        {"xp_theme_css", "./lib/ui/themes/xp-theme.css"},
        {"theme_selector_js", "./lib/ui/themes/theme-selector.js"},
        {"themes_catalog_js", "./lib/ui/themes/themes-catalog.js"},
        {"app_ui_js", "./lib/ui/shell/app-ui.js"},
        {"donation_banner_js", "./lib/ui/shell/donation-banner.js"},
        {"web_init_js", "./lib/ui/web/web-init.js"},
        {"logo", "./lib/assets/images/logo.svg"},
        {"logo_bordered_black", "./lib/assets/images/logo-bordered-black.svg"},
        {"logo_bordered_transparent", "./lib/assets/images/logo-bordered-transparent.svg"},
        {"app_icon", "./app-icon.svg"},
    };
}

namespace {

themes::LookFields lookFields(const util::Json& settings) {
    const std::string requested = util::ToLower(util::TrimSpace(model::toString(member(settings, "look_and_feel"))));
    return themes::AppLookFields(kAppIdentifier, requested);
}

}  // namespace

std::string Bridge::LookInForce() { return lookFields(repo_->LoadState()).Look; }

util::Json Bridge::GetUIPreferences() {
    const util::Json settings = repo_->LoadState();
    const themes::LookFields look = lookFields(settings);
    const util::Json options = themes::OptionsToJSON(look.Options);
    const meta::Meta& meta = meta_;
    return util::Json{
        {"look_and_feel", look.Look},
        {"theme", look.Look},
        {"theme_options", options},
        {"look_and_feel_options", options},
        {"app_version", meta.Version},
        {"app_name", meta.Name},
        {"app_description", meta.Description},
        {"copyright", meta.Copyright},
        {"website", meta.Website},
        {"website_label", meta.WebsiteLabel},
        {"suite_tagline", meta.SuiteTagline},
        {"donate_url", meta.DonateURL},
        {"donate_invite", meta.DonateInvite},
        {"donate_button_label", meta.DonateButtonLabel},
        {"product_page_url", meta.ProductPage},
        {"debug_mode", debug_},
        {"donation_banner_visible_ms", kBannerVisibleMs},
        {"donation_banner_interval_ms", debug_ ? kBannerIntervalDebugMs : kBannerIntervalMs},
        {"recent_food_ids", stringSliceFromAny(member(settings, "recent_food_ids"), kRecentLimit)},
        {"recent_menu_names", stringSliceFromAny(member(settings, "recent_menu_names"), kRecentLimit)},
    };
}

util::Json Bridge::SetLookAndFeel(const std::string& value) {
    const std::string look = util::ToLower(util::TrimSpace(value));
    if (!themes::IsValidLook(look)) return i18n::APIError("invalid_theme", util::Json{{"value", value}});
    std::lock_guard lock(mu_);
    return answerWrite(repo_->UpdateState(util::Json{{"look_and_feel", look}}));
}

util::Json Bridge::SaveRecentLists(const util::Json& foodIds, const util::Json& menuNames) {
    std::lock_guard lock(mu_);
    return answerWrite(repo_->UpdateState(util::Json{{"recent_food_ids", stringSliceFromAny(foodIds, kRecentLimit)},
                                                      {"recent_menu_names", stringSliceFromAny(menuNames, kRecentLimit)}}));
}

util::Json Bridge::AppReady() {
    revealUI();
    return util::Json{{"ok", true}};
}

}  // namespace bridge
