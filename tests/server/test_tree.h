#pragma once
// A small page tree for server tests, shaped like the compiled-in one: files
// under "ui/", plus one file outside it that must never be served.
#include <span>
#include <string>

#include "util/embedded.h"

namespace testtree {

inline const std::string kBig = [] {
    std::string s;
    for (int i = 0; i < 1000; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}();

inline const util::EmbeddedFile kFiles[] = {
    {"ui/index.html", "<!doctype html><title>start</title>"},
    {"ui/app.js", "console.log('app');"},
    {"ui/styles.css", "body{}"},
    {"ui/upper.CSS", "body{}"},
    {"ui/app-icon.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>"},
    {"ui/fonts/a.woff2", std::string_view("wOF2\0\1", 6)},
    {"ui/fonts/a.woff", std::string_view("wOFF\0\1", 6)},
    {"ui/lib/ui/themes/themes.json", "{\"looks\":[]}"},
    {"ui/sub/index.html", "<p>sub</p>"},
    {"ui/empty/blob.bin", std::string_view("\0\1\2\3", 4)},
    {"ui/big.txt", kBig},
    {"secret.txt", "outside the page"},
};

}  // namespace testtree
