#pragma once
// A file compiled into the executable: its path relative to the embedded
// tree's root (forward slashes) and its bytes. The bytes are followed by a
// zero byte that is not part of the data, so text files can be used as C
// strings.
#include <string_view>

namespace util {

struct EmbeddedFile {
    std::string_view path;
    std::string_view data;
};

}  // namespace util
