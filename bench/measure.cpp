#include "measure.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace bench {

std::vector<std::string> XmlNames(DIR* dir) {
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view n(e->d_name);
        if (n.size() >= 4 && n.substr(n.size() - 4) == ".xml") names.emplace_back(n);
    }
    return names;
}

double CpuNow() {
    struct timespec ts {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

Cost Timed(const std::function<void()>& fn) {
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = CpuNow();
    fn();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), CpuNow() - c0};
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

size_t ListAndStat(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) std::abort();
    size_t total = 0;
    for (const std::string& name : XmlNames(dir)) {
        struct stat st {};
        if (::fstatat(::dirfd(dir), name.c_str(), &st, 0) == 0) total += static_cast<size_t>(st.st_size);
    }
    ::closedir(dir);
    return total;
}

size_t ListAndRead(const std::string& folder) {
    static std::vector<char> buffer(1 << 20);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) std::abort();
    size_t total = 0;
    for (const std::string& name : XmlNames(dir)) {
        const int fd = ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        for (;;) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n <= 0) break;
            total += static_cast<size_t>(n);
            if (static_cast<size_t>(n) < buffer.size()) break;  // a short read is the end
        }
        ::close(fd);
    }
    ::closedir(dir);
    return total;
}

}  // namespace bench
