// The sort order the user chose for the workspace tables, kept in the
// settings file under "table_sorts" so it outlives the page (the page's own
// storage does not: its origin changes with the UI server's port at every
// start).
//
// File form: "table_sorts": {"<table>": {"column": "<key>", "direction":
// "asc" | "desc"}}; a table without an entry shows its catalog order.
#include "bridge/bridge.h"
#include "i18n/i18n.h"
#include "model/coerce.h"
#include "util/unicode.h"

namespace bridge {

namespace {

constexpr const char* kSettingsKey = "table_sorts";
constexpr const char* kTables[] = {"foods", "menus"};

bool knownTable(const std::string& table) {
    for (const char* t : kTables) {
        if (table == t) return true;
    }
    return false;
}

// Column keys are the page's own names: lower snake case, at most 40 bytes.
bool validColumn(const std::string& column) {
    if (column.empty() || column.size() > 40) return false;
    for (char c : column) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

bool validDirection(const std::string& direction) { return direction == "asc" || direction == "desc"; }

// The stored entries that still read as a sort of a known table; anything
// else in the file is left out of the answer.
util::Json storedSorts(const util::Json& settings) {
    util::Json sorts = util::Json::object();
    if (!settings.is_object()) return sorts;
    const auto it = settings.find(kSettingsKey);
    if (it == settings.end() || !it->is_object()) return sorts;
    for (const auto& [table, entry] : it->items()) {
        if (!knownTable(table) || !entry.is_object()) continue;
        const std::string column = util::TrimSpace(model::toString(entry.value("column", util::Json())));
        const std::string direction =
            util::ToLower(util::TrimSpace(model::toString(entry.value("direction", util::Json()))));
        if (validColumn(column) && validDirection(direction)) {
            sorts[table] = util::Json{{"column", column}, {"direction", direction}};
        }
    }
    return sorts;
}

}  // namespace

util::Json Bridge::GetTableSorts() { return storedSorts(repo_->LoadState()); }

util::Json Bridge::SaveTableSort(const std::string& tableText, const std::string& columnText,
                                 const std::string& directionText) {
    const std::string table = util::ToLower(util::TrimSpace(tableText));
    const std::string column = util::TrimSpace(columnText);
    const std::string direction = util::ToLower(util::TrimSpace(directionText));
    if (!knownTable(table)) return i18n::APIError("invalid_table_sort", util::Json{{"value", tableText}});
    const bool clear = direction.empty();
    if (!clear && !validDirection(direction)) {
        return i18n::APIError("invalid_table_sort", util::Json{{"value", directionText}});
    }
    if (!clear && !validColumn(column)) return i18n::APIError("invalid_table_sort", util::Json{{"value", columnText}});
    std::lock_guard lock(mu_);
    util::Json sorts = storedSorts(repo_->LoadState());
    if (clear) sorts.erase(table);
    else sorts[table] = util::Json{{"column", column}, {"direction", direction}};
    const util::Status status = repo_->UpdateState(util::Json{{kSettingsKey, sorts}});
    return status.ok() ? util::Json("OK") : genericError(status.message());
}

}  // namespace bridge
