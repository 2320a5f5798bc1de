#pragma once
// The allocator settings of a process that answers page calls, made once at
// start before any thread runs.
namespace util {

// Keeps blocks of up to 32 MiB (the most glibc accepts) in the heaps and
// pins the thresholds there, so freed memory at the top of a heap goes back
// to the system past glibc's default trim threshold (128 KiB). Left to
// itself, glibc raises its thresholds after the first large mapped block is
// freed, the trim threshold to twice that block; every thread's arena then
// keeps that much freed memory, and as page calls run on fresh threads with
// answers of several megabytes (get_foods, get_menus) the resident set grew
// call after call. False when the allocator refused the setting.
bool KeepHeapsTrimmed();

}  // namespace util
