/*
 * Checks how app::Command registers multi-letter short options and rewrites them to long ones
 * before parsing. Aliases enter through AliasShort or BoolVar, and MultiShort exposes the
 * resulting table.
 */
#include "app/command.h"

#include <gtest/gtest.h>

#include "app/execute.h"

namespace {

using Args = std::vector<std::string>;

TEST(NormalizeArgs, RewritesRegisteredAliasesOnly) {
    app::Command cmd("tool", "test tool");
    cmd.AliasShort("ab", "--alpha");
    // An alias has to match the whole text before "=", with its single dash: "-ab=3" is rewritten,
    // while "-abc", "--ab" and "ab" stay as they are.
    const std::pair<Args, Args> cases[] = {
        {{"-ab"}, {"--alpha"}},
        {{"-ab=3"}, {"--alpha=3"}},
        {{"--ab"}, {"--ab"}},
        {{"-abc"}, {"-abc"}},
        {{"-ab=", "x", "-a=1"}, {"--alpha=", "x", "-a=1"}},
        {{"ab"}, {"ab"}},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(cmd.NormalizeArgs(in), want) << in[0];
}

TEST(NormalizeArgs, EmptyTableLeavesEverythingAlone) {
    app::Command cmd("tool", "test tool");
    const Args args{"-ab", "-ab=3", "--ab", "prepare-data"};
    EXPECT_EQ(cmd.NormalizeArgs(args), args);
}

TEST(AliasShort, BlankInputIgnoredAndLaterRegistrationWins) {
    app::Command cmd("tool", "test tool");
    cmd.AliasShort("  ", "alpha");
    // Nothing remains of this target once dashes and blanks are removed, so no entry is expected.
    cmd.AliasShort("-x", " -- ");
    EXPECT_TRUE(cmd.MultiShort().empty());
    cmd.AliasShort(" xy ", "alpha");
    cmd.AliasShort("-xy", "--beta");
    ASSERT_EQ(cmd.MultiShort().size(), 1u);
    // Both spellings share the key "-xy", and the stored target has no dashes.
    EXPECT_EQ(cmd.MultiShort().at("-xy"), "beta");
}

TEST(BoolVar, LongShortFormBecomesAnAlias) {
    app::Command cmd("tool", "test tool");
    // Starts as true so that the false seen below can only come from the declaration.
    bool verbose = true;
    cmd.BoolVar(&verbose, "--verbose", "vv", "", false, "talk more");
    EXPECT_FALSE(verbose);  // the default is applied at declaration
    EXPECT_EQ(cmd.MultiShort().at("-vv"), "verbose");
    EXPECT_EQ(cmd.ExecuteArgs({"-vv"}), "");
    EXPECT_TRUE(verbose);
}

TEST(Execute, RootCommandDeclaresNoAliases) {
    app::SetCurrentMeta(meta::DefaultMeta());
    app::Command root = app::newRootCmd();
    EXPECT_TRUE(root.MultiShort().empty());
    EXPECT_NE(root.ExecuteArgs({"--no-such-option"}), "");
}

}  // namespace
