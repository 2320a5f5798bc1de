#include "paths/apppaths.h"

#include <gtest/gtest.h>

#include "support.h"
#include "util/json.h"
#include "util/paths.h"

using namespace testsupport;

namespace {

// Places a pretend executable in a fresh folder so that folder becomes the
// application folder (a non-development executable name).
class AppDirFixture : public ::testing::Test {
protected:
    void SetUp() override {
        exe_ = app_ / "VantrelMealPlanner";
        WriteText(exe_, "");
        paths::detail::SetExecutablePathForTesting(exe_);
    }
    void TearDown() override { paths::detail::SetExecutablePathForTesting(""); }
    void WriteDeploy(const std::string& text) {
        WriteText(app_ / "VantrelMealPlanner.deploy.json", text);
        paths::detail::ResetDeploymentCacheForTesting();
    }

    TempDir app_;
    std::string exe_;
};

TEST(CleanPath, Table) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "."},           {"a//b", "a/b"},     {"a/./b/", "a/b"},   {"a/../b", "b"},
        {"../a", "../a"},    {"/../a", "/a"},     {"a/b/../../..", ".."}, {"/", "/"},
        {"./", "."},         {"a/b/c/../../d", "a/d"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(util::CleanPath(in), want) << in;
}

TEST_F(AppDirFixture, NoDeploymentFileIsPortableInTheAppFolder) {
    EXPECT_EQ(paths::AppDir(), util::CleanPath(app_.path()));
    const auto mode = paths::DeploymentMode();
    EXPECT_EQ(mode.mode, "portable");
    EXPECT_EQ(mode.status.message(), "");
    EXPECT_EQ(*paths::DataDir(), paths::AppDir());
    EXPECT_EQ(*paths::FoodsDir(), util::JoinPath(paths::AppDir(), "Foods"));
}

TEST_F(AppDirFixture, DeploymentFileContents) {
    struct Case {
        const char* content;
        const char* mode;
        bool error;
    };
    // Sound apart from a member nested one level past the JSON depth limit.
    const std::string tooDeep = R"({"deployment": "installed", "x": )" + std::string(util::kMaxJSONDepth, '[') +
                                std::string(util::kMaxJSONDepth, ']') + "}";
    const Case cases[] = {
        {R"({"deployment": " Installed "})", "installed", false},
        {R"({"Deployment": "installed"})", "installed", false},
        {R"({"deployment": "portable", "other": [1, 2]})", "portable", false},
        {R"({"deployment": "server"})", "portable", false},
        {R"({"deployment": ""})", "portable", false},
        {R"({"deployment": null})", "portable", false},
        {R"({})", "portable", false},
        {"null", "portable", false},
        {"", "portable", true},
        {"installed", "portable", true},
        {"\xEF\xBB\xBF{\"deployment\": \"installed\"}", "portable", true},
        {R"(["installed"])", "portable", true},
        {R"("installed")", "portable", true},
        {R"({"deployment": 1})", "portable", true},
        {tooDeep.c_str(), "portable", true},
    };
    for (const Case& c : cases) {
        WriteDeploy(c.content);
        const auto mode = paths::DeploymentMode();
        EXPECT_EQ(mode.mode, c.mode) << c.content;
        EXPECT_EQ(!mode.status.ok(), c.error) << c.content << " -> " << mode.status.message();
        EXPECT_EQ(paths::DataDir().ok(), !c.error) << c.content;
    }
}

TEST_F(AppDirFixture, DeploymentFileIsReadOncePerPath) {
    WriteDeploy(R"({"deployment": "installed"})");
    EXPECT_EQ(paths::DeploymentMode().mode, "installed");
    WriteText(app_ / "VantrelMealPlanner.deploy.json", R"({"deployment": "portable"})");
    EXPECT_EQ(paths::DeploymentMode().mode, "installed");
}

