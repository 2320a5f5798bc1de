#include "app/meta.h"

#include <mutex>

namespace app {

namespace {
std::mutex gMetaMutex;
meta::Meta gMeta;
}  // namespace

// Written once at start before any other thread exists; the lock keeps a
// late writer (tests) from racing readers.
const meta::Meta& CurrentMeta() {
    std::lock_guard lock(gMetaMutex);
    return gMeta;
}

void SetCurrentMeta(const meta::Meta& meta) {
    std::lock_guard lock(gMetaMutex);
    gMeta = meta;
}

}  // namespace app
