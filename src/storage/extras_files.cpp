#include "storage/extras_files.h"

#include "storage/extras_format.h"
#include "storage/filename.h"
#include "storage/xml/file_cache.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/unicode.h"

namespace storage {

namespace {

constexpr std::string_view kStem = "extras";

std::string extrasPath(const std::string& folder, std::string_view id) {
    return util::JoinPath(folder, FoodFileBaseName(kStem, id));
}

struct CachedExtras {
    std::string foodId;
    std::shared_ptr<const model::FoodExtras> extras;
};

xml::FolderCache<CachedExtras>& extrasCache() {
    static xml::FolderCache<CachedExtras> cache;
    return cache;
}

}  // namespace

model::FoodExtras LoadFoodExtrasFromDir(const std::string& folder, std::string_view rawID) {
    const std::string id = util::TrimSpace(rawID);
    if (id.empty()) return {};
    auto content = util::ReadFile(extrasPath(folder, id));
    if (!content.ok()) return {};
    auto doc = ParseExtrasDocument(*content);
    if (!doc.ok() || doc->foodId != id) return {};
    return std::move(doc->extras);
}

util::Status SaveFoodExtrasToDir(const std::string& folder, std::string_view rawID,
                                 const model::FoodExtras& extras) {
    const std::string id = util::TrimSpace(rawID);
    if (id.empty()) return util::Status::InvalidArgument("food id required");
    if (const auto refused = model::ValidateExtras(extras)) {
        return util::Status::InvalidArgument("invalid extras: " + refused->code + " " + refused->key);
    }
    const std::string path = extrasPath(folder, id);
    if (extras.Empty()) return util::RemoveFile(path);
    return util::WriteFileAtomic(path, ExtrasFileContent(id, extras), 0644);
}

util::Result<StoredExtras> LoadAllFoodExtrasFromDir(const std::string& folder) {
    auto snap = extrasCache().Load(
        folder, [](std::string_view name, const std::string_view* content,
                   const util::Status&) -> std::shared_ptr<const CachedExtras> {
            if (content == nullptr) return nullptr;
            auto doc = ParseExtrasDocument(*content);
            if (!doc.ok() || doc->foodId.empty() || doc->extras.Empty()) return nullptr;
            if (name != FoodFileBaseName(kStem, doc->foodId)) return nullptr;
            auto cached = std::make_shared<CachedExtras>();
            cached->foodId = std::move(doc->foodId);
            cached->extras = std::make_shared<const model::FoodExtras>(std::move(doc->extras));
            return cached;
        });
    if (!snap.ok()) return snap.status();
    StoredExtras all;
    for (const auto& value : *snap->values) {
        if (value) all.emplace(value->foodId, value->extras);
    }
    return all;
}

}  // namespace storage
