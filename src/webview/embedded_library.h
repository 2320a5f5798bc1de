#pragma once
// The copy of libwebview.so that the executable carries, and its placement
// on disk at process start so that the loader can open it.
#include <string>
#include <string_view>

#include "util/result.h"

namespace webview {

inline constexpr const char* kLibraryVersion = "0.12.0";

// "<TMPDIR>/webview-0.12.0", with "/tmp" when TMPDIR is unset or empty.
std::string ExtractionDir();

// Makes sure `dir`/libwebview.so holds exactly `bytes`. The folder is made
// private (mode 0700, missing parents created); an existing folder or file
// that is a symbolic link, belongs to another user or is open to group or
// others is refused, because another user could plant code that we load. A
// file with other bytes is replaced atomically, so a concurrent start never
// opens a half-written library. Errors are the complete messages:
// "webview/embedded: failed to create directory <dir>: <cause>" or
// "webview/embedded: failed to write library <file>: <cause>".
util::Error PlaceLibrary(const std::string& dir, std::string_view bytes);

// Places the carried copy in ExtractionDir() and points WEBVIEW_PATH at it.
// Errors as PlaceLibrary, or "webview/embedded: failed to set WEBVIEW_PATH:
// <cause>".
util::Error EnsureEmbeddedLibrary();

// For main(), before anything else: EnsureEmbeddedLibrary, and on failure
// its message and a line break on standard error and exit status 1.
void EnsureEmbeddedLibraryOrExit();

}  // namespace webview
