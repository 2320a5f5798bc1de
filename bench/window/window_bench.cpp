// Benchmark of the program in its own window on a private Xvfb display,
// against the least a WebKitGTK program does (bare_window), in one run:
//   start       process start until the window is revealed with the settings
//               read and the starter catalog shown, the program and the bare
//               window alternating round by round, in both rendering modes
//               (the bare window also with its page over loopback HTTP);
//               and where the program's start goes (its own marks and the
//               page's navigation, module, call and paint times)
//   screens     inside the real window with the starter catalog: the foods
//               screen opened, New menu until the editor is usable, one
//               change of the picker's filter (each until two frames after
//               the result is in the page)
//   large       10,000 foods and 200 menus: get_foods and get_menus through
//               the binding, the foods screen opened
//   memory      proportional set size of the whole program (main, web and
//               network processes) after the large run, and of the bare
//               window after its page is shown
// With VMP_BENCH_BASELINE naming another build's staged folder (its program
// and two archives), that build is measured in the same run. The start runs
// the program with --debug (it reports its reveal and its start marks); the
// other parts run it as a user does, unless VMP_BENCH_DEBUG is set.
// With VMP_BENCH_FRAMES set, the start's profile also lists the page's
// animation frames and when each call was sent, so a slow answer shows
// whether it waited behind a frame.
// Usage: window_bench [rounds] [repeats] [parts]   (defaults 5, 7 and all
// parts; parts is a comma-separated choice of start, screens, large)
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../catalog_gen.h"
#include "display_support.h"
#include "program.h"
#include "reports.h"
#include "util/json.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Wall-clock milliseconds since the Unix epoch, with a fraction. The profile subtracts this from
// times reported by other processes (the page and the program's own marks), which a steady clock
// with its private zero could not serve. Intervals measured within this process use Clock instead.
double epochMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Takes its own copy, so sorting leaves the caller's order alone; screenFigures depends on that
// order for its first opening. An even count averages the two middle values: {3, 1, 2, 10} sorts
// to {1, 2, 3, 10} and gives 2.5. An empty list gives -1.
double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// One line with the median and, in brackets, the lowest and highest sample. Since waitForReveal
// answers -1 when no reveal came, a low end of -1.0 marks a round without a figure.
std::string range(const std::vector<double>& v) {
    if (v.empty()) return "no figure";
    char text[96];
    std::snprintf(text, sizeof text, "median %7.1f ms (%.1f-%.1f)", median(v), *std::min_element(v.begin(), v.end()),
                  *std::max_element(v.begin(), v.end()));
    return text;
}

// Turns a list from a probe report into samples. Anything but an array gives an empty list, which
// range prints as "no figure", and entries that are not numbers are dropped, so positions can
// shift.
std::vector<double> numbers(const util::Json& list) {
    std::vector<double> out;
    if (list.is_array()) {
        for (const auto& v : list) {
            if (v.is_number()) out.push_back(v.get<double>());
        }
    }
    return out;
}

// The process and every process it started, still running.
std::vector<pid_t> processTree(pid_t root) {
    // One pass over /proc records each process's parent; the tree is then built from this snapshot
    // alone.
    std::map<pid_t, pid_t> parent;
    if (DIR* dir = ::opendir("/proc")) {
        while (const dirent* e = ::readdir(dir)) {
            // atoi gives 0 for entries such as "self" or "meminfo", which leaves the numeric
            // process folders.
            const pid_t pid = std::atoi(e->d_name);
            if (pid <= 0) continue;
            const std::string stat = testsupport::ReadAll("/proc/" + std::to_string(pid) + "/stat");
            // The command name stands in brackets and may itself hold spaces or brackets, so the
            // last ')' is the one that ends it. In "12 (a) b) S 7" reading starts two characters
            // past it, giving state S and parent 7. Text without a ')' is skipped.
            const size_t close = stat.rfind(')');
            if (close == std::string::npos) continue;
            std::istringstream rest(stat.substr(close + 2));
            char state = 0;
            pid_t ppid = 0;
            rest >> state >> ppid;
            parent[pid] = ppid;
        }
        ::closedir(dir);
    }
    // Breadth first: the list grows while it is walked, hence the index rather than an iterator.
    // With root 10, 11 started by 10 and 12 by 11, it becomes 10, then 10 11, then 10 11 12. The
    // root is listed even if it has ended, and a process whose own parent ended earlier has been
    // given a new parent, so it may no longer be found here.
    std::vector<pid_t> tree{root};
    for (size_t i = 0; i < tree.size(); ++i) {
        for (const auto& [pid, ppid] : parent) {
            if (ppid == tree[i]) tree.push_back(pid);
        }
    }
    return tree;
}

