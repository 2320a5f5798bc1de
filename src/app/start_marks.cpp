#include "app/start_marks.h"

#include <chrono>
#include <mutex>
#include <utility>
#include <vector>

namespace app {

namespace {

std::mutex mu;
std::vector<std::pair<const char*, double>>& marks() {
    static std::vector<std::pair<const char*, double>> list;
    return list;
}

}  // namespace

void StartMark(const char* step) {
    // Wall-clock time, so the marks line up with the page's own clock
    // (performance.timeOrigin) and with whoever started the process.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const double ms = std::chrono::duration<double, std::milli>(now).count();
    std::lock_guard lock(mu);
    marks().emplace_back(step, ms);
}

void PrintStartMarks(std::FILE* out) {
    std::lock_guard lock(mu);
    for (const auto& [step, ms] : marks()) std::fprintf(out, "start-step %s %.1f\n", step, ms);
    std::fflush(out);
    marks().clear();
}

}  // namespace app
