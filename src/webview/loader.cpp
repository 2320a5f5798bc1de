#include "webview/loader.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

namespace webview {

namespace {

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string executableDir() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    std::string path(buf, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash == 0 ? 1 : slash);
}

std::string joinDir(const std::string& dir, const char* name) {
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::string lastDlError() {
    const char* e = ::dlerror();
    return e != nullptr ? e : "unknown error";
}

// Resolves one symbol into a typed slot; false with the error text on failure.
template <typename Fn>
bool resolve(void* handle, const char* name, Fn& slot, std::string& error) {
    ::dlerror();
    void* sym = ::dlsym(handle, name);
    if (sym == nullptr) {
        error = std::string("webview: failed to load symbol ") + name + ": " + lastDlError();
        return false;
    }
    slot = reinterpret_cast<Fn>(sym);
    return true;
}

}  // namespace

std::vector<std::string> LibraryCandidates() {
    std::vector<std::string> out;
    if (const char* dir = std::getenv("WEBVIEW_PATH"); dir != nullptr && *dir != '\0') {
        out.push_back(joinDir(dir, kLibraryName));
    }
    if (const std::string dir = executableDir(); !dir.empty()) out.push_back(joinDir(dir, kLibraryName));
    out.push_back(kLibraryName);
    return out;
}

util::Result<Api> OpenLibrary(const std::vector<std::string>& candidates) {
    if (candidates.empty()) return util::Result<Api>::Fail("webview: native library handle is nil");
    std::string path = candidates.back();
    for (size_t i = 0; i + 1 < candidates.size(); ++i) {
        if (isFile(candidates[i])) {
            path = candidates[i];
            break;
        }
    }
    ::dlerror();
    void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_GLOBAL);
    if (handle == nullptr) {
        const char* e = ::dlerror();
        if (e == nullptr) return util::Result<Api>::Fail("webview: native library handle is nil");
        return util::Result<Api>::Fail(std::string("webview: failed to load native library: ") + e);
    }
    Api api;
    std::string error;
    const bool ok = resolve(handle, "webview_create", api.create, error) &&
                    resolve(handle, "webview_destroy", api.destroy, error) &&
                    resolve(handle, "webview_run", api.run, error) &&
                    resolve(handle, "webview_terminate", api.terminate, error) &&
                    resolve(handle, "webview_dispatch", api.dispatch, error) &&
                    resolve(handle, "webview_get_window", api.get_window, error) &&
                    resolve(handle, "webview_set_title", api.set_title, error) &&
                    resolve(handle, "webview_set_size", api.set_size, error) &&
                    resolve(handle, "webview_navigate", api.navigate, error) &&
                    resolve(handle, "webview_set_html", api.set_html, error) &&
                    resolve(handle, "webview_init", api.init, error) &&
                    resolve(handle, "webview_eval", api.eval, error) &&
                    resolve(handle, "webview_bind", api.bind, error) &&
                    resolve(handle, "webview_unbind", api.unbind, error) &&
                    resolve(handle, "webview_return", api.ret, error) &&
                    resolve(handle, "webview_create_with", api.create_with, error);
    // The library stays open even when incomplete: unloading code that may
    // have registered toolkit state is never safe, and the process ends soon.
    if (!ok) return util::Result<Api>::Fail(error);
    return api;
}

util::Result<const Api*> Load() {
    static std::once_flag once;
    static Api api;
    static std::string error;
    std::call_once(once, [] {
        auto r = OpenLibrary(LibraryCandidates());
        if (r.ok()) {
            api = *r;
        } else {
            error = r.error();
        }
    });
    if (!error.empty()) return util::Result<const Api*>::Fail(error);
    return &api;
}

util::Result<webview_t> CreateWindow(const Api* api, bool debug, const webview_options_t& options) {
    if (api == nullptr || api->create_with == nullptr) {
        return util::Result<webview_t>::Fail("webview: native symbols are not initialized");
    }
    webview_t w = api->create_with(debug ? 1 : 0, nullptr, &options);
    if (w == nullptr) return util::Result<webview_t>::Fail("webview: failed to create window");
    return w;
}

std::string ErrorText(int code) {
    switch (code) {
        case WEBVIEW_ERROR_OK: return "";
        case WEBVIEW_ERROR_DUPLICATE: return "function name already bound";
        case WEBVIEW_ERROR_NOT_FOUND: return "function name not bound";
        case WEBVIEW_ERROR_INVALID_ARGUMENT: return "invalid argument";
        case WEBVIEW_ERROR_INVALID_STATE: return "invalid state";
        default: return "unspecified error " + std::to_string(code);
    }
}

}  // namespace webview