TEST_F(AppDirFixture, InstalledDataFolder) {
    WriteDeploy(R"({"deployment": "installed"})");
    {
        ScopedEnv local("LOCALAPPDATA", "/srv/u");
        EXPECT_EQ(*paths::DataDir(), "/srv/u/Vantrel Connection/VantrelMealPlanner");
    }
    {
        ScopedEnv local("LOCALAPPDATA", nullptr);
        ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        ScopedEnv home("HOME", "/home/ann");
        EXPECT_EQ(*paths::DataDir(), "/home/ann/Local/Vantrel Connection/VantrelMealPlanner");
        ScopedEnv relative("XDG_CONFIG_HOME", "relative/config");
        EXPECT_FALSE(paths::DataDir().ok());
    }
    {
        ScopedEnv local("LOCALAPPDATA", nullptr);
        ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        ScopedEnv home("HOME", nullptr);
        EXPECT_FALSE(paths::InstalledDataDir().ok());
    }
}

TEST(SettingsFilePath, LegacyCarryOver) {
    {
        TempDir data;
        WriteText(data / "Dalvorin.state.json", "{\"a\": 1}");
        EXPECT_EQ(paths::detail::ResolveSettingsFilePath(data.path()), data / "VantrelMealPlanner.settings.json");
        EXPECT_EQ(ReadText(data / "VantrelMealPlanner.settings.json"), "{\"a\": 1}");
        EXPECT_TRUE(util::PathExists(data / "Dalvorin.state.json"));
    }
    {
        TempDir data;
        WriteText(data / "VantrelMealPlanner.state.json", "first");
        WriteText(data / "Dalvorin.state.json", "second");
        paths::detail::ResolveSettingsFilePath(data.path());
        EXPECT_EQ(ReadText(data / "VantrelMealPlanner.settings.json"), "first");
    }
    {
        TempDir data;
        std::filesystem::create_directories(data / "VantrelMealPlanner.settings.json");
        WriteText(data / "Dalvorin.state.json", "legacy");
        EXPECT_EQ(paths::detail::ResolveSettingsFilePath(data.path()), data / "VantrelMealPlanner.settings.json");
    }
    {
        TempDir data;
        EXPECT_EQ(paths::detail::ResolveSettingsFilePath(data.path()), data / "VantrelMealPlanner.settings.json");
        EXPECT_FALSE(util::PathExists(data / "VantrelMealPlanner.settings.json"));
    }
}

TEST(DevelopmentRun, Markers) {
    struct Case {
        const char* dir;
        const char* name;
        bool dev;
    };
    const Case cases[] = {
        {"/opt/app", "VantrelMealPlanner", false},
        {"/src/build/CMakeFiles/x", "VantrelMealPlanner", true},
        {"C:\\src\\build\\CMakeFiles", "VantrelMealPlanner.exe", true},
        {"/opt/app", " Paths_TEST ", true},
        {"/opt/app", "paths_test.exe", true},
        {"/opt/app", "CMake-Debug-VantrelMealPlanner", true},
        {"/opt/mycmakefiles", "VantrelMealPlanner", false},
        {"/opt/app", "latest", false},
    };
    for (const Case& c : cases) EXPECT_EQ(paths::detail::IsDevelopmentRun(c.dir, c.name), c.dev) << c.dir << " " << c.name;
}

TEST(DevelopmentRun, DistributionFolderSearch) {
    TempDir root;
    std::filesystem::create_directories(root / "DIST");
    EXPECT_EQ(paths::detail::ResolveDistAppDir(root / "DIST"), root / "DIST");

    WriteText(root / "VantrelMealPlanner.root", "");
    std::filesystem::create_directories(root / "build/src/app");
    EXPECT_EQ(paths::detail::ResolveDistAppDir(root / "build/src/app"), "");  // no dist yet
    std::filesystem::create_directories(root / "dist");
    EXPECT_EQ(paths::detail::ResolveDistAppDir(root / "build/src/app"), root / "dist");
}

TEST(DevelopmentRun, OutsideAnySourceTreeUsesTheWorkingFolder) {
    TempDir exeDir, work;
    WriteText(exeDir / "paths_test", "");
    paths::detail::SetExecutablePathForTesting(exeDir / "paths_test");
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(work.path());
    EXPECT_EQ(paths::AppDir(), std::filesystem::current_path().string());
    std::filesystem::current_path(old);
    paths::detail::SetExecutablePathForTesting("");
}

}  // namespace