// Sum of "Pss:" and "Rss:" (kB) over the process tree, in MB; with `each`,
// a line per process is added to it.
std::pair<double, double> treeMemory(pid_t root, std::string* each = nullptr) {
    // PSS divides each shared page among the processes mapping it, so its sum does not count
    // shared libraries repeatedly. The RSS sum counts such a page in full for each process and
    // comes out higher.
    double pss = 0, rss = 0;
    for (pid_t pid : processTree(root)) {
        // The totals before this process, so that its own line can be printed as the difference.
        const double pssBefore = pss, rssBefore = rss;
        std::istringstream in(testsupport::ReadAll("/proc/" + std::to_string(pid) + "/smaps_rollup"));
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            std::string key;
            double kb = 0;
            if (!(fields >> key >> kb)) continue;  // the first line names the range
            // The whole key is compared, which keeps out the breakdown rows such as "Pss_Anon:"
            // that would count the same memory twice.
            if (key == "Pss:") pss += kb;
            if (key == "Rss:") rss += kb;
        }
        if (each) {
            // The kernel ends the name with a newline, which would break the row in two.
            std::string name = testsupport::ReadAll("/proc/" + std::to_string(pid) + "/comm");
            if (!name.empty() && name.back() == '\n') name.pop_back();
            char line[128];
            std::snprintf(line, sizeof line, "    %-28s %7.1f MB | %7.1f MB\n", name.c_str(), (pss - pssBefore) / 1024,
                          (rss - rssBefore) / 1024);
            *each += line;
        }
    }
    // From kB to MB by 1024: a sum of 153600 kB becomes 150.0.
    return {pss / 1024, rss / 1024};
}

// Prepares separate copies of the program, then times them and the bare window on one private
// display. setUp must have succeeded before run, since the measuring methods use xvfb_ and the
// prepared copies unchecked. Each measurement follows the same path: start a process, wait for its
// log line or probe report, stop it, and only then start the next.
class Bench {
public:
    Bench(int rounds, int repeats) : rounds_(rounds), repeats_(repeats) {}

    // Stops at the first failure with a message on standard error. The display and the temporary
    // folder come first because the later steps and every start rely on them.
    bool setUp() {
        windowtest::BecomeSubreaper();
        std::string error;
        xvfb_ = testsupport::Xvfb::Start(error);
        if (!xvfb_) {
            std::fprintf(stderr, "Xvfb: %s\n", error.c_str());
            return false;
        }
        // prepareCopy and environment both point TMPDIR at this folder, so it has to exist before
        // the first copy runs.
        fs::create_directories(root_.path() + "/tmp");
        // An empty variable counts as unset. The two baseline paths then stay empty, and that
        // emptiness is what the other methods test to leave the baseline out.
        if (const char* base = std::getenv("VMP_BENCH_BASELINE"); base != nullptr && *base != '\0') {
            baselineData_ = prepareCopy("baseline", base);
            baselineLarge_ = prepareCopy("baseline-large", base);
            if (baselineData_.empty() || baselineLarge_.empty()) return false;
            if (const auto err = bench::GenerateCatalog(baselineLarge_, {10000, 200, 20}); !err.empty()) {
                std::fprintf(stderr, "catalog: %s\n", err.c_str());
                return false;
            }
        }
        starterData_ = prepareCopy("starter");
        largeData_ = prepareCopy("large");
        if (starterData_.empty() || largeData_.empty()) return false;
        // The same sizes as for the baseline's large copy, so that the two builds' large figures
        // can be compared.
        const auto err = bench::GenerateCatalog(largeData_, {10000, 200, 20});
        if (!err.empty()) {
            std::fprintf(stderr, "catalog: %s\n", err.c_str());
            return false;
        }
        return true;
    }

