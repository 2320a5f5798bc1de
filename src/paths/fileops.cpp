#include "paths/fileops.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "util/files.h"
#include "util/paths.h"
#include "util/unicode.h"

namespace paths {

namespace {

struct Entry {
    std::string name;
    bool isDir = false;
};

util::Result<std::vector<Entry>> listDir(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) return util::PathStatus("open", dir, errno);
    std::vector<Entry> entries;
    while (struct dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        const bool isDir = ::lstat(util::JoinPath(dir, name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        entries.push_back({name, isDir});
    }
    ::closedir(d);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace

util::Status CopyFile(const std::string& src, const std::string& dst) {
    const int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return util::PathStatus("open", src, errno);
    util::Status err = util::MakeDirs(util::DirName(dst));
    if (!err.ok()) {
        ::close(in);
        return err;
    }
    const int out = ::open(dst.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        err = util::PathStatus("open", dst, errno);
        ::close(in);
        return err;
    }
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = util::PathStatus("read", src, errno);
            break;
        }
        if (n == 0) break;
        ssize_t off = 0;
        while (off < n) {
            const ssize_t w = ::write(out, buf + off, static_cast<size_t>(n - off));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) {
                err = util::PathStatus("write", dst, errno);
                break;
            }
            off += w;
        }
        if (!err.ok()) break;
    }
    ::close(out);
    ::close(in);
    return err;
}

util::Status CopyTreeIfMissing(const std::string& src, const std::string& dst) {
    if (!util::IsDir(src)) return {};
    util::Status err = util::MakeDirs(dst);
    if (!err.ok()) return err;
    auto entries = listDir(src);
    if (!entries.ok()) return entries.status();
    for (const Entry& e : *entries) {
        const std::string from = util::JoinPath(src, e.name);
        const std::string to = util::JoinPath(dst, e.name);
        if (e.isDir) {
            err = CopyTreeIfMissing(from, to);
        } else if (!util::PathExists(to)) {
            err = CopyFile(from, to);
        }
        if (!err.ok()) return err;
    }
    return {};
}

bool DirHasXMLFiles(const std::string& dir) {
    auto entries = listDir(dir);
    if (!entries.ok()) return false;
    for (const Entry& e : *entries) {
        if (e.isDir) continue;
        const std::string lower = util::ToLower(e.name);
        if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".xml") == 0) return true;
    }
    return false;
}

}  // namespace paths
