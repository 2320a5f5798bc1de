// Food import benchmark: preview and commit of an Open Food Facts export of
// 10,000 rows through the bridge, as the page runs them (the open dialog is
// a stand-in zenity on PATH that answers the file's path). The data folder
// is a fresh portable one in a temporary folder; each round imports into an
// empty catalog. Prints the elapsed and CPU seconds of each step, the median
// over the rounds, and the file's size.
//
//   import_bench [rounds] [rows]
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bridge/bridge.h"
#include "bridge/calltable.h"
#include "meta/meta.h"
#include "paths/apppaths.h"

namespace {

using Clock = std::chrono::steady_clock;

double cpuNow() {
    struct timespec ts {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

class ThreadWindow : public bridge::Dispatcher {
public:
    void Dispatch(std::function<void()> work) override { std::thread(std::move(work)).detach(); }
};

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// The export's layout: its columns in order, many of them left empty as
// real exports often have them.
std::string offExport(int rows) {
    const char* header =
        "code\turl\tcreator\tcreated_t\tcreated_datetime\tlast_modified_t\tlast_modified_datetime\tproduct_name\t"
        "generic_name\tquantity\tpackaging\tbrands\tbrands_tags\tcategories\tcategories_tags\tcountries\t"
        "countries_tags\tcountries_en\tingredients_text\tingredients_tags\tingredients_analysis_tags\tallergens\t"
        "serving_size\tserving_quantity\tnutriscore_grade\tenergy-kj_100g\tenergy-kcal_100g\tenergy_100g\tfat_100g\t"
        "saturated-fat_100g\tcarbohydrates_100g\tsugars_100g\tfiber_100g\tproteins_100g\tsalt_100g\tsodium_100g\n";
    std::string text = header;
    for (int i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        text += "80" + n + "\thttps://world.openfoodfacts.org/product/80" + n + "\tbench\t1700000000\t2023-11-14T22:13:20Z\t"
                "1700000000\t2023-11-14T22:13:20Z\tBench product " + n + "\t\t250 g\tbox\tBrand " +
                std::to_string(i % 97) + "\tbrand\tSnacks\ten:snacks\tItaly\ten:italy,en:france\tItaly,France\t"
                "sugar, oats\ten:sugar,en:oats\ten:vegan,en:vegetarian\t\t30 g\t30\tb\t1500\t" +
                std::to_string(300 + i % 200) + "\t1500\t12.5\t3.1\t60\t22\t5.5\t7.2\t0.4\t0.16\n";
    }
    return text;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int rows = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10000;
    std::string tmpl = (std::filesystem::temp_directory_path() / "vmp-import-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) return 1;
    const std::string root = tmpl;
    const std::string file = root + "/products.tsv";
    writeFile(file, offExport(rows));
    writeFile(root + "/zenity", "#!/bin/sh\nprintf '%s\\n' '" + file + "'\n");
    ::chmod((root + "/zenity").c_str(), 0755);
    ::setenv("PATH", (root + ":" + std::getenv("PATH")).c_str(), 1);
    struct stat info {};
    ::stat(file.c_str(), &info);
    std::printf("import of %d Open Food Facts rows (%.1f MB), %d rounds\n", rows, info.st_size / 1e6, rounds);

    std::vector<double> previewWall, previewCpu, commitWall, commitCpu;
    for (int r = 0; r < rounds; ++r) {
        const std::string app = root + "/app" + std::to_string(r);
        std::filesystem::create_directories(app);
        writeFile(app + "/VantrelMealPlanner", "");
        paths::detail::SetExecutablePathForTesting(app + "/VantrelMealPlanner");
        auto b = bridge::Bridge::newBridge(meta::DefaultMeta(), false, nullptr);
        if (!b.ok()) {
            std::fprintf(stderr, "bridge: %s\n", b.error().c_str());
            return 1;
        }
        (*b)->SetWindow(std::make_shared<ThreadWindow>());

        auto t0 = Clock::now();
        double c0 = cpuNow();
        const auto preview = bridge::Invoke(**b, "preview_food_import", "[]");
        previewWall.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        previewCpu.push_back(cpuNow() - c0);
        if (preview.status != 0 || preview.json.rfind("{\"duplicates\"", 0) != 0) {
            std::fprintf(stderr, "preview: %.200s\n", preview.json.c_str());
            return 1;
        }

        t0 = Clock::now();
        c0 = cpuNow();
        const auto commit = bridge::Invoke(**b, "commit_food_import", "[\"" + file + "\", \"skip\"]");
        commitWall.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        commitCpu.push_back(cpuNow() - c0);
        std::printf("round %d: preview %.2f s (cpu %.2f), commit %.2f s (cpu %.2f): %s\n", r + 1, previewWall.back(),
                    previewCpu.back(), commitWall.back(), commitCpu.back(), commit.json.c_str());
        b->reset();
        paths::detail::SetExecutablePathForTesting("");
        std::filesystem::remove_all(app);
    }
    std::printf("median: preview %.2f s (cpu %.2f), commit %.2f s (cpu %.2f)\n", median(previewWall),
                median(previewCpu), median(commitWall), median(commitCpu));
    std::filesystem::remove_all(root);
    return 0;
}
