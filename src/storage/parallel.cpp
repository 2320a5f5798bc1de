#include "storage/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace storage {

void RunJobs(size_t count, size_t minParallel, std::string& callerBuffer,
             const std::function<void(size_t, std::string&)>& job) {
    constexpr size_t kMaxThreads = 4;
    const size_t cpus = std::max<size_t>(1, std::thread::hardware_concurrency());
    const size_t threads = count < minParallel ? 1 : std::min({kMaxThreads, cpus, count});
    if (threads <= 1) {
        for (size_t i = 0; i < count; ++i) job(i, callerBuffer);
        return;
    }
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMu;
    auto worker = [&](std::string& buffer) {
        try {
            for (size_t i; (i = next.fetch_add(1)) < count;) job(i, buffer);
        } catch (...) {
            std::lock_guard<std::mutex> lock(failureMu);
            if (!failure) failure = std::current_exception();
            next = count;  // the others stop at their next job
        }
    };
    std::vector<std::string> buffers(threads - 1);
    std::vector<std::thread> pool;
    pool.reserve(threads - 1);
    for (size_t t = 0; t + 1 < threads; ++t) {
        try {
            pool.emplace_back(worker, std::ref(buffers[t]));
        } catch (const std::system_error&) {
            break;  // fewer threads: the calling thread picks up the rest
        }
    }
    worker(callerBuffer);
    for (std::thread& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace storage
