#include "paths/seed.h"

#include <gtest/gtest.h>

#include "support.h"

using namespace testsupport;

namespace {

TEST(Seed, ArgumentsRequired) {
    EXPECT_EQ(paths::ExtractMissing("  ", "/tmp/x").message(), "seed: appDir and dataDir required");
    EXPECT_EQ(paths::ExtractMissing("/tmp/x", "").message(), "seed: appDir and dataDir required");
}

TEST(Seed, EntriesThatWouldLandOutsideTheTargetAreSkipped) {
    TempDir app, data;
    Write7z(app / "FoodTemplates.7z", {
                                          {"plain.xml", "plain"},
                                          {"./dotted.xml", "dotted"},
                                          {"sub/inner.xml", "inner"},
                                          {"win\\nested.xml", "nested"},
                                          {"p\xC3\xA2t\xC3\xA9.xml", "accented"},
                                          {"../escape1.xml", "bad"},
                                          {"..\\escape2.xml", "bad"},
                                          {"sub/../../escape3.xml", "bad"},
                                          {"sub\\..\\..\\escape4.xml", "bad"},
                                          {"..hidden.xml", "bad"},
                                          {"emptydir/", ""},
                                      });
    ASSERT_EQ(paths::ExtractMissing(app.path(), data.path()).message(), "");
    const std::string foods = data / "Foods";
    EXPECT_EQ(ReadText(foods + "/plain.xml"), "plain");
    EXPECT_EQ(ReadText(foods + "/dotted.xml"), "dotted");
    EXPECT_EQ(ReadText(foods + "/sub/inner.xml"), "inner");
    EXPECT_EQ(ReadText(foods + "/win/nested.xml"), "nested");
    EXPECT_EQ(ReadText(foods + "/p\xC3\xA2t\xC3\xA9.xml"), "accented");
    for (const char* escaped : {"escape1.xml", "escape2.xml", "escape3.xml", "escape4.xml"}) {
        EXPECT_FALSE(util::PathExists(data / escaped)) << escaped;
        EXPECT_FALSE(util::PathExists(app / escaped)) << escaped;
    }
    EXPECT_FALSE(util::PathExists(foods + "/..hidden.xml"));
    // Menus has no archive: nothing is created for it here.
    EXPECT_FALSE(util::PathExists(data / "Menus"));
}

TEST(Seed, ExistingTargetFolderIsLeftAloneEvenWhenEmpty) {
    TempDir app, data;
    Write7z(app / "FoodTemplates.7z", {{"a.xml", "a"}});
    Write7z(app / "MenuTemplates.7z", {{"m.xml", "m"}});
    std::filesystem::create_directories(data / "Foods");
    ASSERT_EQ(paths::ExtractMissing(app.path(), data.path()).message(), "");
    EXPECT_FALSE(util::PathExists(data / "Foods/a.xml"));
    EXPECT_EQ(ReadText(data / "Menus/m.xml"), "m");
}

TEST(Seed, TargetThatIsAFileFailsNamingTheArchive) {
    TempDir app, data;
    Write7z(app / "FoodTemplates.7z", {{"a.xml", "a"}});
    Write7z(app / "MenuTemplates.7z", {{"m.xml", "m"}});
    WriteText(data / "Foods", "not a folder");
    const util::Error err = paths::ExtractMissing(app.path(), data.path()).message();
    EXPECT_EQ(err.rfind("seed extract FoodTemplates.7z: ", 0), 0u) << err;
    EXPECT_NE(err.find("Not a directory"), std::string::npos) << err;
    EXPECT_FALSE(util::PathExists(data / "Menus"));  // the second row is not attempted
}

TEST(Seed, UnreadableArchiveFailsBeforeCreatingTheTarget) {
    TempDir app, data;
    WriteText(app / "FoodTemplates.7z", "this is not a 7z archive");
    const util::Error err = paths::ExtractMissing(app.path(), data.path()).message();
    EXPECT_EQ(err.rfind("seed extract FoodTemplates.7z: ", 0), 0u) << err;
    EXPECT_FALSE(util::PathExists(data / "Foods"));
}

}  // namespace
