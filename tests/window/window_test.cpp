// The staged program in a real window on a private Xvfb display: its title
// and revealed size, a screenshot that shows the page, a graceful close, the
// 12-second reveal for a page that never reports ready, and a library that
// lacks an entry point.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "display_support.h"
#include "program.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const char* kTitle = "^Vantrel Meal Planner v3\\.0$";
const std::string kRevealed = "1248x752";

long long msSince(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        windowtest::BecomeSubreaper();
        std::string error;
        xvfb_ = testsupport::Xvfb::Start(error);
        ASSERT_TRUE(xvfb_) << error;
        app_ = root_.path() + "/app";
        std::filesystem::create_directories(app_);
        std::filesystem::create_directories(root_.path() + "/tmp");
        windowtest::CopyProgram(VMP_DIST_DIR, app_);
        seedAnsweredLanguagePrompt();
    }

    // A first start waits for the user's answer to the language prompt
    // before it reports ready; these runs stand for a later start, with the
    // prompt answered in the settings file of the copy's data folder.
    void seedAnsweredLanguagePrompt() {
        std::string dataDir;
        const int rc = testsupport::RunProgram(
            {"env", "HOME=" + root_.path() + "/home", "TMPDIR=" + root_.path() + "/tmp", app_ + "/VantrelMealPlanner",
             "prepare-data"},
            &dataDir);
        ASSERT_EQ(rc, 0);
        dataDir = dataDir.substr(0, dataDir.find('\n'));
        ASSERT_FALSE(dataDir.empty());
        testsupport::WriteAll(dataDir + "/VantrelMealPlanner.settings.json", "{\n  \"language_prompt_done\": true\n}\n");
    }

    windowtest::Process start() {
        auto env = testsupport::IsolatedEnvironment(xvfb_->display(), root_.path() + "/home");
        env.push_back("TMPDIR=" + root_.path() + "/tmp");
        return windowtest::Start({app_ + "/VantrelMealPlanner"}, env, root_.path() + "/stderr.txt");
    }

    // Waits for the window; its X id, or "" after `limit`. windowMs_ is the
    // time from process start until it was seen, no earlier than the window
    // was made.
    std::string waitForWindow(const windowtest::Process& p, std::chrono::seconds limit) {
        const auto deadline = Clock::now() + limit;
        for (std::string id; Clock::now() < deadline; std::this_thread::sleep_for(100ms)) {
            if (!(id = windowtest::FindWindow(xvfb_->display(), kTitle)).empty()) {
                windowMs_ = msSince(p.started);
                return id;
            }
        }
        return "";
    }

    // Milliseconds from process start until the window has the revealed
    // size, or -1 after `limit`.
    long long waitForReveal(const windowtest::Process& p, const std::string& id, std::chrono::seconds limit) {
        const auto deadline = p.started + limit;
        for (; Clock::now() < deadline; std::this_thread::sleep_for(50ms)) {
            if (windowtest::WindowSize(xvfb_->display(), id) == kRevealed) return msSince(p.started);
        }
        return -1;
    }

    // Closes the window like a window manager and expects a clean exit with
    // nothing left running.
    void closeAndExpectCleanExit(windowtest::Process& p, const std::string& id) {
        ASSERT_TRUE(windowtest::SendDeleteWindow(xvfb_->display(), id));
        EXPECT_EQ(windowtest::WaitExit(p, 20s), 0) << testsupport::ReadAll(p.stderrPath);
        expectNoLeftovers(10s);
    }

    void expectNoLeftovers(std::chrono::seconds grace) {
        std::string names;
        for (pid_t pid : windowtest::LeftoverChildren(xvfb_->pid(), grace)) {
            names += std::to_string(pid) + " " + testsupport::ReadAll("/proc/" + std::to_string(pid) + "/comm");
        }
        EXPECT_EQ(names, "") << "processes outlived the program";
    }

    long long windowMs_ = -1;
    testsupport::TempDir root_{"vmp-window"};
    std::unique_ptr<testsupport::Xvfb> xvfb_;
    std::string app_;
};

