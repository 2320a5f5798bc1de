#include <gtest/gtest.h>
#include <sys/stat.h>

#include "paths/apppaths.h"
#include "support.h"
#include "util/paths.h"

using namespace testsupport;

namespace {

class PrepareFixture : public ::testing::Test {
protected:
    void SetUp() override {
        WriteText(app_ / "VantrelMealPlanner", "");
        paths::detail::SetExecutablePathForTesting(app_ / "VantrelMealPlanner");
    }
    void TearDown() override { paths::detail::SetExecutablePathForTesting(""); }
    void Installed() {
        WriteText(app_ / "VantrelMealPlanner.deploy.json", R"({"deployment": "installed"})");
        paths::detail::ResetDeploymentCacheForTesting();
    }
    std::string DataDir() const { return util::JoinPath(local_.path(), "Vantrel Connection/VantrelMealPlanner"); }

    TempDir app_, local_;
    ScopedEnv localAppData_{"LOCALAPPDATA", local_.path().c_str()};
};

TEST_F(PrepareFixture, PortableFirstRunSeedsBothFoldersAndSecondRunChangesNothing) {
    Write7z(app_ / "FoodTemplates.7z", {{"f.xml", "food"}});
    Write7z(app_ / "MenuTemplates.7z", {{"m.xml", "menu"}});
    auto dir = paths::PrepareDataDirectories();
    ASSERT_TRUE(dir.ok()) << dir.error();
    EXPECT_EQ(*dir, util::CleanPath(app_.path()));
    EXPECT_EQ(ReadText(app_ / "Foods/f.xml"), "food");
    EXPECT_EQ(ReadText(app_ / "Menus/m.xml"), "menu");
    EXPECT_FALSE(util::PathExists(app_ / ".migrated-from-app-dir"));

    std::filesystem::remove(app_ / "Foods/f.xml");  // the user deleted the food: it must not come back
    ASSERT_TRUE(paths::PrepareDataDirectories().ok());
    EXPECT_FALSE(util::PathExists(app_ / "Foods/f.xml"));
}

TEST_F(PrepareFixture, NoArchivesStillCreatesEmptyFolders) {
    ASSERT_TRUE(paths::PrepareDataDirectories().ok());
    EXPECT_TRUE(util::IsDir(app_ / "Foods"));
    EXPECT_TRUE(util::IsDir(app_ / "Menus"));
}

TEST_F(PrepareFixture, InstalledFirstRunMigratesTheOldPortableLayout) {
    Installed();
    WriteText(app_ / "Foods/a.xml", "A");
    WriteText(app_ / "Menus/sub/b.xml", "B");
    WriteText(app_ / "Nations.json", "[]");
    WriteText(app_ / "Dalvorin.state.json", "{}");
    auto dir = paths::PrepareDataDirectories();
    ASSERT_TRUE(dir.ok()) << dir.error();
    EXPECT_EQ(*dir, DataDir());
    EXPECT_EQ(ReadText(DataDir() + "/Foods/a.xml"), "A");
    EXPECT_EQ(ReadText(DataDir() + "/Menus/sub/b.xml"), "B");
    EXPECT_EQ(ReadText(DataDir() + "/Nations.json"), "[]");
    EXPECT_EQ(ReadText(DataDir() + "/VantrelMealPlanner.settings.json"), "{}");
    EXPECT_EQ(ReadText(DataDir() + "/.migrated-from-app-dir"), "migrated\n");
}

TEST_F(PrepareFixture, InstalledFirstRunWithTemplatesRecordsExistingData) {
    Installed();
    Write7z(app_ / "FoodTemplates.7z", {{"seeded.xml", "S"}});
    WriteText(app_ / "Foods/old.xml", "old");
    ASSERT_TRUE(paths::PrepareDataDirectories().ok());
    EXPECT_EQ(ReadText(DataDir() + "/Foods/seeded.xml"), "S");
    EXPECT_FALSE(util::PathExists(DataDir() + "/Foods/old.xml"));
    EXPECT_EQ(ReadText(DataDir() + "/.migrated-from-app-dir"), "skipped-existing-data\n");
}

TEST_F(PrepareFixture, InstalledDataFolderHoldingOnlyLegacySettingsIsNotMigratedInto) {
    Installed();
    WriteText(DataDir() + "/Dalvorin.state.json", "{}");
    WriteText(app_ / "Foods/a.xml", "A");
    ASSERT_TRUE(paths::PrepareDataDirectories().ok());
    EXPECT_FALSE(util::PathExists(DataDir() + "/Foods/a.xml"));
    EXPECT_EQ(ReadText(DataDir() + "/.migrated-from-app-dir"), "skipped-existing-data\n");
}

TEST_F(PrepareFixture, TreeCopyNeverReplacesExistingFiles) {
    Installed();
    WriteText(app_ / "Foods/a.xml", "from app");
    WriteText(DataDir() + "/Foods/sub/keep.txt", "mine");  // not XML: the data folder holds no data yet
    WriteText(app_ / "Foods/sub/keep.txt", "theirs");
    ASSERT_TRUE(paths::PrepareDataDirectories().ok());
    EXPECT_EQ(ReadText(DataDir() + "/Foods/a.xml"), "from app");
    EXPECT_EQ(ReadText(DataDir() + "/Foods/sub/keep.txt"), "mine");
}

TEST(PrepareCase, DataFolderEqualToAppFolderButForLetterCaseIsNotMigrated) {
    TempDir base;
    const std::string appDir = base / "Vantrel Connection/vantrelMEALplanner";
    WriteText(appDir + "/VantrelMealPlanner", "");
    WriteText(appDir + "/VantrelMealPlanner.deploy.json", R"({"deployment": "installed"})");
    WriteText(appDir + "/Foods/a.xml", "A");
    paths::detail::SetExecutablePathForTesting(appDir + "/VantrelMealPlanner");
    ScopedEnv local("LOCALAPPDATA", base.path().c_str());
    const std::string dataDir = base / "Vantrel Connection/VantrelMealPlanner";
    ASSERT_TRUE(paths::PrepareDataDirectories().ok());
    EXPECT_FALSE(util::PathExists(dataDir + "/.migrated-from-app-dir"));
    EXPECT_FALSE(util::PathExists(dataDir + "/Foods/a.xml"));
    paths::detail::SetExecutablePathForTesting("");
}

}  // namespace
