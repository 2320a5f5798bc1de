#pragma once
// How the window's web view draws. WebKit's composited (hardware-accelerated)
// mode is right where a GPU draws; where GL is rendered in software (no GPU
// render node, or a software rasteriser such as llvmpipe) it doubles the
// start and makes every dialog slow to paint, so there the view draws without
// it. A setting and an environment variable can force either mode.
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class Rendering { Software, Hardware };

// What the machine tells about its graphics, gathered by ProbeGraphics.
struct GraphicsFacts {
    // The kernel driver of each GPU render node (/dev/dri/renderD*); "" when
    // the node's driver cannot be read.
    std::vector<std::string> renderNodeDrivers;
    // LIBGL_ALWAYS_SOFTWARE or GALLIUM_DRIVER ask Mesa for a software renderer.
    bool softwareGLRequested = false;
};

// The environment variable and the settings key that override the choice;
// their values are "software", "hardware" or "auto" (the probe decides).
inline constexpr const char* kRenderingEnv = "VMP_RENDERING";
inline constexpr const char* kRenderingSetting = "rendering";

struct RenderingChoice {
    Rendering mode;
    std::string reason;  // one line for the debug log: why this mode
};

// The environment's override wins over the setting's; a value other than
// "software" or "hardware" (after trimming, any case) leaves the choice to
// the facts: hardware when a render node has a real GPU driver and software
// GL was not asked for, else software.
RenderingChoice ChooseRendering(std::string_view envValue, std::string_view settingValue, const GraphicsFacts& facts);

// Reads the facts from the machine. `root` prefixes /dev and /sys (tests
// point it at a folder of their own); the environment is read as it is.
GraphicsFacts ProbeGraphics(const std::string& root = "");

}  // namespace app
