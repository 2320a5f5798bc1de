#include "util/allocator.h"

#include <malloc.h>

namespace util {

bool KeepHeapsTrimmed() {
    constexpr int kLargestHeapBlock = 32 << 20;
    return ::mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock) == 1;
}

}  // namespace util
