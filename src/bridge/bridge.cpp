#include "bridge/bridge.h"

#include <cstdio>

#include "i18n/i18n.h"
#include "paths/apppaths.h"
#include "paths/recipe_paths.h"
#include "util/files.h"

namespace bridge {

util::Json genericError(const std::string& detail) {
    return i18n::APIError("generic", util::Json{{"detail", detail}});
}

util::Json genericError(const util::Status& status) { return genericError(status.message()); }

util::Json refusalAnswer(const catalog::Refusal& r) {
    return r.params.is_null() ? i18n::APIError(r.code) : i18n::APIError(r.code, r.params);
}

namespace {

// The nations catalog of the data folder's nations file, read once: a
// missing, unreadable or unusable file silently leaves the compiled-in list
// in force.
std::shared_ptr<const nations::Catalog> loadNations() {
    std::optional<std::string> fileText;
    if (auto path = paths::NationsFile(); path.ok()) {
        if (auto text = util::ReadFile(*path); text.ok()) fileText = std::move(*text);
    }
    return std::make_shared<const nations::Catalog>(
        nations::Catalog::FromSources(fileText, nations::BuiltinNationsJSON()));
}

}  // namespace

util::Result<std::unique_ptr<Bridge>> Bridge::newBridge(meta::Meta meta, bool debug,
                                                       std::function<void()> closeSplash) {
    using R = util::Result<std::unique_ptr<Bridge>>;
    auto settingsPath = paths::SettingsFilePath();
    if (!settingsPath.ok()) return settingsPath.status();
    auto repo = std::make_unique<state::Repository>(*settingsPath);
    auto foodsDir = paths::FoodsDir();
    if (!foodsDir.ok()) return foodsDir.status();
    auto menusDir = paths::MenusDir();
    if (!menusDir.ok()) return menusDir.status();
    auto recipesDir = paths::RecipesDir();
    if (!recipesDir.ok()) return recipesDir.status();
    auto portionsDir = paths::PortionsDir();
    if (!portionsDir.ok()) return portionsDir.status();
    auto extrasDir = paths::ExtrasDir();
    if (!extrasDir.ok()) return extrasDir.status();
    auto savedMealsDir = paths::SavedMealsDir();
    if (!savedMealsDir.ok()) return savedMealsDir.status();
    auto nations = loadNations();
    auto opened = catalog::Catalog::Open(
        catalog::Folders{*foodsDir, *menusDir, *recipesDir, *portionsDir, *extrasDir, *savedMealsDir}, nations,
        [] { return paths::PrepareDataDirectories().status(); }, [] { return paths::PrepareRecipeDirectories(); });
    if (!opened.ok()) return opened.status();
    auto b = std::make_unique<Bridge>(std::move(repo), std::move(*opened), std::move(nations), std::move(meta), debug,
                                      std::move(closeSplash));
    std::lock_guard lock(b->mu_);
    if (util::Status err = b->refresh(); !err.ok()) return err;
    return R(std::move(b));
}

Bridge::Bridge(std::unique_ptr<state::Repository> repo, std::unique_ptr<catalog::Catalog> catalog,
               std::shared_ptr<const nations::Catalog> nations, meta::Meta meta, bool debug,
               std::function<void()> closeSplash)
    : repo_(std::move(repo)),
      catalog_(std::move(catalog)),
      nations_(std::move(nations)),
      meta_(std::move(meta)),
      debug_(debug),
      closeSplash_(std::move(closeSplash)) {}

Bridge::~Bridge() = default;

util::Status Bridge::refresh() {
    if (!catalog_) return util::Status::Failed("storage is not open");
    return catalog_->Refresh();
}

void Bridge::SetWindow(std::shared_ptr<Dispatcher> window) {
    std::lock_guard lock(windowMu_);
    window_ = std::move(window);
}

void Bridge::SetRevealAction(std::function<void()> action) {
    std::lock_guard lock(windowMu_);
    revealAction_ = std::move(action);
}

void Bridge::revealUI() {
    std::call_once(revealOnce_, [this] {
        std::function<void()> action;
        {
            std::lock_guard lock(windowMu_);
            action = revealAction_;
        }
        if (closeSplash_) closeSplash_();
        if (action) action();
        // The window opens at its revealed size, so the reveal shows nothing;
        // a debug run says when it happened.
        if (debug_) std::fprintf(stderr, "window revealed\n");
    });
}

std::string Bridge::uiLocale() {
    const util::Json settings = repo_->LoadState();
    const auto it = settings.find("display_language");
    return i18n::ResolveUILocale(it == settings.end() ? util::Json() : *it, "");
}

void Bridge::CallStarted() {
    std::lock_guard lock(callsMu_);
    ++callsInFlight_;
}

void Bridge::CallFinished() {
    std::lock_guard lock(callsMu_);
    if (--callsInFlight_ == 0) callsIdle_.notify_all();
}

bool Bridge::WaitForCalls(std::chrono::milliseconds timeout) {
    std::unique_lock lock(callsMu_);
    return callsIdle_.wait_for(lock, timeout, [this] { return callsInFlight_ == 0; });
}

}  // namespace bridge
