#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

#include "bridge/export_dialog.h"
#include "fixture.h"

namespace {

using bridgetest::BridgeFixture;
using testsupport::ReadText;
using testsupport::ScopedEnv;
using testsupport::WriteText;

// Runs dispatched work on a thread of its own, as a window's loop would.
class ThreadWindow : public bridge::Dispatcher {
public:
    void Dispatch(std::function<void()> work) override { std::thread(std::move(work)).detach(); }
};

class ExportFixture : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        AddFood("1", "Rice", 130);
        Value("save_menu", R"([{"name": "Lunch", "meals": {"mtLunch": [{"food_id": "1", "quantity": 100}]}}, "", true])");
        bridge_->SetWindow(std::make_shared<ThreadWindow>());
    }
    // A stand-in dialog program that records its arguments and answers with
    // the given output and exit status.
    void FakeZenity(const std::string& output, int status) {
        const std::string script = "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + (bin_ / "args.txt") +
                                   "'\nprintf '%s' '" + output + "'\nexit " + std::to_string(status) + "\n";
        WriteText(bin_ / "zenity", script);
        ::chmod((bin_ / "zenity").c_str(), 0755);
    }
    std::string Args() { return ReadText(bin_ / "args.txt"); }

    testsupport::TempDir bin_;
    ScopedEnv path_{"PATH", bin_.path().c_str()};
};

TEST(SanitizeExportFileName, Table) {
    const std::pair<const char*, const char*> cases[] = {
        {"Lunch", "Lunch"}, {"a/b: c?", "a_b_ c_"}, {" ...", "menu"}, {"", "menu"}, {"<x>|*\\\"", "_x_____"},
        {". Trip. ", "Trip"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(bridge::sanitizeExportFileName(in), want) << in;
}

TEST_F(ExportFixture, WritesTheTextWhereTheDialogSays) {
    const std::string target = bin_ / "out.txt";
    FakeZenity(target + "\n", 0);
    EXPECT_EQ(Value("export_menu", R"(["Lunch"])"), "OK:" + target);
    EXPECT_EQ(Args(),
              "--file-selection\n--save\n--filename=Lunch_menu.txt\n--title=Save menu export\n"
              "--file-filter=Text files | *.txt\n--file-filter=All files | *\n");
    const std::string text = ReadText(target);
    EXPECT_NE(text.find("Lunch"), std::string::npos);
    EXPECT_NE(text.find("Rice"), std::string::npos);
    // A second export replaces the content.
    WriteText(target, std::string(100000, 'x'));
    EXPECT_EQ(Value("export_menu", R"(["Lunch"])"), "OK:" + target);
    EXPECT_EQ(ReadText(target), text);
}

TEST_F(ExportFixture, CancelAndFailures) {
    FakeZenity("", 1);
    EXPECT_EQ(Value("export_menu", R"(["Lunch"])"), "CANCELLED");
    FakeZenity("   \n", 0);
    EXPECT_EQ(Value("export_menu", R"(["Lunch"])"), "CANCELLED");
    FakeZenity("", 5);
    EXPECT_EQ(Value("export_menu", R"(["Lunch"])"), "ERROR:generic:{\"detail\":\"exit status 5\"}");
    FakeZenity(bin_ / "missing-folder/out.txt", 0);
    const std::string failed = Value("export_menu", R"(["Lunch"])");
    EXPECT_EQ(failed.rfind("ERROR:generic:", 0), 0u) << failed;
    EXPECT_NE(failed.find("No such file or directory"), std::string::npos) << failed;
    EXPECT_EQ(Value("export_menu", R"(["lunch"])"), "ERROR:menu_not_found:{\"name\":\"lunch\"}");
}

TEST_F(ExportFixture, MissingDialogProgram) {
    ScopedEnv emptyPath("PATH", "/nonexistent");
    const std::string answer = Value("export_menu", R"(["Lunch"])");
    EXPECT_EQ(answer.rfind("ERROR:generic:", 0), 0u);
    EXPECT_NE(answer.find("not found"), std::string::npos) << answer;
}

TEST_F(ExportFixture, NoWindowNoDialog) {
    FakeZenity("", 0);
    bridge_->SetWindow(nullptr);
    EXPECT_EQ(Value("export_menu", R"(["Lunch"])"), "ERROR:no_window_available");
    EXPECT_EQ(Args(), "<missing>");
}

TEST(IsExportCancelled, Table) {
    EXPECT_TRUE(bridge::isExportCancelled("cancelled"));
    EXPECT_TRUE(bridge::isExportCancelled("User CANCELED"));
    EXPECT_FALSE(bridge::isExportCancelled(""));
    EXPECT_FALSE(bridge::isExportCancelled("exit status 5"));
}

}  // namespace
