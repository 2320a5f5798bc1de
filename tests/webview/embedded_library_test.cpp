// Placing the carried library on disk: fresh placement, reuse, replacement,
// and refusal of folders and files another user could have planted.
#include "webview/embedded_library.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "util/files.h"

namespace fs = std::filesystem;

namespace {

class PlaceLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vmp-webview-place-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        dir_ = root_ + "/webview-0.12.0";
        file_ = dir_ + "/libwebview.so";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    static struct stat lstatOf(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st;
    }
    static void write(const std::string& path, const std::string& bytes, mode_t mode) {
        std::ofstream(path, std::ios::binary) << bytes;
        ::chmod(path.c_str(), mode);
    }
    std::string root_, dir_, file_;
    const std::string bytes_ = std::string("\x7F" "ELF library bytes\0with a zero", 30);
};

TEST_F(PlaceLibraryTest, WritesAPrivateCopyAndKeepsAnEqualOne) {
    ASSERT_EQ(webview::PlaceLibrary(dir_, bytes_), "");
    EXPECT_EQ((lstatOf(dir_).st_mode & 07777), 0700u);
    EXPECT_EQ((lstatOf(file_).st_mode & 077), 0u);
    EXPECT_EQ(*util::ReadFile(file_), bytes_);

    // An equal file is used as it is: same inode, no temporary left behind.
    const ino_t inode = lstatOf(file_).st_ino;
    ASSERT_EQ(webview::PlaceLibrary(dir_, bytes_), "");
    EXPECT_EQ(lstatOf(file_).st_ino, inode);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(PlaceLibraryTest, ReplacesDifferentBytesWhole) {
    ASSERT_EQ(::mkdir(dir_.c_str(), 0700), 0);
    for (const std::string& old : {std::string("short"), bytes_ + "longer", std::string(bytes_.size(), 'x'),
                                  std::string()}) {
        write(file_, old, 0600);
        ASSERT_EQ(webview::PlaceLibrary(dir_, bytes_), "");
        EXPECT_EQ(*util::ReadFile(file_), bytes_);
    }
}

TEST_F(PlaceLibraryTest, CreatesMissingParents) {
    const std::string deep = root_ + "/a/b/webview-0.12.0";
    ASSERT_EQ(webview::PlaceLibrary(deep, bytes_), "");
    EXPECT_EQ(*util::ReadFile(deep + "/libwebview.so"), bytes_);
}

TEST_F(PlaceLibraryTest, RefusesAnUntrustworthyFolder) {
    const std::string prefix = "webview/embedded: failed to create directory " + dir_ + ": ";
    struct Case {
        const char* name;
        void (*plant)(const std::string& root, const std::string& dir);
        const char* cause;
    } cases[] = {
        {"symbolic link to a private folder",
         [](const std::string& root, const std::string& dir) {
             ::mkdir((root + "/elsewhere").c_str(), 0700);
             ::symlink((root + "/elsewhere").c_str(), dir.c_str());
         },
         "refusing a symbolic link"},
        {"open to others", [](const std::string&, const std::string& dir) { ::mkdir(dir.c_str(), 0755); },
         "open to group or others (mode 0755)"},
        {"open to the group",
         [](const std::string&, const std::string& dir) {
             ::mkdir(dir.c_str(), 0700);
             ::chmod(dir.c_str(), 0770);
         },
         "open to group or others (mode 0770)"},
        {"a file", [](const std::string&, const std::string& dir) { write(dir, "x", 0600); }, "not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        fs::remove_all(dir_, ec);
        fs::remove_all(root_ + "/elsewhere", ec);
        c.plant(root_, dir_);
        EXPECT_EQ(webview::PlaceLibrary(dir_, bytes_), prefix + c.cause);
        EXPECT_FALSE(fs::exists(root_ + "/elsewhere/libwebview.so"));
    }
}

TEST_F(PlaceLibraryTest, RefusesAnUntrustworthyFile) {
    ASSERT_EQ(::mkdir(dir_.c_str(), 0700), 0);
    const std::string prefix = "webview/embedded: failed to write library " + file_ + ": ";

    write(root_ + "/target", bytes_, 0600);
    ASSERT_EQ(::symlink((root_ + "/target").c_str(), file_.c_str()), 0);
    EXPECT_EQ(webview::PlaceLibrary(dir_, bytes_), prefix + "refusing a symbolic link");
    ::unlink(file_.c_str());

    write(file_, bytes_, 0644);
    EXPECT_EQ(webview::PlaceLibrary(dir_, bytes_), prefix + "open to group or others (mode 0644)");
    ::unlink(file_.c_str());

    ASSERT_EQ(::mkdir(file_.c_str(), 0700), 0);
    EXPECT_EQ(webview::PlaceLibrary(dir_, bytes_), prefix + "not a regular file");
}

TEST_F(PlaceLibraryTest, RefusesEntriesOfAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    ASSERT_EQ(::mkdir(dir_.c_str(), 0700), 0);
    write(file_, bytes_, 0600);
    ASSERT_EQ(::chown(file_.c_str(), 65534, 65534), 0);
    EXPECT_EQ(webview::PlaceLibrary(dir_, bytes_),
              "webview/embedded: failed to write library " + file_ + ": owned by another user");
    ASSERT_EQ(::chown(dir_.c_str(), 65534, 65534), 0);
    EXPECT_EQ(webview::PlaceLibrary(dir_, bytes_),
              "webview/embedded: failed to create directory " + dir_ + ": owned by another user");
}

TEST_F(PlaceLibraryTest, ReportsAFolderThatCannotBeMade) {
    write(root_ + "/plainfile", "x", 0600);
    const std::string dir = root_ + "/plainfile/webview-0.12.0";
    const std::string err = webview::PlaceLibrary(dir, bytes_);
    EXPECT_EQ(err.rfind("webview/embedded: failed to create directory " + dir + ": ", 0), 0u) << err;
}

TEST(ExtractionDir, FollowsTMPDIR) {
    const char* saved = std::getenv("TMPDIR");
    const std::string keep = saved ? saved : "";
    struct Case {
        const char* tmpdir;  // null: unset
        const char* dir;
    } cases[] = {
        {"/var/tmp/x", "/var/tmp/x/webview-0.12.0"},
        {"/var/tmp/x/", "/var/tmp/x/webview-0.12.0"},
        {"", "/tmp/webview-0.12.0"},
        {nullptr, "/tmp/webview-0.12.0"},
    };
    for (const Case& c : cases) {
        if (c.tmpdir) ::setenv("TMPDIR", c.tmpdir, 1); else ::unsetenv("TMPDIR");
        EXPECT_EQ(webview::ExtractionDir(), c.dir);
    }
    if (saved) ::setenv("TMPDIR", keep.c_str(), 1); else ::unsetenv("TMPDIR");
}

// The carried copy is the library this build produced, and the process
// environment points the loader at it afterwards.
TEST(EnsureEmbeddedLibrary, PlacesTheBuiltLibraryAndSetsWEBVIEW_PATH) {
    char tmpl[] = "/tmp/vmp-webview-ensure-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string root = tmpl;
    ::setenv("TMPDIR", root.c_str(), 1);
    ASSERT_EQ(webview::EnsureEmbeddedLibrary(), "");
    const char* path = std::getenv("WEBVIEW_PATH");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(std::string(path), root + "/webview-0.12.0");
    auto placed = util::ReadFile(root + "/webview-0.12.0/libwebview.so");
    auto built = util::ReadFile(VMP_TEST_WEBVIEW_LIBRARY);
    ASSERT_TRUE(placed.ok() && built.ok());
    EXPECT_TRUE(*placed == *built) << "the placed library differs from the built one";
    ::unsetenv("WEBVIEW_PATH");
    ::unsetenv("TMPDIR");
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace
