#include "themes/themes.h"

#include <span>

#include "util/embedded.h"

// Defined by the embedded-files library built from themes.json.
std::span<const util::EmbeddedFile> VmpThemesCatalogFiles();

namespace themes {

std::string_view EmbeddedCatalogJSON() {
    const auto files = VmpThemesCatalogFiles();
    return files.empty() ? std::string_view() : files.front().data;
}

const Catalog& Current() {
    // A function-local static: decoded exactly once, even by racing callers.
    static const Catalog catalog = ParseCatalogOrFallback(EmbeddedCatalogJSON());
    return catalog;
}

void ParseCatalogAtStart() { (void)Current(); }

LookFields AppLookFields(const Catalog& catalog, std::string_view application, std::string_view requested) {
    LookFields out;
    out.Look = catalog.DefaultLook.empty() ? "bootstrap5" : catalog.DefaultLook;
    if (!application.empty()) {
        const auto entry = catalog.AppLookDefaults.find(std::string(application));
        if (entry != catalog.AppLookDefaults.end() && !entry->second.empty()) out.Look = entry->second;
    }
    for (const auto& look : catalog.Looks) {
        if (look.Value.empty()) continue;
        if (!requested.empty() && look.Value == requested) out.Look = look.Value;
        out.Options.push_back({look.Value, look.Label.empty() ? look.Value : look.Label, look.Group});
    }
    return out;
}

LookFields AppLookFields(std::string_view application, std::string_view requested) {
    return AppLookFields(Current(), application, requested);
}

util::Json OptionsToJSON(const std::vector<Option>& options) {
    util::Json out = util::Json::array();
    for (const auto& o : options) {
        util::Json entry = {{"value", o.Value}, {"label", o.Label}};
        if (!o.Group.empty()) entry["group"] = o.Group;
        out.push_back(std::move(entry));
    }
    return out;
}

std::vector<std::string> LookValues() {
    std::vector<std::string> out;
    for (const auto& look : Current().Looks) {
        if (!look.Value.empty()) out.push_back(look.Value);
    }
    return out;
}

bool IsValidLook(std::string_view value) {
    for (const auto& look : Current().Looks) {
        if (!look.Value.empty() && look.Value == value) return true;
    }
    return false;
}

}  // namespace themes
