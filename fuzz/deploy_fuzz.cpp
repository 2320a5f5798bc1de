// The deployment file beside the executable, as an installer or a person
// may leave it. The mode is always one of the two; a file that cannot be
// decoded falls back to portable with its error; and a file that names
// "installed" (any case, surrounding blanks) in its deployment string is
// read as installed.
#include "check.h"
#include "paths/apppaths.h"
#include "util/json.h"
#include "util/paths.h"
#include "util/unicode.h"

namespace {

// Whether the document plainly asks for the installed mode.
bool asksInstalled(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") return false;
    auto doc = util::ParseJSON(text);
    if (!doc.ok() || !doc->is_object()) return false;
    const util::Json* value = util::FindKey(*doc, "deployment");
    return value != nullptr && value->is_string() &&
           util::ToLower(util::TrimSpace(value->get<std::string>())) == "installed";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    const std::string folder = util::JoinPath(fuzz::ScratchDir(), "App");
    fuzz::ResetDir(folder);
    fuzz::PlaceInput(util::JoinPath(folder, paths::kDeployFileName), text);
    // Not a development run: the folder of this "executable" is the
    // application folder.
    paths::detail::SetExecutablePathForTesting(util::JoinPath(folder, "VantrelMealPlanner"));

    const paths::Mode mode = paths::DeploymentMode();
    fuzz::Require(mode.mode == "portable" || mode.mode == "installed", "the mode is one of the two", mode.mode);
    if (!mode.status.ok()) fuzz::Require(mode.mode == "portable", "a file that cannot be decoded means portable");
    fuzz::Require((mode.mode == "installed") == asksInstalled(text),
                  "the mode is installed exactly when the file asks for it", mode.mode);
    return 0;
}
