#include "paths/apppaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <mutex>

#include "paths/fileops.h"
#include "util/files.h"
#include "util/json.h"
#include "util/paths.h"
#include "util/unicode.h"

namespace paths {

namespace {

// Development-run markers of this toolchain: CMake's temporary build folder,
// the name prefix of builds made for a debugger session, and the suffix of
// test executables.
constexpr std::string_view kBuildFolderMarker = "cmakefiles";
constexpr std::string_view kDebugBuildPrefixes[] = {"cmake-debug-"};
constexpr std::string_view kTestBuildSuffix = "_test";
// A file at the top of the source tree that marks it.
constexpr const char* kSourceRootMarker = "VantrelMealPlanner.root";
constexpr int kMaxRootSearchDepth = 10;

std::mutex gExeMutex;
std::string gExeOverride;

struct DeployCache {
    std::mutex mu;
    std::string path;
    Mode mode;
} gDeploy;

std::string executablePath() {
    {
        std::lock_guard lock(gExeMutex);
        if (!gExeOverride.empty()) {
            char resolved[PATH_MAX];
            if (::realpath(gExeOverride.c_str(), resolved) != nullptr) return resolved;
            return gExeOverride;
        }
    }
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    buf[n] = '\0';
    return buf;
}

std::string workingDir() {
    char buf[PATH_MAX];
    if (::getcwd(buf, sizeof buf) == nullptr) return {};
    return buf;
}

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool endsWith(std::string_view s, std::string_view p) {
    return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

std::string getenvString(const char* name) {
    const char* v = std::getenv(name);
    return v == nullptr ? std::string() : std::string(v);
}

// Decodes the deployment file with the program's JSON rules into the value
// of its `deployment` key (empty when missing or null).
util::Result<std::string> decodeDeployment(const std::string& text) {
    if (startsWith(text, "\xEF\xBB\xBF")) return util::Status::Corruption("invalid character 'ï' looking for beginning of value");
    auto parsed = util::ParseJSON(text);
    if (!parsed.ok()) return util::Status::Corruption(parsed.error());
    const util::Json& doc = *parsed;
    if (doc.is_null()) return std::string();
    if (!doc.is_object()) {
        return util::Status::Corruption(std::string("json: cannot unmarshal ") + doc.type_name() + " into a deployment object");
    }
    const util::Json* value = util::FindKey(doc, "deployment");
    if (value == nullptr || value->is_null()) return std::string();
    if (!value->is_string()) {
        return util::Status::Corruption(std::string("json: cannot unmarshal ") + value->type_name() +
                       " into the string field deployment");
    }
    return value->get<std::string>();
}

}  // namespace

namespace detail {

void SetExecutablePathForTesting(const std::string& path) {
    {
        std::lock_guard lock(gExeMutex);
        gExeOverride = path;
    }
    ResetDeploymentCacheForTesting();
}

void ResetDeploymentCacheForTesting() {
    std::lock_guard lock(gDeploy.mu);
    gDeploy.path.clear();
    gDeploy.mode = Mode{};
}

bool IsDevelopmentRun(const std::string& exeDir, const std::string& exeName) {
    const std::string dir = util::ToLower(exeDir);
    for (char sep : {'/', '\\'}) {
        if (dir.find(std::string(1, sep) + std::string(kBuildFolderMarker)) != std::string::npos) return true;
    }
    std::string name = util::ToLower(util::TrimSpace(exeName));
    if (endsWith(name, ".exe")) name.resize(name.size() - 4);
    for (std::string_view prefix : kDebugBuildPrefixes) {
        if (startsWith(name, prefix)) return true;
    }
    return endsWith(name, kTestBuildSuffix);
}

std::string ResolveDistAppDir(const std::string& start) {
    const std::string cleaned = util::CleanPath(start);
    if (util::ToLower(util::BaseName(cleaned)) == "dist" && util::IsDir(cleaned)) return cleaned;
    std::string dir = cleaned;
    for (int i = 0; i < kMaxRootSearchDepth; ++i) {
        if (util::PathExists(util::JoinPath(dir, kSourceRootMarker))) {
            const std::string dist = util::JoinPath(dir, "dist");
            return util::IsDir(dist) ? dist : std::string();
        }
        const std::string parent = util::DirName(dir);
        if (parent == dir) break;
        dir = parent;
    }
    return {};
}

std::string ResolveSettingsFilePath(const std::string& dataDir) {
    const std::string current = util::JoinPath(dataDir, kSettingsFileName);
    if (util::PathExists(current)) return current;
    for (const char* legacyName : kLegacySettingsNames) {
        const std::string legacy = util::JoinPath(dataDir, legacyName);
        if (!util::PathExists(legacy)) continue;
        (void)util::MakeDirs(dataDir);
        if (!CopyFile(legacy, current).ok()) return legacy;
        return current;
    }
    return current;
}

}  // namespace detail

std::string AppDir() {
    const std::string exe = executablePath();
    std::string exeDir;
    std::string exeName;
    if (exe.empty()) {
        exeDir = workingDir();
        if (exeDir.empty()) exeDir = ".";
    } else {
        exeDir = util::DirName(exe);
        exeName = util::BaseName(exe);
    }
    if (!detail::IsDevelopmentRun(exeDir, exeName)) return exeDir;

    std::string found = detail::ResolveDistAppDir(exeDir);
    if (!found.empty()) return found;
    const std::string wd = workingDir();
    if (wd.empty()) return exeDir;
    found = detail::ResolveDistAppDir(wd);
    return found.empty() ? wd : found;
}

Mode DeploymentMode() {
    const std::string path = util::JoinPath(AppDir(), kDeployFileName);
    std::lock_guard lock(gDeploy.mu);
    if (!gDeploy.path.empty() && gDeploy.path == path) return gDeploy.mode;
    gDeploy.path = path;

    Mode result{"portable", {}};
    auto text = util::ReadFile(path);
    if (!text.ok()) {
        if (util::PathExists(path)) result.status = text.status();
    } else {
        auto value = decodeDeployment(*text);
        if (!value.ok()) {
            result.status = util::Status::Corruption("decode " + path + ": " + value.error());
        } else {
            const std::string mode = util::ToLower(util::TrimSpace(*value));
            if (mode == "installed" || mode == "portable") result.mode = mode;
        }
    }
    gDeploy.mode = result;
    return result;
}

util::Result<std::string> InstalledDataDir() {
    std::string base = getenvString("LOCALAPPDATA");
    if (base.empty()) {
        std::string config = getenvString("XDG_CONFIG_HOME");
        if (config.empty()) {
            const std::string home = getenvString("HOME");
            if (home.empty()) return util::Status::NotFound("neither $XDG_CONFIG_HOME nor $HOME are defined");
            config = home + "/.config";
        } else if (!util::IsAbsPath(config)) {
            return util::Status::InvalidArgument("path in $XDG_CONFIG_HOME is relative");
        }
        base = util::JoinPath(config, "..", "Local");
    }
    return util::JoinPath(base, "Vantrel Connection", "VantrelMealPlanner");
}

util::Result<std::string> DataDir() {
    const Mode mode = DeploymentMode();
    if (!mode.status.ok()) return mode.status;
    if (mode.mode == "installed") return InstalledDataDir();
    return AppDir();
}

namespace {
util::Result<std::string> inDataDir(const char* name) {
    auto dir = DataDir();
    if (!dir.ok()) return dir;
    return util::JoinPath(*dir, name);
}
}  // namespace

util::Result<std::string> FoodsDir() { return inDataDir(kFoodsFolder); }
util::Result<std::string> MenusDir() { return inDataDir(kMenusFolder); }
util::Result<std::string> NationsFile() { return inDataDir(kNationsFileName); }

util::Result<std::string> SettingsFilePath() {
    auto dir = DataDir();
    if (!dir.ok()) return dir;
    return detail::ResolveSettingsFilePath(*dir);
}

}  // namespace paths
