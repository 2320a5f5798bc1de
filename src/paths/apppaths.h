#pragma once
// Where the program's own files lie (the application folder) and where the
// user's data lives (the data folder), decided by the deployment mode that
// VantrelMealPlanner.deploy.json beside the executable selects:
// "portable" keeps the data in the application folder, "installed" in a
// per-user folder. Nothing here creates folders except the legacy settings
// carry-over of SettingsFilePath; PrepareDataDirectories (below) does.
#include <string>

#include "util/result.h"

namespace paths {

inline constexpr const char* kDeployFileName = "VantrelMealPlanner.deploy.json";
inline constexpr const char* kSettingsFileName = "VantrelMealPlanner.settings.json";
inline constexpr const char* kFoodsFolder = "Foods";
inline constexpr const char* kMenusFolder = "Menus";
inline constexpr const char* kNationsFileName = "Nations.json";
// Older names of the settings file, read only to carry their content over.
inline constexpr const char* kLegacySettingsNames[] = {"VantrelMealPlanner.state.json", "Dalvorin.state.json"};

// The application folder; never fails (its last resort is ".").
std::string AppDir();

// "portable" or "installed". A deployment file that exists but cannot be read
// or decoded gives "portable" together with the error. The result for one
// deployment file path is cached for the life of the process.
struct Mode {
    std::string mode;
    util::Status status;
};
Mode DeploymentMode();

util::Result<std::string> InstalledDataDir();
util::Result<std::string> DataDir();
util::Result<std::string> FoodsDir();
util::Result<std::string> MenusDir();
util::Result<std::string> NationsFile();
util::Result<std::string> SettingsFilePath();

// Prepares the data folder (creates it, seeds Foods and Menus from the
// template archives, carries legacy data over once) and returns its path.
util::Result<std::string> PrepareDataDirectories();

namespace detail {
// Test seam: replaces the platform's answer to "path of the running
// executable" (empty = ask the platform again) and forgets the deployment cache.
void SetExecutablePathForTesting(const std::string& path);
void ResetDeploymentCacheForTesting();

// The rules behind AppDir, exposed for tests.
bool IsDevelopmentRun(const std::string& exeDir, const std::string& exeName);
std::string ResolveDistAppDir(const std::string& start);
std::string ResolveSettingsFilePath(const std::string& dataDir);
}  // namespace detail

}  // namespace paths
