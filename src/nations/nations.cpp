#include "nations/nations.h"

#include <span>

#include "nations/catalog.h"
#include "paths/apppaths.h"
#include "util/embedded.h"
#include "util/files.h"

// Defined by the embedded-files library built from nations.json.
std::span<const util::EmbeddedFile> VmpNationsBuiltinFiles();

namespace nations {

std::string_view BuiltinNationsJSON() {
    const auto files = VmpNationsBuiltinFiles();
    return files.empty() ? std::string_view() : files.front().data;
}

namespace {

Catalog loadCatalog() {
    // A missing, unreadable or unusable nations file silently leaves the
    // compiled-in list in force.
    std::optional<std::string> fileText;
    if (auto path = paths::NationsFile(); path.ok()) {
        if (auto text = util::ReadFile(*path); text.ok()) fileText = std::move(*text);
    }
    return Catalog::FromSources(fileText, BuiltinNationsJSON());
}

// Built on first use by exactly one caller; a function-local static makes any
// concurrent first callers wait until it is ready. Read-only afterwards.
const Catalog& processCatalog() {
    static const Catalog catalog = loadCatalog();
    return catalog;
}

}  // namespace

std::vector<Nation> LoadNations() { return processCatalog().Nations(); }

util::Json NationsToJSON(const std::vector<Nation>& list) {
    util::Json out = util::Json::array();
    for (const auto& n : list) {
        out.push_back({{"code", n.Code}, {"name", n.Name}, {"alpha2", n.Alpha2}});
    }
    return out;
}

std::string NormalizeNationCode(const util::Json& value) { return processCatalog().NormalizeCode(value); }

std::vector<std::string> NormalizeNationCodes(const util::Json& value) {
    return processCatalog().NormalizeCodes(value);
}

}  // namespace nations
