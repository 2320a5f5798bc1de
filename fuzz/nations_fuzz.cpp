// Nations.json in the data folder, as a person may edit it. Every nation
// read has a numeric code of at least three digits and a trimmed, non-empty
// name; the list, written in the form the page receives and read again, is
// the same; and a catalog built from it finds every code it lists.
#include <cctype>

#include "check.h"
#include "nations/catalog.h"
#include "nations/nations.h"
#include "util/json.h"
#include "util/unicode.h"

namespace {

bool sameNations(const std::vector<nations::Nation>& a, const std::vector<nations::Nation>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].Code != b[i].Code || a[i].Alpha2 != b[i].Alpha2 || a[i].Name != b[i].Name) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<nations::Nation> list = nations::ParseNationsJSON(fuzz::AsText(data, size));
    for (const nations::Nation& n : list) {
        fuzz::Require(n.Code.size() >= 3, "a nation's code has at least three digits", n.Code);
        for (char c : n.Code) fuzz::Require(std::isdigit(static_cast<unsigned char>(c)) != 0, "a code is digits", n.Code);
        fuzz::Require(!n.Name.empty() && util::TrimSpace(n.Name) == n.Name, "a nation's name is trimmed and not empty",
                      n.Name);
    }
    const std::string form = util::DumpJSON(nations::NationsToJSON(list));
    const std::vector<nations::Nation> again = nations::ParseNationsJSON(form);
    fuzz::Require(sameNations(list, again), "the nations read back equal the nations written", form);

    const nations::Catalog catalog(list);
    for (const nations::Nation& n : list) {
        fuzz::Require(catalog.NormalizeCode(util::Json(n.Code)) == n.Code, "the catalog finds every code it lists",
                      n.Code);
    }
    return 0;
}
