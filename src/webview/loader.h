#pragma once
// Finding and opening libwebview.so at run time, and the entry points the
// window host calls through. The executable never links the library: it is
// opened by path, so the toolkit libraries are needed only when a window is
// made.
#include <string>
#include <vector>

#include "util/result.h"
#include "webview/webview.h"

namespace webview {

// The library entry points the host uses, resolved by name.
struct Api {
    decltype(&webview_create) create = nullptr;
    decltype(&webview_destroy) destroy = nullptr;
    decltype(&webview_run) run = nullptr;
    decltype(&webview_terminate) terminate = nullptr;
    decltype(&webview_dispatch) dispatch = nullptr;
    decltype(&webview_get_window) get_window = nullptr;
    decltype(&webview_set_title) set_title = nullptr;
    decltype(&webview_set_size) set_size = nullptr;
    decltype(&webview_navigate) navigate = nullptr;
    decltype(&webview_set_html) set_html = nullptr;
    decltype(&webview_init) init = nullptr;
    decltype(&webview_eval) eval = nullptr;
    decltype(&webview_bind) bind = nullptr;
    decltype(&webview_unbind) unbind = nullptr;
    decltype(&webview_return) ret = nullptr;
    decltype(&webview_create_with) create_with = nullptr;
};

inline constexpr const char* kLibraryName = "libwebview.so";

// Where the library is looked for, in order: the folder named by
// WEBVIEW_PATH (when set), the executable's own folder, then the bare name
// for the system's library search.
std::vector<std::string> LibraryCandidates();

// Opens the first candidate that exists as a file (the last one, the bare
// name, is always tried) with lazy binding and global symbols, and resolves
// every entry point. Errors: "webview: failed to load native library: "
// and the system loader's message; "webview: native library handle is nil";
// "webview: failed to load symbol <name>: " and the cause.
util::Result<Api> OpenLibrary(const std::vector<std::string>& candidates);

// OpenLibrary(LibraryCandidates()) on the first call; every later call
// answers the same result.
util::Result<const Api*> Load();

// Makes a window through the loaded entry points, with `options` applied
// before it is first shown. Errors: "webview: native
// symbols are not initialized" when api is null or incomplete, "webview:
// failed to create window" when the library answers null.
util::Result<webview_t> CreateWindow(const Api* api, bool debug, const webview_options_t& options = {});

// The text of a result code of webview_bind / webview_unbind ("" for OK),
// e.g. "function name already bound".
std::string ErrorText(int code);

}  // namespace webview
