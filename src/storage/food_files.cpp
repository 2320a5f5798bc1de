#include "storage/food_files.h"

#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "storage/file_cache.h"
#include "storage/filename.h"
#include "storage/food_format.h"
#include "storage/xml.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/unicode.h"

namespace storage {

namespace {

// A food file that parsed and has an id, with its sort key computed once.
struct CachedFood {
    models::FoodItem food;
    std::string sortKey;  // lower-cased English display name
};

std::shared_ptr<const CachedFood> parseCachedFood(std::string_view, const std::string_view* content,
                                                  const util::Error&) {
    if (content == nullptr) return nullptr;
    auto cached = std::make_shared<CachedFood>();
    const models::FoodItem& food = cached->food;
    if (!ReadFoodDocument(*content, cached->food).empty() || food.Id.empty()) return nullptr;
    // The English display name is NameEN (already trimmed) when it is set.
    cached->sortKey = food.NameEN.empty() ? LowerCased(food.LocalizedName("en")) : LowerCased(food.NameEN);
    return cached;
}

FolderCache<CachedFood>& foodCache() {
    static FolderCache<CachedFood> cache;
    return cache;
}

// The loadable foods of one snapshot version in catalog order.
struct SortedFoods {
    uint64_t version = 0;
    std::vector<std::shared_ptr<const CachedFood>> foods;
};

// Sorts the foods of a snapshot, or reuses the order computed for the same
// snapshot version of the folder.
std::shared_ptr<const SortedFoods> sortedFoods(const std::string& folder,
                                               const FolderCache<CachedFood>::Snapshot& snap) {
    static std::mutex mu;
    static std::unordered_map<std::string, std::shared_ptr<const SortedFoods>> memo;
    {
        std::lock_guard<std::mutex> lock(mu);
        auto it = memo.find(folder);
        if (it != memo.end() && it->second->version == snap.version) return it->second;
    }
    auto sorted = std::make_shared<SortedFoods>();
    sorted->version = snap.version;
    for (const auto& value : *snap.values) {
        if (value) sorted->foods.push_back(value);
    }
    std::sort(sorted->foods.begin(), sorted->foods.end(), [](const auto& a, const auto& b) {
        const int byName = a->sortKey.compare(b->sortKey);
        return byName != 0 ? byName < 0 : a->food.Id < b->food.Id;
    });
    std::lock_guard<std::mutex> lock(mu);
    memo[folder] = sorted;
    return sorted;
}

}  // namespace

util::Result<std::vector<models::FoodItem>> LoadFoodsFromDir(const std::string& folder) {
    using R = util::Result<std::vector<models::FoodItem>>;
    auto snap = foodCache().Load(folder, parseCachedFood);
    if (!snap.ok()) return R::Fail(snap.error());
    std::shared_ptr<const SortedFoods> sorted = sortedFoods(util::CleanPath(folder), *snap);
    std::vector<models::FoodItem> foods;
    foods.reserve(sorted->foods.size());
    for (const auto& c : sorted->foods) foods.push_back(c->food);
    return foods;
}

util::Error SaveFoodItemToDir(const std::string& folder, const std::string& language,
                              const models::FoodItem& food) {
    const std::string id = util::TrimSpace(food.Id);
    if (id.empty()) return "food id required";
    if (food.LocalizedName("en").empty()) return "food display name required";
    const std::string fileName = FoodFileBaseName(food.LocalizedName(language), id);
    models::FoodItem toWrite = food;
    toWrite.Id = id;
    util::Error err = util::WriteFileAtomic(util::JoinPath(folder, fileName), FoodFileContent(toWrite), 0644);
    if (!err.empty()) return err;
    removeFoodFilesByID(folder, id, fileName);  // best effort: the food is saved
    return {};
}

util::Error removeFoodFilesByID(const std::string& folder, std::string_view rawID, const std::string& keep) {
    const std::string id = util::TrimSpace(rawID);
    if (id.empty()) return {};
    auto snap = foodCache().Load(folder, parseCachedFood);
    if (!snap.ok()) return snap.error();
    const std::string suffix = "_" + id + ".xml";
    for (size_t i = 0; i < snap->names->size(); ++i) {
        const std::string& name = (*snap->names)[i];
        if (name == keep) continue;
        const bool byName = (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) ||
                            FoodIDFromFileName(name) == id;
        const auto& value = (*snap->values)[i];
        const bool byContent = value && value->food.Id == id;
        if (byName || byContent) ::unlink(util::JoinPath(folder, name).c_str());
    }
    return {};
}

util::Error DeleteFoodFromDir(const std::string& folder, std::string_view id) {
    return removeFoodFilesByID(folder, id);
}

util::Result<models::FoodItem> parseFoodFile(const std::string& path) {
    auto content = util::ReadFile(path);
    if (!content.ok()) return util::Result<models::FoodItem>::Fail(content.error());
    return ParseFoodDocument(*content);
}

void ForgetCachedFoodFiles() { foodCache().Clear(); }

}  // namespace storage
