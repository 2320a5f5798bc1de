#include "webview/embedded_library.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "util/embedded.h"
#include "util/files.h"
#include "util/paths.h"
#include "webview/loader.h"

std::span<const util::EmbeddedFile> EmbeddedWebviewLibrary();

namespace webview {

namespace {

// Why an existing entry may not be trusted, or "" when it may. Group or
// other access of any kind counts: we make both entries private ourselves.
std::string untrusted(const struct stat& st, bool wantDir) {
    if (S_ISLNK(st.st_mode)) return "refusing a symbolic link";
    if (wantDir && !S_ISDIR(st.st_mode)) return "not a directory";
    if (!wantDir && !S_ISREG(st.st_mode)) return "not a regular file";
    if (st.st_uid != ::geteuid()) return "owned by another user";
    if ((st.st_mode & 077) != 0) {
        char mode[64];
        std::snprintf(mode, sizeof mode, "open to group or others (mode %04o)", st.st_mode & 07777);
        return mode;
    }
    return "";
}

util::Error makePrivateDir(const std::string& dir) {
    const std::string prefix = "webview/embedded: failed to create directory " + dir + ": ";
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0) {
        if (errno != ENOENT) return prefix + std::strerror(errno);
        if (util::Status e = util::MakeDirs(util::DirName(dir)); !e.ok()) return prefix + e.message();
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return prefix + std::strerror(errno);
        if (::lstat(dir.c_str(), &st) != 0) return prefix + std::strerror(errno);
    }
    if (std::string why = untrusted(st, true); !why.empty()) return prefix + why;
    return {};
}

// True when `file` already holds `bytes`; an error when it exists but may
// not be used; false (no error) when it is absent or differs.
util::Result<bool> holdsBytes(const std::string& file, std::string_view bytes) {
    const std::string prefix = "webview/embedded: failed to write library " + file + ": ";
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP) return util::Result<bool>::Fail(prefix + "refusing a symbolic link");
        return false;  // absent or unreadable: written anew
    }
    struct stat st {};
    std::string why = ::fstat(fd, &st) != 0 ? std::string(std::strerror(errno)) : untrusted(st, false);
    if (!why.empty()) {
        ::close(fd);
        return util::Result<bool>::Fail(prefix + why);
    }
    bool same = static_cast<size_t>(st.st_size) == bytes.size();
    std::string chunk(65536, '\0');
    size_t offset = 0;
    while (same) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            same = n == 0 && offset == bytes.size();
            break;
        }
        const auto len = static_cast<size_t>(n);
        same = offset + len <= bytes.size() && bytes.compare(offset, len, std::string_view(chunk.data(), len)) == 0;
        offset += len;
    }
    ::close(fd);
    return same;
}

}  // namespace

std::string ExtractionDir() {
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = (tmp != nullptr && *tmp != '\0') ? tmp : "/tmp";
    return util::JoinPath(base, std::string("webview-") + kLibraryVersion);
}

util::Error PlaceLibrary(const std::string& dir, std::string_view bytes) {
    if (util::Error e = makePrivateDir(dir); !e.empty()) return e;
    const std::string file = util::JoinPath(dir, kLibraryName);
    auto same = holdsBytes(file, bytes);
    if (!same.ok()) return same.error();
    if (*same) return {};
    if (util::Status e = util::WriteFileAtomic(file, bytes, 0600); !e.ok()) {
        return "webview/embedded: failed to write library " + file + ": " + e.message();
    }
    return {};
}

util::Error EnsureEmbeddedLibrary() {
    const std::string dir = ExtractionDir();
    std::string_view bytes;
    for (const util::EmbeddedFile& f : EmbeddedWebviewLibrary()) {
        if (f.path == kLibraryName) bytes = f.data;
    }
    if (bytes.empty()) {
        return "webview/embedded: failed to write library " + util::JoinPath(dir, kLibraryName) +
               ": no library carried in the executable";
    }
    if (util::Error e = PlaceLibrary(dir, bytes); !e.empty()) return e;
    if (::setenv("WEBVIEW_PATH", dir.c_str(), 1) != 0) {
        return std::string("webview/embedded: failed to set WEBVIEW_PATH: ") + std::strerror(errno);
    }
    return {};
}

void EnsureEmbeddedLibraryOrExit() {
    const util::Error e = EnsureEmbeddedLibrary();
    if (e.empty()) return;
    std::fprintf(stderr, "%s\n", e.c_str());
    std::exit(1);
}

}  // namespace webview
