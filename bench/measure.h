#pragma once
// What the benchmarks share: elapsed and CPU time of one measurement,
// medians over rounds, and the physical floors of a load (listing a folder
// and stat'ing, or reading whole, every XML file in it).
#include <dirent.h>

#include <functional>
#include <string>
#include <vector>

namespace bench {

// Elapsed and CPU seconds of one measurement (CPU: the whole process's, so
// work handed to helper threads counts).
struct Cost {
    double wall = 0, cpu = 0;
};

double CpuNow();

// The cost of running `fn` once.
Cost Timed(const std::function<void()>& fn);

double Median(std::vector<double> values);

// One figure over the rounds of a run.
struct Series {
    std::vector<double> wall, cpu;
    void Add(const Cost& c) {
        wall.push_back(c.wall);
        cpu.push_back(c.cpu);
    }
    Cost Med() const { return {Median(wall), Median(cpu)}; }
};

// The names of the open folder's entries that end in ".xml", in directory
// order: the listing every floor starts from.
std::vector<std::string> XmlNames(DIR* dir);

// Lists the folder's entries ending in ".xml" and stats each; the sum of
// their sizes. Aborts when the folder cannot be opened.
size_t ListAndStat(const std::string& folder);

// Lists the folder's entries ending in ".xml" and reads each whole; the
// bytes read. Aborts when the folder cannot be opened.
size_t ListAndRead(const std::string& folder);

}  // namespace bench
