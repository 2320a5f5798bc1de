#include "nations/nations.h"

#include <span>

#include "nations/catalog.h"
#include "util/embedded.h"

// Defined by the embedded-files library built from nations.json.
std::span<const util::EmbeddedFile> VmpNationsBuiltinFiles();

namespace nations {

std::string_view BuiltinNationsJSON() {
    const auto files = VmpNationsBuiltinFiles();
    return files.empty() ? std::string_view() : files.front().data;
}

const Catalog& BuiltinCatalog() {
    static const Catalog catalog = Catalog::FromSources(std::nullopt, BuiltinNationsJSON());
    return catalog;
}

util::Json NationsToJSON(const std::vector<Nation>& list) {
    util::Json out = util::Json::array();
    for (const auto& n : list) {
        out.push_back({{"code", n.Code}, {"name", n.Name}, {"alpha2", n.Alpha2}});
    }
    return out;
}

}  // namespace nations
