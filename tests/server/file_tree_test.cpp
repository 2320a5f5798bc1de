#include "server/file_tree.h"

#include <gtest/gtest.h>

#include "test_tree.h"

namespace server {
namespace {

TEST(FileTreeTest, OpenReRootsAtTheFolder) {
    auto tree = FileTree::Open(testtree::kFiles, "ui");
    ASSERT_TRUE(tree.ok()) << tree.error();
    EXPECT_EQ(tree->FileCount(), std::size(testtree::kFiles) - 1);
    EXPECT_EQ(tree->File("app.js"), "console.log('app');");
    EXPECT_EQ(tree->File("lib/ui/themes/themes.json"), "{\"looks\":[]}");
    EXPECT_FALSE(tree->File("ui/app.js"));
    EXPECT_FALSE(tree->File("secret.txt")) << "files outside the root are not part of the tree";
    EXPECT_FALSE(tree->File("../secret.txt"));

    for (const char* dir : {"", "lib", "lib/ui", "lib/ui/themes", "sub", "fonts"}) EXPECT_TRUE(tree->IsDir(dir)) << dir;
    for (const char* notDir : {"app.js", "lib/", "li", "ui", "missing"}) EXPECT_FALSE(tree->IsDir(notDir)) << notDir;
}

TEST(FileTreeTest, MissingRootIsAnError) {
    auto tree = FileTree::Open(testtree::kFiles, "page");
    ASSERT_FALSE(tree.ok());
    EXPECT_EQ(tree.error(), "open page: file does not exist");
    // "u" is a prefix of "ui/..." but not a folder of it.
    EXPECT_FALSE(FileTree::Open(testtree::kFiles, "u").ok());
}

TEST(FileTreeTest, SetFileReplacesAndSurvivesTheOriginalTree) {
    FileTree copy;
    {
        auto tree = FileTree::Open(testtree::kFiles, "ui");
        ASSERT_TRUE(tree.ok());
        const std::string page(*tree->File("index.html"));
        tree->SetFile("index.html", page + "<script>injected()</script>");
        tree->SetFile("extra/new.js", std::string(100000, 'x'));
        copy = *tree;
    }  // the tree that owned the new bytes first is gone
    EXPECT_EQ(copy.File("index.html"), "<!doctype html><title>start</title><script>injected()</script>");
    EXPECT_EQ(copy.File("extra/new.js"), std::string(100000, 'x'));
    EXPECT_TRUE(copy.IsDir("extra"));
}

}  // namespace
}  // namespace server
