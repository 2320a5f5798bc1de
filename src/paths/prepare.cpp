// Data preparation: the data folder with its Foods and Menus, seeded from the
// template archives and, in installed mode, carried over once from an older
// portable layout beside the executable.
#include "paths/apppaths.h"
#include "paths/fileops.h"
#include "paths/seed.h"
#include "util/files.h"
#include "util/paths.h"
#include "util/unicode.h"

#include <vector>

namespace paths {

namespace {

constexpr const char* kMigrationMarker = ".migrated-from-app-dir";

util::Status writeMarker(const std::string& dataDir, const char* content) {
    return util::WriteFileAtomic(util::JoinPath(dataDir, kMigrationMarker), content, 0644);
}

// The current settings name followed by the legacy names.
std::vector<std::string> settingsCandidates() {
    std::vector<std::string> names{kSettingsFileName};
    for (const char* legacy : kLegacySettingsNames) names.emplace_back(legacy);
    return names;
}

void migrateSettingsFileIfNeeded(const std::string& appDir, const std::string& dataDir) {
    const std::string target = util::JoinPath(dataDir, kSettingsFileName);
    if (util::PathExists(target)) return;
    for (const std::string& name : settingsCandidates()) {
        const std::string source = util::JoinPath(appDir, name);
        if (!util::PathExists(source)) continue;
        (void)util::MakeDirs(dataDir);
        (void)CopyFile(source, target);
        return;
    }
}

util::Status migrateLegacyDataIfNeeded() {
    const Mode mode = DeploymentMode();
    if (!mode.status.ok()) return mode.status;
    if (mode.mode != "installed") return {};
    auto dataDir = DataDir();
    if (!dataDir.ok()) return dataDir.status();
    if (util::PathExists(util::JoinPath(*dataDir, kMigrationMarker))) return {};
    const std::string appDir = AppDir();
    if (util::ToLower(util::CleanPath(appDir)) == util::ToLower(util::CleanPath(*dataDir))) return {};

    bool holdsData = DirHasXMLFiles(util::JoinPath(*dataDir, kFoodsFolder)) ||
                     DirHasXMLFiles(util::JoinPath(*dataDir, kMenusFolder));
    if (!holdsData) {
        for (const std::string& name : settingsCandidates()) {
            if (util::PathExists(util::JoinPath(*dataDir, name))) {
                holdsData = true;
                break;
            }
        }
    }
    if (holdsData) return writeMarker(*dataDir, "skipped-existing-data\n");

    if (DirHasXMLFiles(util::JoinPath(appDir, kFoodsFolder)) || DirHasXMLFiles(util::JoinPath(appDir, kMenusFolder))) {
        for (const char* folder : {kFoodsFolder, kMenusFolder}) {
            util::Status err = CopyTreeIfMissing(util::JoinPath(appDir, folder), util::JoinPath(*dataDir, folder));
            if (!err.ok()) return err;
        }
    }
    migrateSettingsFileIfNeeded(appDir, *dataDir);
    const std::string appNations = util::JoinPath(appDir, kNationsFileName);
    const std::string dataNations = util::JoinPath(*dataDir, kNationsFileName);
    if (util::PathExists(appNations) && !util::PathExists(dataNations)) (void)CopyFile(appNations, dataNations);

    if (util::Status err = util::MakeDirs(*dataDir); !err.ok()) return err;
    return writeMarker(*dataDir, "migrated\n");
}

}  // namespace

util::Result<std::string> PrepareDataDirectories() {
    auto dataDir = DataDir();
    if (!dataDir.ok()) return dataDir;
    if (util::Status err = util::MakeDirs(*dataDir); !err.ok()) return err;
    if (util::Status err = paths::ExtractMissing(AppDir(), *dataDir); !err.ok()) return err;
    if (util::Status err = migrateLegacyDataIfNeeded(); !err.ok()) return err;
    for (auto dir : {FoodsDir(), MenusDir()}) {
        if (!dir.ok()) return dir;
        if (util::Status err = util::MakeDirs(*dir); !err.ok()) return err;
    }
    return dataDir;
}

}  // namespace paths