TEST_F(RealWindow, RevealsThePageAndClosesCleanly) {
    auto p = start();
    ASSERT_GT(p.pid, 0);
    const std::string id = waitForWindow(p, 30s);
    ASSERT_FALSE(id.empty()) << "no window titled Vantrel Meal Planner v3.0; "
                             << testsupport::ReadAll(p.stderrPath);
    const long long revealMs = waitForReveal(p, id, 40s);
    std::cout << "process start to window: " << windowMs_ << " ms, to reveal: " << revealMs << " ms\n";
    ASSERT_GE(revealMs, 0) << "the window never reached " << kRevealed;
    // The timer starts after the process does, so only a reveal within 12 s
    // of process start proves that it came from the page's app_ready. (On a
    // machine so loaded that start-up itself takes seconds, this fails.)
    EXPECT_LT(revealMs, 12000) << "the reveal should come from app_ready, before the 12 s timer";

    // The page paints: the window's area soon holds many colours.
    const std::string shot = root_.path() + "/shot.png";
    long colours = 0;
    for (const auto deadline = Clock::now() + 30s; colours <= 16 && Clock::now() < deadline;) {
        std::this_thread::sleep_for(500ms);
        std::string text;
        ASSERT_EQ(testsupport::RunProgram({"import", "-display", xvfb_->display(), "-window", "root", shot}), 0);
        ASSERT_EQ(testsupport::RunProgram(
                      {"convert", shot, "-crop", "1248x752+0+0", "+repage", "-format", "%k", "info:"}, &text), 0);
        colours = std::stol(text);
    }
    std::cout << "process start to painted page: " << msSince(p.started) << " ms\n";
    EXPECT_GT(colours, 16) << "the window stayed blank";

    // The carried library was placed privately under TMPDIR.
    struct stat dir {}, lib {};
    ASSERT_EQ(::lstat((root_.path() + "/tmp/webview-0.12.0").c_str(), &dir), 0);
    ASSERT_EQ(::lstat((root_.path() + "/tmp/webview-0.12.0/libwebview.so").c_str(), &lib), 0);
    EXPECT_EQ(dir.st_mode & 0777, 0700u);
    EXPECT_EQ(lib.st_mode & 077, 0u);

    closeAndExpectCleanExit(p, id);
}

TEST_F(RealWindow, APageThatNeverReportsReadyIsRevealedAtTwelveSeconds) {
    // The page's one call of app_ready is renamed in the copy, so the page
    // boots but never reports ready.
    ASSERT_EQ(windowtest::PatchFile(app_ + "/VantrelMealPlanner", "callNative('app_ready')",
                                    "callNative('app_readX')"), 1)
        << "the page's app_ready call was not found exactly once in the executable";
    auto p = start();
    ASSERT_GT(p.pid, 0);
    const std::string id = waitForWindow(p, 30s);
    ASSERT_FALSE(id.empty()) << testsupport::ReadAll(p.stderrPath);
    const long long revealMs = waitForReveal(p, id, 45s);
    std::cout << "process start to window: " << windowMs_ << " ms, to timed reveal: " << revealMs << " ms\n";
    ASSERT_GE(revealMs, 0) << "the window was never revealed";
    // The timer starts after the process starts and just after the window
    // is made (which is no later than when it was seen): the reveal comes at
    // least 12 s after the one and about 12 s after the other.
    EXPECT_GE(revealMs, 12000);
    EXPECT_LT(revealMs - windowMs_, 14000);
    closeAndExpectCleanExit(p, id);
}

TEST_F(RealWindow, ALibraryWithoutAnEntryPointEndsStartUp) {
    // Rename one exported symbol inside the carried library only.
    const std::string built = testsupport::ReadAll(VMP_TEST_WEBVIEW_LIBRARY);
    ASSERT_FALSE(built.empty());
    ASSERT_GT(windowtest::PatchFile(app_ + "/VantrelMealPlanner", std::string("webview_unbind\0", 15),
                                    std::string("webview_unbinX\0", 15), built), 0)
        << "the carried library was not found in the executable";
    auto p = start();
    ASSERT_GT(p.pid, 0);
    EXPECT_EQ(windowtest::WaitExit(p, 30s), 1);
    const std::string err = testsupport::ReadAll(p.stderrPath);
    EXPECT_NE(err.find("failed to create webview window: webview: failed to load symbol webview_unbind: "),
              std::string::npos) << err;
    EXPECT_TRUE(windowtest::FindWindow(xvfb_->display(), kTitle).empty());
    expectNoLeftovers(5s);
}

}  // namespace
