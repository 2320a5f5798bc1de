#include "check.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fuzz {

namespace {

class Scratch {
public:
    Scratch() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "vmp-fuzz-XXXXXX").string();
        if (ec) pattern = "vmp-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

void Require(bool holds, std::string_view what) {
    if (holds) return;
    std::fprintf(stderr, "property failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

void Require(bool holds, std::string_view what, const std::string& detail) {
    if (holds) return;
    std::fprintf(stderr, "property failed: %.*s\n%s\n", static_cast<int>(what.size()), what.data(), detail.c_str());
    std::abort();
}

const std::string& ScratchDir() {
    static Scratch scratch;
    return scratch.path();
}

void PlaceInput(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    Require(out.good(), "the input can be written to the scratch folder", path);
}

void ResetDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    Require(!ec, "scratch folder can be created", dir);
}

}  // namespace fuzz
