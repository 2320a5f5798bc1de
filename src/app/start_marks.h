#pragma once
// Marks of the start-up's steps, for the start profile a debug run prints.
// Recording costs a clock read; nothing is printed unless asked.
#include <cstdio>

namespace app {

// Records that `step` (a string literal) finished now.
void StartMark(const char* step);

// Writes every mark so far as "start-step <step> <epoch milliseconds>" lines,
// in the order they were made, and forgets them.
void PrintStartMarks(std::FILE* out);

}  // namespace app
