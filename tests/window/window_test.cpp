// The staged program in a real window on a private Xvfb display: its title
// and revealed size, a screenshot that shows the page, a graceful close, the
// 12-second reveal for a page that never reports ready, a library that
// lacks an entry point, and a short session driven through the page's own
// controls whose food, menu and export files are then read back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <thread>

#include "display_support.h"
#include "program.h"
#include "reports.h"
#include "util/json.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const char* kTitle = "^Vantrel Meal Planner v3\\.0$";
const std::string kRevealed = "1248x752";

long long msSince(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

std::set<std::string> FileNames(const std::string& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// The one name in `after` that is not in `before`, or "" when there is not
// exactly one.
std::string OnlyNewName(const std::set<std::string>& before, const std::set<std::string>& after) {
    std::vector<std::string> added;
    for (const std::string& name : after) {
        if (before.count(name) == 0) added.push_back(name);
    }
    return added.size() == 1 ? added.front() : "";
}

// XML text without its line breaks and the indentation after them, so that
// nested elements can be matched as one string.
std::string Flat(const std::string& xml) {
    std::string out;
    for (size_t i = 0; i < xml.size(); ++i) {
        if (xml[i] != '\n') {
            out += xml[i];
            continue;
        }
        while (i + 1 < xml.size() && xml[i + 1] == ' ') ++i;
    }
    return out;
}

std::string UtcDate() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
    return text;
}

util::Json Parsed(const std::string& text) {
    auto parsed = util::ParseJSON(text);
    return parsed.ok() ? *parsed : util::Json();
}

std::vector<std::string> Texts(const util::Json& list) {
    std::vector<std::string> out;
    if (!list.is_array()) return out;
    for (const auto& v : list) out.push_back(v.is_string() ? v.get<std::string>() : v.dump());
    return out;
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
        dataDir_ = dataDir;
    }

    // `extra` entries (NAME=VALUE) replace those of the same name.
    windowtest::Process start(const std::vector<std::string>& extra = {}) {
        auto env = testsupport::IsolatedEnvironment(xvfb_->display(), root_.path() + "/home");
        env.push_back("TMPDIR=" + root_.path() + "/tmp");
        for (const std::string& entry : extra) {
            const std::string name = entry.substr(0, entry.find('=') + 1);
            std::erase_if(env, [&](const std::string& e) { return e.compare(0, name.size(), name) == 0; });
            env.push_back(entry);
        }
        return windowtest::Start({app_ + "/VantrelMealPlanner", "--debug"}, env, root_.path() + "/stderr.txt");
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

    // Milliseconds from process start until the reveal (a debug run reports
    // it on standard error), or -1 after `limit`. The window has had the
    // revealed size since it opened, and keeps it.
    long long waitForReveal(const windowtest::Process& p, const std::string& id, std::chrono::seconds limit) {
        const auto deadline = p.started + limit;
        for (; Clock::now() < deadline; std::this_thread::sleep_for(50ms)) {
            if (reveals(p) > 0) {
                const long long ms = msSince(p.started);
                EXPECT_EQ(windowtest::WindowSize(xvfb_->display(), id), kRevealed);
                return ms;
            }
        }
        return -1;
    }
    static int reveals(const windowtest::Process& p) {
        const std::string log = testsupport::ReadAll(p.stderrPath);
        int n = 0;
        for (size_t at = log.find("window revealed\n"); at != std::string::npos; at = log.find("window revealed\n", at + 1)) ++n;
        return n;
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
    std::string dataDir_;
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
    // The window opens at the placement's size: the first look finds it so.
    EXPECT_EQ(windowtest::WindowSize(xvfb_->display(), id), kRevealed);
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

    EXPECT_EQ(reveals(p), 1) << "the reveal runs once";
    closeAndExpectCleanExit(p, id);
}

// The dark look is the default: from the moment the window exists until the
// page has painted, no screenshot of it is mostly light (the web view's
// own white, or the page before its look applies).
TEST_F(RealWindow, TheDarkLookHasNoLightFrameBeforeThePagePaints) {
    auto p = start();
    ASSERT_GT(p.pid, 0);
    const std::string id = waitForWindow(p, 30s);
    ASSERT_FALSE(id.empty()) << testsupport::ReadAll(p.stderrPath);
    const std::string shot = root_.path() + "/early.png";
    double lightest = 0;
    int shots = 0;
    long colours = 0;
    for (const auto deadline = Clock::now() + 30s; colours <= 16 && Clock::now() < deadline; ++shots) {
        ASSERT_EQ(testsupport::RunProgram({"import", "-display", xvfb_->display(), "-window", "root", shot}), 0);
        std::string text;
        // The share of the window's pixels lighter than 80 % grey, then the
        // number of colours in it.
        ASSERT_EQ(testsupport::RunProgram({"convert", shot, "-crop", "1248x752+0+0", "+repage", "-colorspace", "Gray",
                                           "-threshold", "80%", "-format", "%[fx:mean]\n", "info:"},
                                          &text),
                  0);
        lightest = std::max(lightest, std::stod(text));
        ASSERT_EQ(testsupport::RunProgram(
                      {"convert", shot, "-crop", "1248x752+0+0", "+repage", "-format", "%k", "info:"}, &text), 0);
        colours = std::stol(text);
    }
    std::cout << shots << " screenshots before the page painted; lightest share " << lightest << "\n";
    EXPECT_GT(colours, 16) << "the window stayed blank";
    EXPECT_LT(lightest, 0.5) << "a light frame showed before the page painted";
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
    EXPECT_EQ(reveals(p), 1) << "the reveal runs once";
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

// One session as a user would have it, through the page's own controls in
// the real web engine (the injected script in session.js, and the X pointer
// for the drag): a new food in the food editor; a new menu whose lunch gets
// that food dragged from the picker, at 250 g; the totals where the page
// shows them; the menu exported with the workspace's Export button through
// a stand-in save dialog; then the window closed. The files are read back
// afterwards.
TEST_F(RealWindow, ASessionThroughThePageWritesTheFoodTheMenuAndTheExport) {
    const std::string bin = root_.path() + "/bin";
    const std::string exports = root_.path() + "/exports";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(exports);
    const std::string target = exports + "/lentil day.txt";
    const std::string dialogLog = root_.path() + "/zenity-arguments.txt";
    // The save dialog's stand-in notes its arguments and answers like a
    // user who chose `target`.
    testsupport::WriteAll(bin + "/zenity",
                          "#!/bin/sh\n"
                          "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + dialogLog + "'; done\n"
                          "printf '%s\\n' '" + target + "'\n",
                          0755);

    const std::string foodName = "Window Lentil Stew";
    const std::string menuName = "Window session day";
    windowtest::Reports reports;
    const util::Json session = {
        {"report", reports.origin()},
        {"stepTimeoutMs", 60000},
        {"minWidth", 1000},
        {"food",
         {{"name", foodName},
          {"brand", "Test Kitchen"},
          {"notes", "Made in the window test."},
          // Per 100 g; at 250 g every figure lands clear of a rounding tie.
          {"fields",
           {{"foodKcal", "120"},
            {"foodTotalFat", "1.2"},
            {"foodSaturatedFat", "0.2"},
            {"foodProteins", "8.4"},
            {"foodTotalCarbs", "18.6"},
            {"foodSugars", "2.4"},
            {"foodFibers", "7.6"},
            {"foodSalt", "0.04"},
            {"foodDefaultQuantity", "180"}}}}},
        {"menu", {{"name", menuName}, {"filter", "window lentil"}, {"meal", "mtLunch"}, {"quantity", 250}}},
    };
    const std::string script = root_.path() + "/session.js";
    const std::string sessionSource = testsupport::ReadAll(VMP_TEST_SESSION_SCRIPT);
    ASSERT_FALSE(sessionSource.empty());
    testsupport::WriteAll(script, "(function () {\n" + sessionSource + "\nvmpSession(" + util::DumpJSON(session) +
                                      ");\n})();\n");

    const auto foodsBefore = FileNames(dataDir_ + "/Foods");
    const auto menusBefore = FileNames(dataDir_ + "/Menus");
    const std::string dayBefore = UtcDate();
    const char* path = std::getenv("PATH");
    auto p = start({"VMP_TEST_SCRIPT=" + script, "PATH=" + bin + ":" + (path != nullptr ? path : "/usr/bin:/bin"),
                    "LANG=C.UTF-8", "LC_ALL=C.UTF-8"});
    ASSERT_GT(p.pid, 0);
    const std::string id = waitForWindow(p, 30s);
    ASSERT_FALSE(id.empty()) << testsupport::ReadAll(p.stderrPath);

    // Each step of the script waits up to a minute for what it expects; the
    // whole session gets four. The script asks for the drag from the picker
    // to the meal, which is made with the X pointer; every other step is its
    // own.
    const auto deadline = Clock::now() + 240s;
    const auto left = [&] { return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()); };
    const auto running = [&] { return windowtest::Running(p); };
    const auto points = reports.WaitFor({"drag-points", "fail"}, left(), running);
    if (points && points->step == "drag-points") {
        const util::Json at = Parsed(points->text);
        EXPECT_TRUE(windowtest::PointerDrag(xvfb_->display(), at["from"][0].get<int>(), at["from"][1].get<int>(),
                                            at["to"][0].get<int>(), at["to"][1].get<int>()));
    }
    const auto end = reports.WaitFor({"done", "fail"}, left(), running);
    std::cout << "process start to end of session: " << msSince(p.started) << " ms\n";
    const std::vector<windowtest::Report> all = reports.all();
    std::string log;
    for (const auto& r : all) log += "  " + r.step + ": " + r.text + "\n";
    closeAndExpectCleanExit(p, id);
    ASSERT_TRUE(end.has_value()) << "the session did not finish; reports:\n"
                                 << log << testsupport::ReadAll(p.stderrPath);
    ASSERT_EQ(end->step, "done") << end->text << "\nreports:\n" << log;

    std::vector<std::string> errors, toasts;
    for (const auto& r : all) {
        if (r.step == "page-error") errors.push_back(r.text);
        if (r.step == "toast") toasts.push_back(r.text);
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(windowtest::TextOf(all, "viewport"), kRevealed);
    // Drawn in software, the window runs without motion and the page is
    // marked to drop its blurred shadows (fades and soft shadows would make
    // every repaint slow); drawn by a GPU, both stay as the desktop and the
    // look have them.
    const std::string stderrText = testsupport::ReadAll(p.stderrPath);
    const bool software = stderrText.find("rendering: software") != std::string::npos;
    ASSERT_TRUE(software || stderrText.find("rendering: hardware") != std::string::npos) << stderrText;
    EXPECT_EQ(windowtest::TextOf(all, "motion"), software ? "reduced" : "full");
    EXPECT_EQ(windowtest::TextOf(all, "software-mark"), software ? "true" : "false");

    // The food as the foods table lists it after the save.
    const util::Json foodRow = Parsed(windowtest::TextOf(all, "food-row"));
    const std::string foodId = foodRow.value("id", "");
    ASSERT_FALSE(foodId.empty()) << log;
    auto cells = Texts(foodRow["cells"]);
    cells.resize(std::min<size_t>(cells.size(), 12));
    EXPECT_EQ(cells, (std::vector<std::string>{foodName, "Test Kitchen", "\u2014", "120.0", "1.2", "0.2", "8.4", "18.6",
                                               "2.4", "7.6", "0.0", "180"}));

    // The picker narrowed to the food by its filter; the engine's drag
    // carried its id from the row to the zone, which took the drop.
    EXPECT_EQ(Parsed(windowtest::TextOf(all, "picker")),
              util::Json::array({util::Json::array({foodId, foodName, "Test Kitchen", "\u2014", "120.0"})}));
    const util::Json drag = Parsed(windowtest::TextOf(all, "drag"));
    const auto types = Texts(drag["types"]);
    EXPECT_NE(std::find(types.begin(), types.end(), "text/plain"), types.end()) << drag.dump();
    EXPECT_EQ(drag.value("effectAllowed", ""), "copy") << drag.dump();
    EXPECT_TRUE(drag.value("dragging", false)) << "the row was not marked while dragged: " << drag.dump();
    EXPECT_TRUE(drag.value("dragOver", false)) << "the zone was not marked under the drag: " << drag.dump();
    EXPECT_TRUE(drag.value("dropTaken", false)) << drag.dump();
    EXPECT_EQ(drag.value("payload", ""), foodId) << drag.dump();
    EXPECT_FALSE(drag.value("stillDragging", true)) << "the row kept its mark after the drag: " << drag.dump();
    EXPECT_EQ(windowtest::TextOf(all, "default-quantity"), "180");

    // The figures at 250 g: the item, the lunch total and the daily line.
    const util::Json meal = Parsed(windowtest::TextOf(all, "meal"));
    EXPECT_EQ(Texts(meal["item"]), (std::vector<std::string>{foodName, "250", "300.0", "21.0", "46.5", "3.0", "0.5",
                                                             "6.0", "19.0", "0.1", "Remove"}));
    EXPECT_EQ(Texts(meal["totals"]), (std::vector<std::string>{"Total", "", "300.0", "21.0", "46.5", "3.0", "0.5",
                                                               "6.0", "19.0", "0.1", ""}));
    EXPECT_EQ(windowtest::TextOf(all, "daily"),
              "Daily Totals - Kcal: 300.0, Proteins: 21.0g, Carbs: 46.5g, Fats: 3.0g, Sat.Fat: 0.5g, Sugars: 6.0g, "
              "Fiber: 19.0g, Salt: 0.1g");

    // The menus table's totals come from the native side.
    const auto menuRow = Texts(Parsed(windowtest::TextOf(all, "menu-row")));
    ASSERT_EQ(menuRow.size(), 10u) << log;
    const std::string menuDate = menuRow[1];
    EXPECT_TRUE(menuDate == dayBefore || menuDate == UtcDate()) << menuDate;
    EXPECT_EQ(menuRow, (std::vector<std::string>{menuName, menuDate, "300.0", "3.0", "0.5", "21.0", "46.5", "6.0",
                                                 "19.0", "0.1"}));

    ASSERT_EQ(toasts.size(), 4u) << log;
    EXPECT_EQ(std::vector<std::string>(toasts.begin(), toasts.begin() + 3),
              (std::vector<std::string>{"toast-msg toast-success|Food saved", "toast-msg toast-success|Menu saved",
                                        "toast-msg toast-success|Menu exported to " + target}));
    EXPECT_EQ(toasts[3].rfind("toast-msg toast-success|Menu copied to 1 ", 0), 0u) << toasts[3];
    EXPECT_EQ(testsupport::ReadAll(dialogLog),
              "--file-selection\n--save\n--filename=" + menuName + "_menu.txt\n--title=Save menu export\n"
              "--file-filter=Text files | *.txt\n--file-filter=All files | *\n");

    // The food's file: one new file in Foods.
    const std::string foodFile = OnlyNewName(foodsBefore, FileNames(dataDir_ + "/Foods"));
    ASSERT_FALSE(foodFile.empty()) << "expected exactly one new food file";
    const std::string food = Flat(testsupport::ReadAll(dataDir_ + "/Foods/" + foodFile));
    EXPECT_NE(food.find("<Food><Id>" + foodId + "</Id>"), std::string::npos) << food;
    EXPECT_NE(food.find(">" + foodName + "</Name."), std::string::npos) << food;
    EXPECT_NE(food.find("<Brand>Test Kitchen</Brand><Kcal>120</Kcal><TotalFat>1.2</TotalFat>"
                        "<SaturatedFat>0.2</SaturatedFat><Proteins>8.4</Proteins><TotalCarbs>18.6</TotalCarbs>"
                        "<Sugars>2.4</Sugars><Fibers>7.6</Fibers><Salt>0.04</Salt><Validated>False</Validated>"
                        "<Vegan>True</Vegan><Vegetarian>False</Vegetarian><VegetarianFish>False</VegetarianFish>"
                        "<DefaultQuantity>180</DefaultQuantity><Notes>Made in the window test.</Notes></Food>"),
              std::string::npos)
        << food;

    // The menu's file: one new file in Menus, with its lunch and its own
    // copy of the food.
    // The week view's copy: a second new file, dated the chosen day, with the
    // same meals and food copies.
    const util::Json copied = Parsed(windowtest::TextOf(all, "week-copy"));
    EXPECT_EQ(copied.value("from", ""), menuDate) << log;
    const std::string copyDate = copied.value("to", "");
    ASSERT_EQ(copyDate.size(), 10u) << log;
    const auto copyNames = Texts(copied["names"]);
    ASSERT_EQ(copyNames.size(), 1u) << log;
    const std::string copyName = copyNames.front();
    EXPECT_NE(copyName, menuName);
    EXPECT_EQ(copyName.rfind(menuName, 0), 0u) << copyName;
    std::set<std::string> newMenus;
    for (const std::string& name : FileNames(dataDir_ + "/Menus")) {
        if (menusBefore.count(name) == 0) newMenus.insert(name);
    }
    ASSERT_EQ(newMenus.size(), 2u) << "expected the menu's file and its copy's";
    std::string menuFile, copyFile;
    for (const std::string& name : newMenus) {
        const std::string text = Flat(testsupport::ReadAll(dataDir_ + "/Menus/" + name));
        (text.rfind("<Menu><Name>" + menuName + "</Name>", 0) == 0 ? menuFile : copyFile) = name;
    }
    ASSERT_FALSE(menuFile.empty() || copyFile.empty()) << "no file holds the menu " << menuName;
    const std::string menu = Flat(testsupport::ReadAll(dataDir_ + "/Menus/" + menuFile));
    const std::string storedDate = menuDate.substr(8, 2) + "/" + menuDate.substr(5, 2) + "/" + menuDate.substr(0, 4);
    const std::string copy = Flat(testsupport::ReadAll(dataDir_ + "/Menus/" + copyFile));
    const std::string copyStored = copyDate.substr(8, 2) + "/" + copyDate.substr(5, 2) + "/" + copyDate.substr(0, 4);
    const std::string afterDate = menu.substr(menu.find("</Date>"));
    EXPECT_EQ(copy, "<Menu><Name>" + copyName + "</Name><Date>" + copyStored + afterDate);
    EXPECT_EQ(menu.rfind("<Menu><Name>" + menuName + "</Name><Date>" + storedDate + "</Date><mtBreakfast></mtBreakfast>"
                         "<mtMorningSnack></mtMorningSnack><mtLunch><Item><FoodId>" + foodId +
                         "</FoodId><Quantity>250</Quantity></Item></mtLunch><mtAfternoonSnack></mtAfternoonSnack>"
                         "<mtDinner></mtDinner><mtEveningSnack></mtEveningSnack><Foods><Food><Id>" + foodId + "</Id>",
                         0),
              0u)
        << menu;
    EXPECT_NE(menu.find("<Kcal>120</Kcal>"), std::string::npos) << menu;

    // The exported table.
    const std::string line = "+------------+------------------------------+------------+-------+-------------+"
                             "---------------+------------+------------+----------------+-------------------+\n";
    EXPECT_EQ(testsupport::ReadAll(target),
              line +
                  "|Meal        |Food                          |Quantity    |   Kcal|    Protein g|        Carbs g|"
                  "       Fat g|     Fiber g| Of which Sugars|  Of which Sat. Fat|\n" +
                  line +
                  "|Lunch       |Window Lentil Stew            |250 g       |    300|         21.0|           46.5|"
                  "         3.0|        19.0|             6.0|                0.5|\n" +
                  line +
                  "|Total       |                              |            |  300.0|         21.0|           46.5|"
                  "         3.0|        19.0|             6.0|                0.5|\n" +
                  line);
}

}  // namespace
