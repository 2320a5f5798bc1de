// Food import: a preview of what a chosen file holds, then the commit that
// writes its foods through the store.
#include <algorithm>
#include <cstdint>
#include <future>
#include <limits>
#include <map>
#include <set>

#include "bridge/bridge.h"
#include "bridge/export_dialog.h"
#include "bridge/food_import.h"
#include "i18n/i18n.h"
#include "model/coerce.h"
#include "util/unicode.h"

namespace bridge {

namespace {

util::Json refusalAnswer(const ImportRefusal& r) {
    return r.params.empty() ? i18n::APIError(r.code) : i18n::APIError(r.code, r.params);
}

util::Json notesJson(const std::vector<ImportNote>& notes) {
    util::Json list = util::Json::array();
    for (const ImportNote& n : notes) {
        list.push_back({{"line", n.line}, {"code", n.code}, {"message", n.message}, {"params", n.params}});
    }
    return list;
}

// Catalog foods by duplicate key; of two with one key the first wins.
std::map<std::string, std::string> duplicateIndex(const model::FoodList& foods) {
    std::map<std::string, std::string> index;
    for (const auto& f : foods) index.emplace(ImportDuplicateKey(f), f.Id);
    return index;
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
    if (const auto* refused = std::get_if<ImportRefusal>(&read)) return refusalAnswer(*refused);
    const FoodImport& parsed = std::get<FoodImport>(read);

    std::lock_guard lock(mu_);
    if (util::Status err = refresh(); !err.ok()) return genericError(err);
    const auto index = duplicateIndex(foods_);
    util::Json rows = util::Json::array();
    util::Json duplicates = util::Json::array();
    for (size_t i = 0; i < parsed.rows.size(); ++i) {
        const ImportRow& row = parsed.rows[i];
        util::Json dict = row.food;
        dict["line"] = row.line;
        rows.push_back(std::move(dict));
        const model::FoodItem food = model::FoodItemFromDict(row.food, *nations_);
        if (const auto it = index.find(ImportDuplicateKey(food)); it != index.end()) {
            duplicates.push_back({{"row", i}, {"id", it->second}});
        }
    }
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
    if (const auto* refused = std::get_if<ImportRefusal>(&read)) return refusalAnswer(*refused);
    const FoodImport& parsed = std::get<FoodImport>(read);

    std::lock_guard lock(mu_);
    if (util::Status err = refresh(); !err.ok()) return genericError(err);
    importTotal_ = static_cast<int>(parsed.rows.size());
    importDone_ = 0;
    importRunning_ = true;
    const std::string language = uiLocale();
    auto index = duplicateIndex(foods_);
    std::map<std::string, const model::FoodItem*> byId;
    for (const auto& f : foods_) byId[f.Id] = &f;
    std::set<std::string> taken;
    for (const auto& f : foods_) taken.insert(f.Id);

    // Decide every row first (ids, duplicates, merges), then write the
    // foods in one batch.
    int added = 0, updated = 0, skipped = 0, failed = 0;
    std::vector<model::FoodItem> toSave;
    std::vector<bool> isUpdate;
    int64_t nextFresh = 0;  // the smallest fresh id not given yet by this import
    for (const ImportRow& row : parsed.rows) {
        model::FoodItem food = model::FoodItemFromDict(row.food, *nations_);
        const std::string key = ImportDuplicateKey(food);
        const auto dup = index.find(key);
        if (dup != index.end() && mode == "skip") {
            ++skipped;
            ++importDone_;
            continue;
        }
        if (dup != index.end()) {
            // The catalog food keeps its id, and the names and nations the
            // file leaves empty.
            food.Id = dup->second;
            if (const auto it = byId.find(dup->second); it != byId.end()) {
                const model::FoodItem& old = *it->second;
                for (auto field : {&model::FoodItem::NameIT, &model::FoodItem::NameEN, &model::FoodItem::NameFR,
                                   &model::FoodItem::NameDE, &model::FoodItem::NameSP, &model::FoodItem::NameZH,
                                   &model::FoodItem::NameJA, &model::FoodItem::NameAR, &model::FoodItem::NamePT,
                                   &model::FoodItem::NameHI, &model::FoodItem::NameRU}) {
                    if (util::TrimSpace(food.*field).empty()) food.*field = old.*field;
                }
                if (food.NationCodes.empty()) food.NationCodes = old.NationCodes;
            }
            isUpdate.push_back(true);
        } else {
            // A new food gets its id as save_food gives one. The fresh ids of
            // one import form a run from the clock's value on, so a blank id
            // is looked for after the last fresh one given: bumping from the
            // clock again would walk the whole run for every row.
            std::string id = util::TrimSpace(food.Id);
            const bool fresh = id.empty();
            if (fresh) {
                const int64_t now = model::ParseDecimalInt(model::NewFoodID()).value_or(0);
                id = std::to_string(std::max(now, nextFresh));
            }
            food.Id = taken.count(id) != 0 ? model::NextUniqueFoodID(id, taken) : id;
            if (const auto given = model::ParseDecimalInt(food.Id);
                fresh && given && *given != std::numeric_limits<int64_t>::max()) {
                nextFresh = *given + 1;
            }
            taken.insert(food.Id);
            index.emplace(key, food.Id);
            isUpdate.push_back(false);
        }
        toSave.push_back(std::move(food));
    }
    store_->SaveFoodItems(toSave, language, [&](size_t i, const util::Status& st) {
        if (!st.ok()) {
            ++failed;
        } else if (isUpdate[i]) {
            ++updated;
        } else {
            ++added;
        }
        ++importDone_;
    });
    importRunning_ = false;
    (void)refresh();
    return util::Json{{"added", added}, {"updated", updated}, {"skipped", skipped}, {"failed", failed}};
}

util::Json Bridge::GetFoodImportProgress() {
    return util::Json{{"done", importDone_.load()}, {"total", importTotal_.load()}, {"running", importRunning_.load()}};
}

}  // namespace bridge
