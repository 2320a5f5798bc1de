// The choice between software and hardware rendering, and the probe that
// reads the machine's render nodes.
#include "app/rendering.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace app {
namespace {

namespace fs = std::filesystem;

// Each row gives the environment value, the setting and the probed facts, with the mode they must
// lead to.
TEST(Rendering, ChoiceFromOverridesAndFacts) {
    const GraphicsFacts none{};
    const GraphicsFacts gpu{{"i915"}, false};
    const GraphicsFacts fakeNode{{"vgem"}, false};
    // An empty driver name stands for a render node whose driver could not be determined; alone it
    // does not count as hardware.
    const GraphicsFacts unreadable{{""}, false};
    const GraphicsFacts mixed{{"amdgpu", "vgem"}, false};
    const GraphicsFacts gpuButSoftwareGL{{"amdgpu"}, true};
    struct Case {
        const char* env;
        const char* setting;
        GraphicsFacts facts;
        Rendering want;
    };
    // Rows worth care: " Hardware " shows that blanks and letter case are ignored, and "auto" in
    // the environment still lets a "software" setting decide before the facts do.
    const Case cases[] = {
        {"", "", none, Rendering::Software},
        {"", "", gpu, Rendering::Hardware},
        {"", "", fakeNode, Rendering::Software},
        {"", "", unreadable, Rendering::Software},
        {"", "", mixed, Rendering::Hardware},
        {"", "", gpuButSoftwareGL, Rendering::Software},
        // The setting overrides the facts; the environment overrides both.
        {"", "hardware", none, Rendering::Hardware},
        {"", "software", gpu, Rendering::Software},
        {"software", "hardware", gpu, Rendering::Software},
        {" Hardware ", "software", none, Rendering::Hardware},
        // "auto" and anything unknown leave it to the facts.
        {"auto", "software", gpu, Rendering::Software},
        {"auto", "", gpu, Rendering::Hardware},
        {"fast", "auto", none, Rendering::Software},
        {"", "gpu", gpu, Rendering::Hardware},
    };
    for (const Case& c : cases) {
        const RenderingChoice got = ChooseRendering(c.env, c.setting, c.facts);
        EXPECT_EQ(got.mode, c.want) << "env '" << c.env << "', setting '" << c.setting << "': " << got.reason;
        // The reason must be filled in for every outcome, whichever input decided it.
        EXPECT_FALSE(got.reason.empty());
    }
}

TEST(Rendering, ProbeReadsRenderNodesAndTheirDrivers) {
    // The process id keeps parallel test runs from sharing a directory, and the removal below
    // clears leftovers of an earlier run.
    const fs::path root = fs::temp_directory_path() / ("vmp-rendering-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "dev/dri");
    for (const char* node : {"card0", "renderD128", "renderD129", "renderD130"}) {
        std::ofstream(root / "dev/dri" / node).put('\0');
    }
    fs::create_directories(root / "sys/bus/pci/drivers/amdgpu");
    fs::create_directories(root / "sys/class/drm/renderD128/device");
    fs::create_symlink(root / "sys/bus/pci/drivers/amdgpu", root / "sys/class/drm/renderD128/device/driver");
    fs::create_directories(root / "sys/class/drm/renderD129/device");
    // This relative target is never created, so the link dangles. The driver name has to come from
    // the link's own text, and a probe that followed the link would lose "vgem".
    fs::create_symlink("../../../../bus/platform/drivers/vgem", root / "sys/class/drm/renderD129/device/driver");
    // renderD130 has no driver link.

    ::unsetenv("LIBGL_ALWAYS_SOFTWARE");
    ::unsetenv("GALLIUM_DRIVER");
    // Both variables are cleared beforehand, since values from the surrounding environment would
    // change softwareGLRequested.
    GraphicsFacts facts = ProbeGraphics(root.string());
    // Four device files give three entries because card0 is not a render node. The list is ordered
    // by driver name rather than by node: renderD130, without a link, supplies the empty name that
    // comes first.
    EXPECT_EQ(facts.renderNodeDrivers, (std::vector<std::string>{"", "amdgpu", "vgem"}));
    EXPECT_FALSE(facts.softwareGLRequested);

    ::setenv("GALLIUM_DRIVER", "llvmpipe", 1);
    EXPECT_TRUE(ProbeGraphics(root.string()).softwareGLRequested);
    ::unsetenv("GALLIUM_DRIVER");
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    EXPECT_TRUE(ProbeGraphics(root.string()).softwareGLRequested);
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "0", 1);
    // A value of "0" counts as not requested, so the variable's content matters and not just its
    // presence.
    EXPECT_FALSE(ProbeGraphics(root.string()).softwareGLRequested);
    ::unsetenv("LIBGL_ALWAYS_SOFTWARE");

    // A root that does not exist yields an empty list rather than a failure.
    EXPECT_TRUE(ProbeGraphics((root / "nothing").string()).renderNodeDrivers.empty());
    fs::remove_all(root);
}

}  // namespace
}  // namespace app
