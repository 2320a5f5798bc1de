#pragma once
// Spreads independent jobs over a few threads, for loads that must read and
// parse many files at once (a first load, a folder replaced wholesale).
#include <cstddef>
#include <functional>
#include <string>

namespace storage {

// Calls job(i, buffer) once for every i in [0, count). Below `minParallel`
// jobs, or on a single processor, everything runs on the calling thread;
// otherwise up to four threads share the jobs, each with its own buffer (the
// calling thread uses `callerBuffer`). Jobs must not touch shared state. The
// first exception a job throws is rethrown here once all threads are done.
void RunJobs(size_t count, size_t minParallel, std::string& callerBuffer,
             const std::function<void(size_t, std::string&)>& job);

}  // namespace storage
