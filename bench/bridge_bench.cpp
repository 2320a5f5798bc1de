// Bridge benchmark: the native side as the page sees it, over a portable
// data folder of 10,000 foods and 200 menus, every call made by name with
// JSON arguments through the call table. One run measures, interleaved
// round by round (the machine's speed drifts), and prints medians beside the
// floor each is held against:
//   get_menu of an unknown name   a reload that answers little, against
//                                 listing and stat'ing every file
//   get_foods                     its answer text, against the same floor:
//                                 with every file unchanged, and first after
//                                 a change (the answer written again)
//   full reparse                  get_menu after every file was touched (new
//                                 times, same content), against reading
//                                 every file whole
//   save_food, then get_foods     one food written again as it was (the
//                                 page's edit dialog saved unchanged), and
//                                 the list the page asks for after it,
//                                 against listing and stat'ing every file
// and, before those, the memory of the native side: resident set (VmRSS)
// and what malloc reports in use, before the bridge opens, idle after it
// opened, after get_foods and get_menus, and after 100 more rounds of both.
// Those calls run as the window host runs them: bound through bindAPI, each
// on a new thread of its own, answered through the binding's Return and
// dropped by the host's own thread.
//
//   bridge_bench [rounds] [foods]
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/bridge.h"
#include "bridge/calltable.h"
#include "catalog_gen.h"
#include "measure.h"
#include "meta/meta.h"
#include "paths/apppaths.h"
#include "util/allocator.h"
#include "util/paths.h"

namespace {

using bench::Series;
using bench::Timed;

constexpr int kMenus = 200;
constexpr int kThreadRounds = 100;

// The window host's part in a call, without a window: the handlers bindAPI
// binds (each call then runs on a new thread), answers copied on the call's
// thread as the web view library copies them, and taken by this thread.
class ThreadHost : public bridge::Binding {
public:
    util::Status Bind(const std::string& name, Handler handler) override {
        handlers_[name] = std::move(handler);
        return {};
    }
    void Return(const std::string& id, int status, const std::string& json) override {
        {
            std::lock_guard lock(mu_);
            answers_[id] = {status, json};
        }
        answered_.notify_all();
    }
    // Starts a call as the page does; its id.
    std::string Start(const std::string& name, const std::string& args) {
        const std::string id = std::to_string(++lastId_);
        handlers_.at(name)(id, args);
        return id;
    }
    bridge::CallAnswer Wait(const std::string& id) {
        std::unique_lock lock(mu_);
        answered_.wait(lock, [&] { return answers_.count(id) != 0; });
        bridge::CallAnswer answer = std::move(answers_[id]);
        answers_.erase(id);
        return answer;
    }

private:
    std::map<std::string, Handler> handlers_;  // this thread only
    int lastId_ = 0;
    std::mutex mu_;
    std::condition_variable answered_;
    std::map<std::string, bridge::CallAnswer> answers_;
};

// What identifies an answer without keeping its text (kept, it would be
// counted in the memory it is meant to measure).
struct Fingerprint {
    size_t size = 0, hash = 0;
    bool operator==(const Fingerprint&) const = default;
};

Fingerprint fingerprint(const bridge::CallAnswer& answer) {
    return {answer.json.size(), std::hash<std::string>{}(answer.json)};
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// A run that cannot go on; main reports it and clears the temporary folder.
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

// A call's answer that must resolve.
bridge::CallAnswer resolved(const char* name, bridge::CallAnswer answer) {
    if (answer.status != 0) fail(std::string(name) + " rejected: " + answer.json.substr(0, 200));
    return answer;
}

struct Memory {
    double rss = 0, inUse = 0;  // bytes
};

Memory memoryNow() {
    Memory m;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) m.rss = std::atof(line.c_str() + 6) * 1024;
    }
    const struct mallinfo2 info = ::mallinfo2();
    m.inUse = static_cast<double>(info.uordblks + info.hblkhd);
    return m;
}

double mb(double bytes) { return bytes / 1e6; }

// Generates the catalog in a child process, so that none of the generator's
// memory is in this process's figures.
void generate(const std::string& root, int foods) {
    const pid_t child = ::fork();
    if (child < 0) fail("fork failed");
    if (child == 0) {
        const util::Error err = bench::GenerateCatalog(root, {foods, kMenus, 20});
        if (!err.empty()) std::fprintf(stderr, "generate: %s\n", err.c_str());
        ::_exit(err.empty() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fail("generating the catalog failed");
    }
}

// Gives every XML file of the folder new times an hour back (`tick`
// nanoseconds apart from run to run), its content unchanged: a new stat for
// each, which the store must read again, while the times stay old enough for
// the next load to reuse it.
void touchAll(const std::string& folder, long tick) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) fail("cannot open " + folder);
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[1]);
    times[1].tv_sec -= 3600;
    times[1].tv_nsec = tick % 1'000'000'000;
    times[0] = times[1];
    for (const std::string& name : bench::XmlNames(dir)) {
        if (::utimensat(::dirfd(dir), name.c_str(), times, 0) != 0) fail("cannot touch " + name);
    }
    ::closedir(dir);
}

