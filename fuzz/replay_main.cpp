// The harnesses as plain tests: every file named on the command line, and
// every regular file inside every folder named (in name order), is handed to
// LLVMFuzzerTestOneInput once. A folder that does not exist is skipped, so a
// harness without reproducers yet needs no empty folder. A failing property
// aborts, which fails the test; the file being read is printed first so the
// failure names it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "check.h"

namespace {

std::vector<std::string> inputsOf(const std::filesystem::path& arg) {
    std::vector<std::string> files;
    std::error_code ec;
    if (std::filesystem::is_regular_file(arg, ec)) {
        files.push_back(arg.string());
    } else if (std::filesystem::is_directory(arg, ec)) {
        for (const auto& entry : std::filesystem::directory_iterator(arg, ec)) {
            if (entry.is_regular_file(ec)) files.push_back(entry.path().string());
        }
        std::sort(files.begin(), files.end());
    }
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    size_t fed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const std::string& file : inputsOf(argv[i])) {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "cannot read %s\n", file.c_str());
                return 1;
            }
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            std::fprintf(stderr, "replay %s\n", file.c_str());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++fed;
        }
    }
    // No input at all means the folders given are wrong, not that all passed.
    if (fed == 0) {
        std::fprintf(stderr, "no inputs found\n");
        return 1;
    }
    std::printf("replayed %zu inputs\n", fed);
    return 0;
}
