// Committing a food import: which rows are catalog foods already, what an
// update keeps of the catalog food, and the ids of the new ones.
#include <map>
#include <set>

#include "catalog/catalog.h"
#include "catalog/ids.h"
#include "model/names.h"
#include "util/unicode.h"

namespace catalog {

namespace {

// What makes two foods the same for an import: the English display name
// and the brand, trimmed and lower-cased.
std::string duplicateKey(const model::FoodItem& food) {
    return util::ToLower(util::TrimSpace(food.LocalizedName("en"))) + '\x1f' +
           util::ToLower(model::NormalizeBrand(food.Brand));
}

// Catalog foods by duplicate key; of two with one key the first wins.
std::map<std::string, std::string> duplicateIndex(const model::FoodList& foods) {
    std::map<std::string, std::string> index;
    for (const auto& f : foods) index.emplace(duplicateKey(f), f.Id);
    return index;
}

// The names and nations of the catalog food that the imported row leaves
// empty.
void keepWhatTheRowLeavesEmpty(model::FoodItem& food, const model::FoodItem& old) {
    for (const model::FoodName& n : model::kFoodNames) {
        if (util::TrimSpace(food.*n.member).empty()) food.*n.member = old.*n.member;
    }
    if (food.NationCodes.empty()) food.NationCodes = old.NationCodes;
}

// The row's extras over the catalog food's stored ones: what the row knows
// replaces, the rest stays (partial marks of replaced values go).
model::FoodExtras mergedExtras(const model::FoodExtras* stored, const model::FoodExtras& row) {
    if (stored == nullptr) return row;
    model::FoodExtras merged = *stored;
    for (size_t i = 0; i < model::kExtraCount; ++i) {
        if (!row.Values[i]) continue;
        merged.Values[i] = row.Values[i];
        merged.Partial[i] = row.Partial[i];
    }
    if (row.Price) {
        merged.Price = row.Price;
        merged.PricePartial = row.PricePartial;
    }
    return merged;
}

}  // namespace

Outcome<std::vector<std::pair<size_t, std::string>>> Catalog::ImportDuplicates(
    const std::vector<model::FoodItem>& rows) {
    if (util::Status err = Refresh(); !err.ok()) return err;
    const auto index = duplicateIndex(foods_);
    std::vector<std::pair<size_t, std::string>> found;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (const auto it = index.find(duplicateKey(rows[i])); it != index.end()) found.emplace_back(i, it->second);
    }
    return found;
}

Outcome<ImportCounts> Catalog::CommitImport(std::vector<model::FoodItem> rows, std::vector<model::FoodExtras> extras,
                                            bool update, const std::string& locale,
                                            const std::function<void()>& progress) {
    if (util::Status err = Refresh(); !err.ok()) return err;
    auto stored = storedExtras();
    if (!stored.ok()) return stored.status();
    extras.resize(rows.size());
    ImportCounts counts;
    auto index = duplicateIndex(foods_);
    std::map<std::string, const model::FoodItem*> byId;
    std::set<std::string> taken;
    for (const auto& f : foods_) {
        byId[f.Id] = &f;
        taken.insert(f.Id);
    }
    IdHandout ids(std::move(taken));

    // Decide every row first (ids, duplicates, merges), then write the
    // foods in one batch.
    std::vector<model::FoodItem> toSave;
    std::vector<model::FoodExtras> extrasToSave;
    std::vector<bool> writesExtras;  // false: nothing to write, or the stored record as it is
    std::vector<bool> isUpdate;
    for (size_t row = 0; row < rows.size(); ++row) {
        model::FoodItem& food = rows[row];
        // The import's readers leave such rows out as problems; the rule
        // holds here as well for any other source of rows.
        if (ImpossibleFoodRefusal(food)) {
            ++counts.failed;
            progress();
            continue;
        }
        const std::string key = duplicateKey(food);
        const auto dup = index.find(key);
        if (dup != index.end() && !update) {
            ++counts.skipped;
            progress();
            continue;
        }
        if (dup != index.end()) {
            // The catalog food keeps its id.
            food.Id = dup->second;
            if (const auto it = byId.find(dup->second); it != byId.end()) keepWhatTheRowLeavesEmpty(food, *it->second);
            const auto old = (*stored)->find(food.Id);
            const model::FoodExtras* oldExtras = old == (*stored)->end() ? nullptr : old->second.get();
            extrasToSave.push_back(mergedExtras(oldExtras, extras[row]));
            writesExtras.push_back(!extrasToSave.back().Empty() &&
                                   (oldExtras == nullptr || !(*oldExtras == extrasToSave.back())));
            isUpdate.push_back(true);
        } else {
            food.Id = ids.Give(food.Id);
            index.emplace(key, food.Id);
            extrasToSave.push_back(extras[row]);
            writesExtras.push_back(!extras[row].Empty());
            isUpdate.push_back(false);
        }
        toSave.push_back(std::move(food));
    }
    std::vector<bool> saved(toSave.size(), false);
    store_->SaveFoodItems(toSave, locale, [&](size_t i, const util::Status& st) {
        saved[i] = st.ok();
        progress();
    });
    // The extras of the foods written, in one batch after them.
    std::vector<storage::ExtrasRecord> records;
    std::vector<size_t> recordOf;
    for (size_t i = 0; i < toSave.size(); ++i) {
        if (!saved[i] || !writesExtras[i]) continue;
        records.emplace_back(toSave[i].Id, std::move(extrasToSave[i]));
        recordOf.push_back(i);
    }
    const std::vector<util::Status> extrasWritten = writeManyExtras(records);
    std::vector<bool> extrasFailed(toSave.size(), false);
    for (size_t r = 0; r < recordOf.size(); ++r) {
        extrasFailed[recordOf[r]] = r >= extrasWritten.size() || !extrasWritten[r].ok();
    }
    // A food written without its extras counts as failed, yet recipes using
    // it follow what was written.
    std::vector<model::FoodItem> written;
    for (size_t i = 0; i < toSave.size(); ++i) {
        if (saved[i]) written.push_back(toSave[i]);
        if (!saved[i] || extrasFailed[i]) {
            ++counts.failed;
        } else {
            ++(isUpdate[i] ? counts.updated : counts.added);
        }
    }
    // A failed recompute leaves the foods written; the counts say what the
    // import itself did.
    (void)foodsChanged(written, {}, locale);
    return counts;
}

}  // namespace catalog
