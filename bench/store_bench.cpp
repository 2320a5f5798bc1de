// Loading benchmark of the XML store. For catalogs of 1,000 and 10,000 foods
// plus 200 menus it measures, in one run and interleaved round by round (the
// machine's speed drifts), the two physical floors and the store's loads:
//   list+stat   listing both folders and stat'ing every file
//   read whole  listing both folders and reading every file whole
//   expat       reading every file whole and running expat over it with no
//               handlers: what a loader built on expat alone cannot go
//               below (the store reads the plain files it writes with its
//               own scanner, and only other documents with expat)
//   cold load   loading foods and menus with nothing reused
//   reload      loading them again with every file unchanged
// and prints medians and the ratios cold/read-whole and reload/list+stat,
// both in elapsed time and in the process's CPU time (on a shared machine
// the CPU time is the steadier of the two).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <expat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog_gen.h"
#include "measure.h"
#include "storage/food_files.h"
#include "storage/menu_files.h"
#include "util/paths.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::Cost;
using bench::CpuNow;
using bench::Series;
using bench::Timed;

// Reads every file and has expat tokenise it, reporting nothing.
size_t listReadAndTokenise(const std::string& folder) {
    static std::vector<char> buffer(1 << 20);
    static XML_Parser parser = XML_ParserCreate("UTF-8");
    static const unsigned long salt = static_cast<unsigned long>(::getpid());
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) std::abort();
    size_t total = 0;
    for (const std::string& name : bench::XmlNames(dir)) {
        const int fd = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        ::close(fd);
        if (n <= 0) continue;
        XML_ParserReset(parser, "UTF-8");
        XML_SetHashSalt(parser, salt);
        if (XML_Parse(parser, buffer.data(), static_cast<int>(n), XML_TRUE) == XML_STATUS_OK) total += 1;
    }
    ::closedir(dir);
    return total;
}

struct Loaded {
    size_t foods = 0, menus = 0;
};

// What every bridge call does first: load the foods, index them, load the
// menus against that index. Only the two loads are timed.
Loaded loadAll(const std::string& root, Cost& cost) {
    const auto t0 = Clock::now();
    const double c0 = CpuNow();
    auto foods = storage::LoadFoodsFromDir(util::JoinPath(root, "Foods"), nations::BuiltinCatalog());
    const double c1 = CpuNow();
    const auto t1 = Clock::now();
    storage::FoodCatalog catalog;
    if (foods.ok()) {
        for (const auto& f : *foods) catalog.emplace(f.Id, f);
    }
    const auto t2 = Clock::now();
    const double c2 = CpuNow();
    auto menus = storage::LoadMenusFromDir(util::JoinPath(root, "Menus"), catalog, nations::BuiltinCatalog());
    const double c3 = CpuNow();
    const auto t3 = Clock::now();
    cost.wall = std::chrono::duration<double>((t1 - t0) + (t3 - t2)).count();
    cost.cpu = (c1 - c0) + (c3 - c2);
    return {foods.ok() ? foods->size() : 0, menus.ok() ? menus->size() : 0};
}

int runSize(const std::string& base, int foods, int rounds) {
    const std::string root = base + "/catalog-" + std::to_string(foods);
    const bench::CatalogSize size{foods, 200, 20};
    if (util::Error err = bench::GenerateCatalog(root, size); !err.empty()) {
        std::fprintf(stderr, "generate: %s\n", err.c_str());
        return 1;
    }
    const std::string foodsDir = util::JoinPath(root, "Foods"), menusDir = util::JoinPath(root, "Menus");
    Series stat, read, tokenise, cold, reload;
    size_t bytes = 0;
    Loaded loaded;
    Cost cost;
    loadAll(root, cost);  // warm the page cache and the code
    for (int r = 0; r < rounds; ++r) {
        stat.Add(Timed([&] { bench::ListAndStat(foodsDir), bench::ListAndStat(menusDir); }));
        read.Add(Timed([&] { bytes = bench::ListAndRead(foodsDir) + bench::ListAndRead(menusDir); }));
        tokenise.Add(Timed([&] { listReadAndTokenise(foodsDir), listReadAndTokenise(menusDir); }));
        storage::ForgetCachedFoodFiles();
        storage::ForgetCachedMenuFiles();
        loaded = loadAll(root, cost);
        cold.Add(cost);
        loadAll(root, cost);
        reload.Add(cost);
    }
    if (loaded.foods != static_cast<size_t>(foods) || loaded.menus != 200) {
        std::fprintf(stderr, "loaded %zu foods and %zu menus, expected %d and 200\n", loaded.foods, loaded.menus,
                     foods);
        return 1;
    }
    const Cost s = stat.Med(), rd = read.Med(), x = tokenise.Med(), c = cold.Med(), rl = reload.Med();
    std::printf("%6d foods + 200 menus (%.1f MB, %d rounds, medians; elapsed | CPU)\n", foods, bytes / 1e6, rounds);
    std::printf("  floor list+stat   %8.2f ms | %8.2f ms\n", s.wall * 1e3, s.cpu * 1e3);
    std::printf("  floor read whole  %8.2f ms | %8.2f ms\n", rd.wall * 1e3, rd.cpu * 1e3);
    std::printf("  expat alone       %8.2f ms | %8.2f ms   %.2fx | %.2fx read whole\n", x.wall * 1e3, x.cpu * 1e3,
                x.wall / rd.wall, x.cpu / rd.cpu);
    std::printf("  cold load         %8.2f ms | %8.2f ms   %.2fx | %.2fx read whole  (target <= 3x)\n",
                c.wall * 1e3, c.cpu * 1e3, c.wall / rd.wall, c.cpu / rd.cpu);
    std::printf("  unchanged reload  %8.2f ms | %8.2f ms   %.2fx | %.2fx list+stat   (target <= 1.5x)\n",
                rl.wall * 1e3, rl.cpu * 1e3, rl.wall / s.wall, rl.cpu / s.cpu);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = std::string(tmp && *tmp ? tmp : "/tmp") + "/vmp-bench-XXXXXX";
    if (::mkdtemp(base.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    int rc = runSize(base, 1000, rounds);
    if (rc == 0) rc = runSize(base, 10000, rounds);
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
    return rc;
}
