#include "app/rendering.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "util/paths.h"
#include "util/unicode.h"

namespace app {

namespace {

// Drivers that expose a render node without a GPU behind it.
bool softwareDriver(std::string_view driver) { return driver == "vgem" || driver == "vkms" || driver.empty(); }

std::optional<Rendering> forced(std::string_view value) {
    const std::string v = util::ToLower(util::TrimSpace(value));
    if (v == "software") return Rendering::Software;
    if (v == "hardware") return Rendering::Hardware;
    return std::nullopt;
}

bool envSet(const char* name, bool (*means)(std::string_view)) {
    const char* v = std::getenv(name);
    return v != nullptr && means(v);
}

}  // namespace

RenderingChoice ChooseRendering(std::string_view envValue, std::string_view settingValue, const GraphicsFacts& facts) {
    if (auto m = forced(envValue)) return {*m, std::string(kRenderingEnv) + "=" + std::string(envValue)};
    if (auto m = forced(settingValue)) return {*m, std::string("setting ") + kRenderingSetting};
    if (facts.softwareGLRequested) return {Rendering::Software, "software GL requested"};
    const auto gpu = std::find_if(facts.renderNodeDrivers.begin(), facts.renderNodeDrivers.end(),
                                  [](const std::string& d) { return !softwareDriver(d); });
    if (gpu == facts.renderNodeDrivers.end()) {
        return {Rendering::Software, facts.renderNodeDrivers.empty() ? "no GPU render node" : "no GPU driver"};
    }
    return {Rendering::Hardware, "GPU driver " + *gpu};
}

GraphicsFacts ProbeGraphics(const std::string& root) {
    GraphicsFacts facts;
    const std::string dri = root + "/dev/dri";
    if (DIR* dir = ::opendir(dri.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            if (name.rfind("renderD", 0) != 0) continue;
            // /sys/class/drm/renderD128/device/driver links to the driver's folder.
            const std::string link = root + "/sys/class/drm/" + name + "/device/driver";
            char target[4096];
            const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
            facts.renderNodeDrivers.push_back(n > 0 ? util::BaseName(std::string_view(target, static_cast<size_t>(n))) : "");
        }
        ::closedir(dir);
    }
    std::sort(facts.renderNodeDrivers.begin(), facts.renderNodeDrivers.end());
    facts.softwareGLRequested =
        envSet("LIBGL_ALWAYS_SOFTWARE", [](std::string_view v) { return !v.empty() && v != "0" && v != "false"; }) ||
        envSet("GALLIUM_DRIVER", [](std::string_view v) { return v == "llvmpipe" || v == "softpipe" || v == "swr"; });
    return facts;
}

}  // namespace app