struct Memories {
    Memory before, idle, afterCalls, afterRounds;
    Memory highest;  // after any round, each figure on its own
    Fingerprint foods, menus;  // the answers
};

// The memory phase: open, one round of get_foods and get_menus, then
// kThreadRounds more, each call on its own thread as the window host runs
// it. The answers are checked against the first round's.
Memories measureMemory(int foods, std::unique_ptr<bridge::Bridge>& bridgeOut) {
    Memories m;
    m.before = memoryNow();
    auto opened = bridge::Bridge::newBridge(meta::DefaultMeta(), false, nullptr);
    if (!opened.ok()) fail("bridge: " + opened.error());
    std::unique_ptr<bridge::Bridge> br = std::move(*opened);
    m.idle = memoryNow();

    ThreadHost host;
    if (util::Status err = bridge::bindAPI(host, *br); !err.ok()) fail(err.message());
    Fingerprint& foodsAnswer = m.foods;
    Fingerprint& menusAnswer = m.menus;
    for (int round = 0; round <= kThreadRounds; ++round) {
        {
            const std::string foodsId = host.Start("get_foods", "[]");
            const std::string menusId = host.Start("get_menus", "[]");
            const bridge::CallAnswer f = resolved("get_foods", host.Wait(foodsId));
            const bridge::CallAnswer g = resolved("get_menus", host.Wait(menusId));
            if (round == 0) {
                if (countOf(f.json, "\"display_name\":") != static_cast<size_t>(foods)) fail("get_foods: wrong count");
                if (countOf(g.json, "\"totals\":") != static_cast<size_t>(kMenus)) fail("get_menus: wrong count");
                foodsAnswer = fingerprint(f);
                menusAnswer = fingerprint(g);
            } else if (!(fingerprint(f) == foodsAnswer) || !(fingerprint(g) == menusAnswer)) {
                fail("an answer changed from round to round");
            }
        }
        // Measured once the host has dropped the answers and the calls'
        // threads are done with them.
        if (!br->WaitForCalls(std::chrono::seconds(60))) fail("calls did not finish");
        const Memory now = memoryNow();
        if (round == 0) m.afterCalls = now;
        m.highest.rss = std::max(m.highest.rss, now.rss);
        m.highest.inUse = std::max(m.highest.inUse, now.inUse);
    }
    m.afterRounds = memoryNow();
    bridgeOut = std::move(br);
    return m;
}

void printMemory(const Memories& m, double files) {
    auto row = [](const char* what, const Memory& x) {
        std::printf("  %-38s %8.1f MB | %8.1f MB", what, mb(x.rss), mb(x.inUse));
    };
    std::printf("memory of the native side (resident | malloc in use); the files hold %.1f MB, the answers of "
                "get_foods and get_menus %.1f and %.1f MB\n",
                mb(files), mb(static_cast<double>(m.foods.size)), mb(static_cast<double>(m.menus.size)));
    row("before opening", m.before);
    std::printf("\n");
    row("idle after opening", m.idle);
    std::printf("   opening +%.1f | +%.1f MB = %.2fx | %.2fx the files\n", mb(m.idle.rss - m.before.rss),
                mb(m.idle.inUse - m.before.inUse), (m.idle.rss - m.before.rss) / files,
                (m.idle.inUse - m.before.inUse) / files);
    row("after get_foods + get_menus", m.afterCalls);
    std::printf("   above idle +%.1f | +%.1f MB = %.2fx | %.2fx the files  (goal <= 3x)\n",
                mb(m.afterCalls.rss - m.idle.rss), mb(m.afterCalls.inUse - m.idle.inUse),
                (m.afterCalls.rss - m.idle.rss) / files, (m.afterCalls.inUse - m.idle.inUse) / files);
    row("after 100 more rounds, new threads", m.afterRounds);
    std::printf("   over them %+.1f | %+.1f MB  (goal: none to speak of)\n", mb(m.afterRounds.rss - m.afterCalls.rss),
                mb(m.afterRounds.inUse - m.afterCalls.inUse));
    row("highest after any of the rounds", m.highest);
    std::printf("   above idle +%.1f | +%.1f MB\n", mb(m.highest.rss - m.idle.rss), mb(m.highest.inUse - m.idle.inUse));
}

