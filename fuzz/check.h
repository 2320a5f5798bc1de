#pragma once
// What every harness shares: a property check that stops the run with a
// clear message (libFuzzer then saves the input as a reproducer), and a
// private scratch folder for the readers that take files rather than text.
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Aborts with "property failed: <what>" on standard error when `holds` is
// false. The abort is what makes libFuzzer keep the input, and what fails a
// replay test.
void Require(bool holds, std::string_view what);

// The same, with a detail (the two values that differ, say) after the text.
void Require(bool holds, std::string_view what, const std::string& detail);

// A folder of this process's own, created on first use under the system's
// temporary folder and removed with everything in it when the process ends.
const std::string& ScratchDir();

// Writes the input as the file at `path`, plainly (no flush to disk: the
// scratch folder is thrown away).
void PlaceInput(const std::string& path, std::string_view bytes);

// Empties a folder (created when missing) so each input starts from nothing.
void ResetDir(const std::string& dir);

// The input as text (bytes unchanged).
inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz

// The entry point libFuzzer calls for each input; the replay tests call it
// for each saved file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
