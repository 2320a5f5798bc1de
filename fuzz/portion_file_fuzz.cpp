// Portions files as other programs may leave them, read from a folder the
// way the store reads them, for the food "f1". Whatever portions are read
// must come back the same after they are saved and loaded again, and every
// portion read has a label.
#include <cmath>

#include "check.h"
#include "storage/filename.h"
#include "storage/portion_files.h"
#include "util/numfmt.h"
#include "util/paths.h"

namespace {

constexpr std::string_view kFoodId = "f1";

bool samePortions(const std::vector<model::Portion>& a, const std::vector<model::Portion>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].Label != b[i].Label) return false;
        // Grams that are not a number stay not a number.
        if (!(a[i].Grams == b[i].Grams || (std::isnan(a[i].Grams) && std::isnan(b[i].Grams)))) return false;
    }
    return true;
}

std::string describe(const std::vector<model::Portion>& list) {
    std::string out;
    for (const model::Portion& p : list) out += "[" + p.Label + "|" + util::FormatFloat(p.Grams) + "]";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = util::JoinPath(fuzz::ScratchDir(), "Portions");
    fuzz::ResetDir(folder);
    const std::string file = util::JoinPath(folder, storage::FoodFileBaseName("portions", kFoodId));
    fuzz::PlaceInput(file, fuzz::AsText(data, size));

    const std::vector<model::Portion> first = storage::LoadPortionsFromDir(folder, kFoodId);
    for (const model::Portion& p : first) fuzz::Require(!p.Label.empty(), "every portion read has a label");
    if (first.empty()) return 0;

    fuzz::Require(storage::SavePortionsToDir(folder, kFoodId, first).ok(), "portions read can be saved");
    const std::vector<model::Portion> second = storage::LoadPortionsFromDir(folder, kFoodId);
    fuzz::Require(samePortions(first, second), "the portions read back equal the portions saved",
                  describe(first) + "\n" + describe(second));
    return 0;
}