    // `parts`: any of "start", "screens", "large" (comma-separated), or all.
    void run(const std::string& parts) {
        // A substring test, not a split at commas: "start,large" selects those two, an empty
        // string selects all three, and a word containing none of the names selects nothing.
        const auto wanted = [&](const char* part) { return parts.empty() || parts.find(part) != std::string::npos; };
        if (wanted("start")) startFigures();
        if (wanted("screens")) {
            screenFigures("starter", "this build");
            if (!baselineData_.empty()) screenFigures("baseline", "baseline build");
        }
        if (wanted("large")) {
            largeFigures("large", "this build");
            if (!baselineLarge_.empty()) largeFigures("baseline-large", "baseline build");
        }
    }

private:
    // A portable copy of the program in <root>/<name> whose data folder has
    // the language prompt answered; the data folder's path.
    std::string prepareCopy(const std::string& name, const std::string& from = VMP_DIST_DIR) {
        // The folder name is also the handle by which startProgram finds the copy, so the names
        // given in setUp and those given to the measuring methods have to agree.
        const std::string app = root_.path() + "/" + name;
        fs::create_directories(app);
        windowtest::CopyProgram(from, app);
        std::string dataDir;
        const int rc = testsupport::RunProgram(
            {"env", "HOME=" + root_.path() + "/home", "TMPDIR=" + root_.path() + "/tmp", app + "/VantrelMealPlanner",
             "prepare-data"},
            &dataDir);
        // The data folder is the first line of the command's output. Without a newline find gives
        // npos and the whole output is kept.
        dataDir = dataDir.substr(0, dataDir.find('\n'));
        if (rc != 0 || dataDir.empty()) {
            std::fprintf(stderr, "prepare-data failed in %s\n", app.c_str());
            return "";
        }
        // Can only be written now, as the path comes from the command above. It replaces whatever
        // settings file is there with this single entry.
        testsupport::WriteAll(dataDir + "/VantrelMealPlanner.settings.json",
                              "{\n  \"language_prompt_done\": true\n}\n");
        return dataDir;
    }

    // The environment shared by the bare window and the program, so both run with the same
    // display, home, temporary folder and locale. `extra` carries what differs from one start to
    // the next.
    std::vector<std::string> environment(const std::vector<std::string>& extra) const {
        auto env = testsupport::IsolatedEnvironment(xvfb_->display(), root_.path() + "/home");
        env.push_back("TMPDIR=" + root_.path() + "/tmp");
        env.push_back("LANG=C.UTF-8");
        env.push_back("LC_ALL=C.UTF-8");
        for (const std::string& entry : extra) env.push_back(entry);
        return env;
    }

    // Milliseconds from `p`'s start until its standard error says "window
    // revealed", or -1 after a minute or when it ends.
    static double waitForReveal(const windowtest::Process& p) {
        // The log is read again every 5 ms, so a figure can be late by about that much plus the
        // read itself. The text is looked for before the process is checked, so a reveal already
        // logged counts even if the process has since ended.
        for (const auto deadline = Clock::now() + 60s; Clock::now() < deadline; std::this_thread::sleep_for(5ms)) {
            if (testsupport::ReadAll(p.stderrPath).find("window revealed\n") != std::string::npos) {
                return std::chrono::duration<double, std::milli>(Clock::now() - p.started).count();
            }
            if (!windowtest::Running(p)) return -1;
        }
        return -1;
    }

    // Asks the window to close first, so the program can end by its own path. Without a matching
    // window nothing is sent, and the 20 seconds simply run out before the kill.
    void stop(windowtest::Process& p, const std::string& title) {
        const std::string id = windowtest::FindWindow(xvfb_->display(), title);
        if (!id.empty()) windowtest::SendDeleteWindow(xvfb_->display(), id);
        // A nonzero result alone does not lead to SIGKILL; the process must also still be running.
        if (windowtest::WaitExit(p, 20s) != 0 && windowtest::Running(p)) ::kill(p.pid, SIGKILL);
        windowtest::LeftoverChildren(xvfb_->pid(), 5s);
    }

    // `source` "http" has the bare window serve its page over loopback HTTP,
    // as the program must; anything else loads it from memory.
    windowtest::Process startBare(const std::string& mode, const std::string& source = "memory") {
        // Of the mode names only "software" changes the bare window; "hardware" leaves WebKit's
        // default in place.
        return windowtest::Start({VMP_BARE_WINDOW}, environment({"BARE_RENDERING=" + mode, "BARE_SOURCE=" + source}),
                                 root_.path() + "/bare.txt");
    }