int run(const std::string& base, int rounds, int foods) {
    const std::string app = base + "/app";
    std::filesystem::create_directories(app);
    std::ofstream(app + "/VantrelMealPlanner").close();
    paths::detail::SetExecutablePathForTesting(app + "/VantrelMealPlanner");
    generate(app, foods);
    const std::string foodsDir = util::JoinPath(app, "Foods"), menusDir = util::JoinPath(app, "Menus");
    const double files = static_cast<double>(bench::ListAndStat(foodsDir) + bench::ListAndStat(menusDir));

    std::unique_ptr<bridge::Bridge> br;
    const Memories memory = measureMemory(foods, br);
    const Fingerprint foodsAnswer = memory.foods;

    const std::string unknown = R"(["no such menu"])";
    // The first food as the page would send it back from its edit dialog.
    util::Json edited = util::Json::parse(bridge::Invoke(*br, "get_foods", "[]").json).at(0);
    edited.erase("display_name");
    const std::string saveArgs =
        "[" + util::DumpJSON(edited) + ", " + util::QuoteJSON(edited.at("id").get<std::string>()) + "]";
    Series stat, read, lookup, foodsUnchanged, foodsChanged, reparse, save, foodsAfterSave;
    for (int r = 0; r < rounds; ++r) {
        stat.Add(Timed([&] { bench::ListAndStat(foodsDir), bench::ListAndStat(menusDir); }));
        read.Add(Timed([&] { bench::ListAndRead(foodsDir), bench::ListAndRead(menusDir); }));
        touchAll(foodsDir, r + 1);
        touchAll(menusDir, r + 1);
        // Called as the hosts call them: the answer's text is shared, not copied.
        bridge::SharedAnswer answer;
        auto call = [&](const char* name, const std::string& args) { answer = bridge::InvokeShared(*br, name, args); };
        auto own = [&] { return bridge::CallAnswer{answer.status, *answer.json}; };
        reparse.Add(Timed([&] { call("get_menu", unknown); }));
        if (answer.json->find("menu_not_found") == std::string::npos) fail("get_menu: " + *answer.json);
        foodsChanged.Add(Timed([&] { call("get_foods", "[]"); }));
        if (!(fingerprint(resolved("get_foods", own())) == foodsAnswer)) fail("get_foods changed");
        lookup.Add(Timed([&] { call("get_menu", unknown); }));
        if (answer.json->find("menu_not_found") == std::string::npos) fail("get_menu: " + *answer.json);
        foodsUnchanged.Add(Timed([&] { call("get_foods", "[]"); }));
        if (!(fingerprint(resolved("get_foods", own())) == foodsAnswer)) fail("get_foods changed");
        save.Add(Timed([&] { call("save_food", saveArgs); }));
        if (*answer.json != util::DumpJSON(edited.at("id"))) fail("save_food: " + *answer.json);
        foodsAfterSave.Add(Timed([&] { call("get_foods", "[]"); }));
        if (!(fingerprint(resolved("get_foods", own())) == foodsAnswer)) fail("get_foods changed after save_food");
    }
    br.reset();
    paths::detail::SetExecutablePathForTesting("");

    const bench::Cost s = stat.Med(), rd = read.Med();
    std::printf("bridge calls over %d foods + %d menus (%.1f MB, %d rounds, medians; elapsed | CPU)\n", foods, kMenus,
                mb(files), rounds);
    std::printf("  floor list+stat                  %8.2f ms | %8.2f ms\n", s.wall * 1e3, s.cpu * 1e3);
    std::printf("  floor read whole                 %8.2f ms | %8.2f ms\n", rd.wall * 1e3, rd.cpu * 1e3);
    auto row = [](const char* what, const bench::Cost& c, const bench::Cost& floor, const char* against,
                  const char* goal) {
        std::printf("  %-32s %8.2f ms | %8.2f ms   %5.2fx | %5.2fx %s%s\n", what, c.wall * 1e3, c.cpu * 1e3,
                    c.wall / floor.wall, c.cpu / floor.cpu, against, goal);
    };
    row("get_menu, unknown name", lookup.Med(), s, "list+stat", "   (goal <= 1.5x)");
    row("get_foods, files unchanged", foodsUnchanged.Med(), s, "list+stat", "   (goal <= 4x)");
    row("get_foods, first after a change", foodsChanged.Med(), s, "list+stat", "");
    row("full reparse (get_menu)", reparse.Med(), rd, "read whole", "  (keep <= 3x)");
    row("save_food, one food unchanged", save.Med(), s, "list+stat", "");
    row("get_foods after that save_food", foodsAfterSave.Med(), s, "list+stat", "");
    printMemory(memory, files);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // As the window host starts.
    if (!util::KeepHeapsTrimmed()) std::fprintf(stderr, "bridge_bench: the allocator refused its settings\n");
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int foods = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10000;
    std::string base = (std::filesystem::temp_directory_path() / "vmp-bridge-bench-XXXXXX").string();
    if (::mkdtemp(base.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    int rc = 1;
    try {
        rc = run(base, rounds, foods);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bridge_bench: %s\n", e.what());
    }
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
    return rc;
}
