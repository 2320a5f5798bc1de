// The template archives beside the executable, as a damaged download or a
// hand-made archive may leave them. Expanding one into a new data folder
// may fail, but writes nothing outside the data folder's Foods and Menus
// folders, and only folders and plain files there (never a link).
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "check.h"
#include "paths/seed.h"
#include "util/paths.h"

namespace {

namespace fs = std::filesystem;

// An archive that expands to far more than it holds must not fill the
// disk: files of this process stop growing at 16 MiB (the write then fails
// instead of raising SIGXFSZ), far above what a template holds.
void limitFileSize() {
    static const bool done = [] {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {16u << 20, 16u << 20};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return true;
    }();
    (void)done;
}

// Whether `path` lies inside `folder` (itself or below it).
bool inside(const fs::path& path, const fs::path& folder) {
    const auto rel = path.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    limitFileSize();
    // The data folder sits a few levels down in the scratch folder, so an
    // entry that climbs out of it lands where the walk below still sees it.
    const fs::path root = fuzz::ScratchDir();
    const fs::path app = root / "App";
    const fs::path dataDir = root / "one" / "two" / "three" / "Data";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec)) fs::remove_all(entry.path(), ec);
    fuzz::ResetDir(app.string());
    fuzz::ResetDir(dataDir.parent_path().string());
    fuzz::PlaceInput((app / paths::kFoodArchive).string(), fuzz::AsText(data, size));
    fuzz::PlaceInput((app / paths::kMenuArchive).string(), fuzz::AsText(data, size));

    (void)paths::ExtractMissing(app.string(), dataDir.string());

    const fs::path foods = dataDir / "Foods";
    const fs::path menus = dataDir / "Menus";
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path& p = it->path();
        if (p == app || p.parent_path() == app || inside(dataDir, p)) continue;  // the archives, Data and its parents
        fuzz::Require(inside(p, foods) || inside(p, menus), "expansion writes only inside Foods and Menus",
                      p.lexically_relative(root).string());
        const fs::file_status st = fs::symlink_status(p, ec);
        fuzz::Require(fs::is_directory(st) || fs::is_regular_file(st), "expansion makes only folders and plain files",
                      p.lexically_relative(root).string());
    }
    return 0;
}