    // The program with the probe injected for `task`.
    windowtest::Process startProgram(const std::string& copy, const std::string& mode, const std::string& task,
                                     const windowtest::Reports& reports) {
        // `reports` must exist before this call and outlive the process, because its address is
        // written into the script the page runs. The other settings tell the probe which task to
        // do and how often.
        const util::Json settings = {{"report", reports.origin()}, {"task", task}, {"repeats", repeats_}};
        const std::string script = root_.path() + "/probe.js";
        // The function wrapper keeps the probe's own declarations out of the page's global scope.
        // The settings are pasted in as JSON, which is also a valid script expression. The file is
        // rewritten at each start, so programs have to be started one at a time.
        testsupport::WriteAll(script, "(function () {\n" + testsupport::ReadAll(VMP_PROBE_SCRIPT) + "\nvmpProbe(" +
                                          util::DumpJSON(settings) + ");\n})();\n");
        std::vector<std::string> extra{"VMP_TEST_SCRIPT=" + script};
        // An empty mode leaves the variable unset and the choice of rendering to the program, as
        // in the screens and large parts.
        if (!mode.empty()) extra.push_back("VMP_RENDERING=" + mode);
        std::vector<std::string> argv{root_.path() + "/" + copy + "/VantrelMealPlanner"};
        // The start task needs this flag: without it the reveal line waitForReveal looks for and
        // the marks nativeMarks reads would not be logged.
        if (task == "start" || std::getenv("VMP_BENCH_DEBUG") != nullptr) argv.push_back("--debug");
        return windowtest::Start(argv, environment(extra),
                                 root_.path() + "/program.txt");
    }

    // The probe's report of `step`, or null when it failed or did not come.
    static util::Json awaitReport(windowtest::Reports& reports, const windowtest::Process& p, const std::string& step,
                                  std::chrono::seconds limit) {
        // Listening for "fail" as well means a probe that gives up is noticed at once instead of
        // after the full limit.
        const auto got = reports.WaitFor({step, "fail"}, std::chrono::duration_cast<std::chrono::milliseconds>(limit),
                                         [&] { return windowtest::Running(p); });
        if (!got || got->step != step) {
            std::fprintf(stderr, "no %s report: %s\n", step.c_str(), got ? got->text.c_str() : "(none)");
            for (const auto& r : reports.all()) {
                if (r.step == "page-error") std::fprintf(stderr, "  page error: %s\n", r.text.c_str());
            }
            return util::Json();
        }
        // A report that is not valid JSON also becomes null, so callers need just one test,
        // is_object, for every kind of failure.
        auto parsed = util::ParseJSON(got->text);
        return parsed.ok() ? *parsed : util::Json();
    }

