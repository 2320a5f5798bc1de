// Food import: a preview of what a chosen file holds, then the commit that
// writes its foods through the catalog.
#include <future>

#include "bridge/bridge.h"
#include "bridge/export_dialog.h"
#include "foodimport/food_import.h"
#include "i18n/i18n.h"
#include "model/coerce.h"
#include "model/food_extras.h"
#include "util/unicode.h"

namespace bridge {

namespace {

using foodimport::ImportNote;
using foodimport::ImportRefusal;
using foodimport::ImportResult;
using foodimport::FoodImport;
using foodimport::ImportRow;
using foodimport::ReadFoodImport;

util::Json importRefusal(const ImportRefusal& r) {
    return r.params.empty() ? i18n::APIError(r.code) : i18n::APIError(r.code, r.params);
}

util::Json notesJson(const std::vector<ImportNote>& notes) {
    util::Json list = util::Json::array();
    for (const ImportNote& n : notes) {
        list.push_back({{"line", n.line}, {"code", n.code}, {"message", n.message}, {"params", n.params}});
    }
    return list;
}

// A row's extras as a record; the reader checked them, so a refusal here
// (which it would have made a problem) gives none.
model::FoodExtras extrasOf(const ImportRow& row) {
    if (row.extras.is_null()) return {};
    const model::ExtrasEdit applied = model::ApplyExtrasDict(model::FoodExtras{}, row.extras);
    const auto* extras = std::get_if<model::FoodExtras>(&applied);
    return extras == nullptr ? model::FoodExtras{} : *extras;
}

}  // namespace

util::Json Bridge::PreviewFoodImport() {
    std::shared_ptr<Dispatcher> window;
    {
        std::lock_guard wlock(windowMu_);
        window = window_;
    }
    if (!window) return i18n::APIError("no_window_available");
    auto slot = std::make_shared<std::promise<DialogAnswer>>();
    std::future<DialogAnswer> answer = slot->get_future();
    window->Dispatch([slot = std::move(slot)]() mutable { slot->set_value(openImportDialog()); });
    window.reset();
    DialogAnswer chosen;
    try {
        chosen = answer.get();
    } catch (const std::future_error&) {
        return genericError("the window closed before the open dialog could open");
    }
    if (util::TrimSpace(chosen.path).empty()) {
        if (chosen.error.empty() || isExportCancelled(chosen.error)) return util::Json{{"cancelled", true}};
        return genericError(chosen.error);
    }

    ImportResult read = ReadFoodImport(chosen.path, *nations_);
    if (const auto* refused = std::get_if<ImportRefusal>(&read)) return importRefusal(*refused);
    const FoodImport& parsed = std::get<FoodImport>(read);

    std::vector<model::FoodItem> foods;
    util::Json rows = util::Json::array();
    for (const ImportRow& row : parsed.rows) {
        util::Json dict = row.food;
        dict["line"] = row.line;
        if (!row.extras.is_null()) dict["extras"] = row.extras;
        rows.push_back(std::move(dict));
        foods.push_back(model::FoodItemFromDict(row.food, *nations_));
    }
    std::lock_guard lock(mu_);
    const auto found = catalog_->ImportDuplicates(foods);
    if (const util::Status* failed = found.failure()) return genericError(*failed);
    util::Json duplicates = util::Json::array();
    for (const auto& [row, id] : found.value()) duplicates.push_back({{"row", row}, {"id", id}});
    return util::Json{{"path", chosen.path},
                      {"format", parsed.format},
                      {"rows", std::move(rows)},
                      {"problems", notesJson(parsed.problems)},
                      {"warnings", notesJson(parsed.warnings)},
                      {"duplicates", std::move(duplicates)}};
}

util::Json Bridge::CommitFoodImport(const std::string& path, const std::string& modeText) {
    const std::string mode = util::ToLower(util::TrimSpace(modeText));
    if (mode != "skip" && mode != "update") return i18n::APIError("invalid_import_mode", util::Json{{"value", modeText}});
    // The file is read again: it may have changed since the preview, and a
    // file that no longer parses writes nothing.
    ImportResult read = ReadFoodImport(util::TrimSpace(path), *nations_);
    if (const auto* refused = std::get_if<ImportRefusal>(&read)) return importRefusal(*refused);
    const FoodImport& parsed = std::get<FoodImport>(read);

    std::vector<model::FoodItem> rows;
    std::vector<model::FoodExtras> extras;
    for (const ImportRow& row : parsed.rows) {
        rows.push_back(model::FoodItemFromDict(row.food, *nations_));
        extras.push_back(extrasOf(row));
    }
    std::lock_guard lock(mu_);
    importTotal_ = static_cast<int>(rows.size());
    importDone_ = 0;
    importRunning_ = true;
    const auto committed = catalog_->CommitImport(std::move(rows), std::move(extras), mode == "update", uiLocale(), [this] { ++importDone_; });
    importRunning_ = false;
    return answerOf(committed, [](const catalog::ImportCounts& c) {
        return util::Json{{"added", c.added}, {"updated", c.updated}, {"skipped", c.skipped}, {"failed", c.failed}};
    });
}

util::Json Bridge::GetFoodImportProgress() {
    return util::Json{{"done", importDone_.load()}, {"total", importTotal_.load()}, {"running", importRunning_.load()}};
}

}  // namespace bridge
