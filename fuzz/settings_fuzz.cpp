// The settings file as another program (or a crash, or a person) may leave
// it. Whatever it holds reads as an object; that object, written in the
// file form and read again, is the same; an update with an empty patch
// keeps it; and the window placement taken from it fits a common work area
// within the documented bounds.
#include "check.h"
#include "state/placement.h"
#include "state/repository.h"
#include "util/json.h"
#include "util/paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = util::JoinPath(fuzz::ScratchDir(), "Settings");
    fuzz::ResetDir(folder);
    const std::string path = util::JoinPath(folder, "VantrelMealPlanner.settings.json");
    fuzz::PlaceInput(path, fuzz::AsText(data, size));

    const util::Json first = state::Repository(path).LoadState();
    fuzz::Require(first.is_object(), "settings always read as an object", util::DumpJSON(first));

    auto form = state::SerializeState(first);
    if (form.ok()) {
        fuzz::PlaceInput(path, *form);
        const util::Json second = state::Repository(path).LoadState();
        fuzz::Require(util::DumpJSON(second) == util::DumpJSON(first), "settings in the file form read back the same",
                      util::DumpJSON(first) + "\n" + util::DumpJSON(second));
        fuzz::Require(state::Repository(path).UpdateState(util::Json::object()).ok(), "an empty update succeeds");
        const util::Json third = state::Repository(path).LoadState();
        fuzz::Require(util::DumpJSON(third) == util::DumpJSON(first), "an empty update keeps every key");
    }

    const state::Placement fitted = state::FitInWorkArea(state::FromState(first), 0, 0, 1920, 1080);
    fuzz::Require(fitted.Width >= state::kMinWidth && fitted.Width <= 1920 - 32, "the fitted width is within bounds",
                  std::to_string(fitted.Width));
    fuzz::Require(fitted.Height >= state::kMinHeight && fitted.Height <= 1080 - 48,
                  "the fitted height is within bounds", std::to_string(fitted.Height));
    fuzz::Require(fitted.X >= 0 && fitted.Y >= 0 && fitted.X + fitted.Width <= 1920 && fitted.Y + fitted.Height <= 1080,
                  "the fitted window lies inside the work area",
                  std::to_string(fitted.X) + "," + std::to_string(fitted.Y));
    return 0;
}