    // Alternating the contenders within each round spreads a slow spell of the machine over all of
    // them, instead of charging it to one. With the default 5 rounds, each contender gets 5
    // samples per mode.
    void startFigures() {
        std::printf("Start to reveal (settings ready, starter catalog), %d rounds alternating:\n", rounds_);
        std::map<std::string, std::vector<double>> program, bare, bareHttp, baseline;
        std::vector<util::Json> profiles;
        for (int round = 0; round < rounds_; ++round) {
            for (const std::string mode : {"hardware", "software"}) {
                auto b = startBare(mode);
                bare[mode].push_back(waitForReveal(b));
                // The pause comes after the figure is taken and does not count in it.
                std::this_thread::sleep_for(300ms);
                stop(b, "^Bare web view$");

                auto h = startBare(mode, "http");
                bareHttp[mode].push_back(waitForReveal(h));
                std::this_thread::sleep_for(300ms);
                stop(h, "^Bare web view$");

                if (!baselineData_.empty()) {
                    windowtest::Reports reports;
                    auto p = startProgram("baseline", mode, "start", reports);
                    baseline[mode].push_back(waitForReveal(p));
                    // The baseline's profile is thrown away, but waiting for it lets its start run
                    // as far as this build's before it is closed.
                    awaitReport(reports, p, "profile", 60s);
                    stop(p, "^Vantrel Meal Planner v");
                }
                windowtest::Reports reports;
                // Taken once the report listener is up, so that its setup is not charged to the
                // start. Writing the probe script inside startProgram does fall within the
                // profile's times, whereas the reveal figure counts from p.started.
                const double spawned = epochMs();
                auto p = startProgram("starter", mode, "start", reports);
                program[mode].push_back(waitForReveal(p));
                util::Json profile = awaitReport(reports, p, "profile", 60s);
                // Rounds without a usable report are left out, so the profile's medians can rest
                // on fewer samples than rounds_.
                if (mode == "software" && profile.is_object()) {
                    profile["spawned"] = spawned;
                    // Read after the page's profile has come in, so marks logged up to then are
                    // included.
                    profile["native"] = nativeMarks(testsupport::ReadAll(p.stderrPath));
                    profiles.push_back(profile);
                }
                stop(p, "^Vantrel Meal Planner v");
            }
        }
        // The lower of the bare window's two medians, as a stricter yardstick than the same mode.
        // With bare medians of 400 (hardware) and 300 (software), a hardware program median of 450
        // prints 1.13x and 1.50x.
        double fastestBare = 1e300;
        for (const auto& [mode, v] : bare) fastestBare = std::min(fastestBare, median(v));
        for (const std::string mode : {"hardware", "software"}) {
            std::printf("  %-8s program %s | bare window %s | %.2fx the bare window, %.2fx its faster mode"
                        "  (goal <= 1.3x)\n",
                        mode.c_str(), range(program[mode]).c_str(), range(bare[mode]).c_str(),
                        median(program[mode]) / median(bare[mode]), median(program[mode]) / fastestBare);
        }
        // Not the goal's floor: how much of the gap a page served over
        // loopback HTTP (WebKit's network process, one request) accounts for.
        for (const std::string mode : {"hardware", "software"}) {
            // The two ratios multiply to the program's ratio to the plain bare window: with 300
            // bare, 360 over HTTP and 450 for the program, 1.20x times 1.25x is 1.50x.
            std::printf("  %-8s bare window with its page over loopback HTTP %s | %.2fx the bare window;"
                        " the program %.2fx that\n",
                        mode.c_str(), range(bareHttp[mode]).c_str(), median(bareHttp[mode]) / median(bare[mode]),
                        median(program[mode]) / median(bareHttp[mode]));
        }
        // In the last ratio a value below 1 means this build starts faster than the baseline.
        if (!baselineData_.empty()) {
            for (const std::string mode : {"hardware", "software"}) {
                std::printf("  %-8s baseline build %s | %.2fx the bare window; this build %.2fx the baseline\n",
                            mode.c_str(), range(baseline[mode]).c_str(), median(baseline[mode]) / median(bare[mode]),
                            median(program[mode]) / median(baseline[mode]));
            }
        }
        printProfile(profiles);
    }

    // Picks the lines beginning "start-step " out of the log. The name may contain spaces, since
    // the last space is what separates it from the time: "start-step web view 1000250.5" gives
    // "web view" and 1000250.5. A repeated name keeps its last time. The result is an object even
    // when nothing matches, so printProfile can loop over it.
    static util::Json nativeMarks(const std::string& log) {
        util::Json marks = util::Json::object();
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("start-step ", 0) != 0) continue;
            const size_t last = line.rfind(' ');
            marks[line.substr(11, last - 11)] = std::atof(line.c_str() + last + 1);
        }
        return marks;
    }

    // Medians over the software-mode rounds of where the start goes, each as
    // the time since the process was spawned.
    static void printProfile(const std::vector<util::Json>& profiles) {
        if (profiles.empty()) return;
        std::vector<std::pair<std::string, std::vector<double>>> rows;
        // Collects the samples of one name across rounds into one row. Times are epoch
        // milliseconds, so 1000250 with a spawn at 1000000 becomes 250. Zero or less means the
        // time was not reported, which is also the default the value() reads below fall back to,
        // so such a row just misses that sample.
        auto add = [&](const std::string& name, double at, double spawned) {
            if (at <= 0) return;
            auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == name; });
            if (it == rows.end()) it = rows.insert(rows.end(), {name, {}});
            it->second.push_back(at - spawned);
        };
        for (const util::Json& p : profiles) {
            const double s = p.value("spawned", 0.0);
            for (const auto& [name, at] : p["native"].items()) add("native: " + name, at.get<double>(), s);
            add("page: time origin (navigation starts)", p.value("timeOrigin", 0.0), s);
            add("page: index.html received", p.value("responseEnd", 0.0), s);
            if (p["styles"].value("count", 0) > 0) add("page: style sheets received", p["styles"].value("to", 0.0), s);
            add("page: classic scripts run (Bootstrap, Chart.js, i18n)", p.value("domInteractive", 0.0), s);
            // The module count is part of the row's name, so rounds that loaded different numbers
            // of modules end up in separate rows.
            if (p["modules"].value("count", 0) > 0) {
                add("page: " + std::to_string(p["modules"].value("count", 0)) + " modules, first request",
                    p["modules"].value("from", 0.0), s);
                add("page: modules, last received", p["modules"].value("to", 0.0), s);
            }
            add("page: modules run (DOMContentLoaded)", p.value("domContentLoaded", 0.0), s);
            add("page: first animation frame", p.value("firstFrame", 0.0), s);
            if (p["paint"].contains("first-contentful-paint")) {
                add("page: first contentful paint", p["paint"].value("first-contentful-paint", 0.0), s);
            }
            if (std::getenv("VMP_BENCH_FRAMES") != nullptr) {
                // Numbering starts afresh for each profile, so the third frame of every round
                // shares one row.
                int n = 0;
                for (const auto& f : p["frames"]) add("frame " + std::to_string(++n), f.get<double>(), s);
            }
            for (const auto& mark : p["marks"]) {
                add("page mark: " + mark.value("name", std::string()), mark.value("at", 0.0), s);
            }
            for (const auto& call : p["calls"]) {
                // Calls are grouped by name alone. A name called twice in one round adds two
                // samples to the same row, and its median then covers both.
                add("call " + call.value("name", std::string()) + " answered", call.value("end", 0.0), s);
                if (std::getenv("VMP_BENCH_FRAMES") != nullptr) {
                    add("call " + call.value("name", std::string()) + " sent", call.value("start", 0.0), s);
                }
            }
            add("page: two frames after app_ready", p.value("painted", 0.0), s);
        }
        // Sorting by median turns the rows into a timeline, whatever order they were added in.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return median(a.second) < median(b.second); });
        std::printf("  Where the start goes (software mode, medians since process start):\n");
        for (const auto& [name, v] : rows) std::printf("    %8.1f ms  %s\n", median(v), name.c_str());
    }

    void screenFigures(const std::string& copy, const std::string& label) {
        windowtest::Reports reports;
        auto p = startProgram(copy, "", "screens", reports);
        // A null result is acted on only after stop, so the program is closed even when its probe
        // failed.
        const util::Json r = awaitReport(reports, p, "screens", 300s);

        const std::string mode = renderingOf(p);
        stop(p, "^Vantrel Meal Planner v");
        if (!r.is_object()) return;
        const auto foods = numbers(r["foods"]);
        std::printf("Real window, %s, starter catalog (rendering %s, motion %s), %d repeats, until two frames after"
                    " the result:\n",
                    label.c_str(), mode.c_str(), windowtest::TextOf(reports.all(), "motion").c_str(), repeats_);
        // The order of the samples matters here: the first opening is reported by itself and the
        // rest as a range. With 7 repeats that is 1 and 6.
        if (!foods.empty()) {
            std::printf("  foods screen, first        %8.1f ms  (goal <= 250 ms every time)\n", foods.front());
            std::printf("  foods screen, again        %s\n",
                        range(std::vector<double>(foods.begin() + 1, foods.end())).c_str());
        }
        std::printf("  New menu -> editor usable  %s  (goal <= 300 ms)\n", range(numbers(r["editor"])).c_str());
        // A part the probe did not report enters as -1 and shows up as such in the printed range.
        std::vector<double> script, firstFrame, shownAt;
        for (const auto& part : r["editorParts"]) {
            script.push_back(part.value("script", -1.0));
            firstFrame.push_back(part.value("firstFrame", -1.0));
            shownAt.push_back(part.value("shown", -1.0));
        }
        std::printf("    of which the click's script %s, to its first frame %s, to the shown event %s\n",
                    range(script).c_str(), range(firstFrame).c_str(), range(shownAt).c_str());
        std::printf("  picker filter, one change  %s  (goal <= 100 ms)\n", range(numbers(r["filter"])).c_str());
    }

    void largeFigures(const std::string& copy, const std::string& label) {
        windowtest::Reports reports;
        auto p = startProgram(copy, "", "large", reports);
        // The result is not used; this only fixes the moment for the memory reading. It is taken
        // as soon as "settled" arrives and before the wait for "large", and is taken even if no
        // report came.
        awaitReport(reports, p, "settled", 600s);
        std::string perProcess;
        const auto memory = treeMemory(p.pid, &perProcess);
        const util::Json r = awaitReport(reports, p, "large", 600s);
        const std::string mode = renderingOf(p);
        stop(p, "^Vantrel Meal Planner v");

        // The memory floor uses one bare window in software mode with its page loaded from memory,
        // read two seconds after its reveal.
        auto b = startBare("software");
        waitForReveal(b);
        std::this_thread::sleep_for(2s);
        const auto bareMemory = treeMemory(b.pid);
        stop(b, "^Bare web view$");

        // Without a report the timings are skipped, but the memory figures below are still
        // printed, as they do not come from the probe.
        if (r.is_object()) {
            std::printf("Real window, %s, 10,000 foods + 200 menus (rendering %s, answers of %s foods / %s menus):\n",
                        label.c_str(), mode.c_str(), r["counts"].is_array() ? r["counts"][0].dump().c_str() : "?",
                        r["counts"].is_array() ? r["counts"][1].dump().c_str() : "?");
            std::printf("  get_foods through the binding  %s  (goal <= 300 ms)\n", range(numbers(r["getFoods"])).c_str());
            // Decimal megabytes here, unlike the memory figures, which divide by 1024.
            std::printf("  JSON.parse of that answer      %s  (%.1f MB of JSON text; the floor)\n",
                        range(numbers(r["parseFoods"])).c_str(), r.value("answerBytes", 0.0) / 1e6);
            std::printf("  that answer as a script literal %s  (evaluated in the page)\n",
                        range(numbers(r["evalFoods"])).c_str());
            std::printf("  get_meal_types (a small answer) %s\n", range(numbers(r["smallCall"])).c_str());
            std::printf("  get_menus through the binding  %s\n", range(numbers(r["getMenus"])).c_str());
            std::printf("  New menu -> editor usable      %s  (%d picker rows)\n", range(numbers(r["editor"])).c_str(),
                        r.value("pickerRows", 0));
            std::printf("  picker filter, one change      %s\n", range(numbers(r["filter"])).c_str());
            // In this task the first opening comes in a list of its own, so "again" below can use
            // the whole of foods.
            const auto first = numbers(r["firstFoods"]);
            if (!first.empty()) std::printf("  foods screen, first            %8.1f ms  (goal <= 250 ms)\n", first.front());
            std::printf("  foods screen, again            %s\n", range(numbers(r["foods"])).c_str());
        }
        std::printf("Memory, whole process tree (PSS | RSS):\n");
        std::printf("  program, catalog loaded, foods shown once  %7.1f MB | %7.1f MB\n%s", memory.first, memory.second,
                    perProcess.c_str());
        std::printf("  bare window, page shown                    %7.1f MB | %7.1f MB\n", bareMemory.first,
                    bareMemory.second);
        // Whole tree against whole tree: 230.0 MB less 95.0 MB prints 135.0, within the goal.
        std::printf("  difference (PSS)                           %7.1f MB  (goal <= 150 MB)\n",
                    memory.first - bareMemory.first);
    }

    // Takes the rest of the first "rendering: " line in the log, or everything up to the end if no
    // newline follows. "rendering: software" gives "software".
    static std::string renderingOf(const windowtest::Process& p) {
        const std::string log = testsupport::ReadAll(p.stderrPath);
        const size_t at = log.find("rendering: ");
        return at == std::string::npos ? "the program's own choice" : log.substr(at + 11, log.find('\n', at) - at - 11);
    }

    // rounds_ governs the start part alone; repeats_ is passed to the probe, which does the
    // repeating inside the page.
    int rounds_, repeats_;
    // Declared before xvfb_ and so destroyed after it: the display goes first, then the folder.
    testsupport::TempDir root_{"vmp-window-bench"};
    std::unique_ptr<testsupport::Xvfb> xvfb_;
    // Data folder paths, filled by setUp. An empty baseline path means no baseline was asked for.
    std::string starterData_, largeData_, baselineData_, baselineLarge_;
};

}  // namespace

int main(int argc, char** argv) {
    // atoi turns text that is no number into 0, which the lower bound raises to 1.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // At least 2, so that after the first foods opening one sample remains for the "again" line.
    const int repeats = argc > 2 ? std::max(2, std::atoi(argv[2])) : 7;
    Bench bench(rounds, repeats);
    if (!bench.setUp()) return 1;
    bench.run(argc > 3 ? argv[3] : "");
    // The goals are only printed, so missing one, or getting no figure, does not change the exit
    // status; only a failed setUp gives 1.
    return 0;
}
