#include "storage/listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "util/files.h"

namespace storage {

namespace {

bool hasXMLExtension(const char* name, size_t len) {
    if (len < 4) return false;
    const char* ext = name + len - 4;
    return ext[0] == '.' && (ext[1] | 0x20) == 'x' && (ext[2] | 0x20) == 'm' && (ext[3] | 0x20) == 'l';
}

}  // namespace

util::Result<XMLListing> ListXMLFiles(const std::string& folder, int* dirFd, bool sorted) {
    using R = util::Result<XMLListing>;
    if (dirFd) *dirFd = -1;
    XMLListing listing;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            listing.missing = true;
            return listing;
        }
        return R::Fail(util::PathError("open", folder, errno));
    }
    const int keep = dirFd ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        const int err = errno;
        ::close(fd);
        if (keep >= 0) ::close(keep);
        return R::Fail(util::PathError("open", folder, err));
    }
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (e == nullptr) {
            if (errno != 0) {
                const int err = errno;
                ::closedir(dir);
                if (keep >= 0) ::close(keep);
                return R::Fail(util::PathError("readdir", folder, err));
            }
            break;
        }
        const size_t len = std::char_traits<char>::length(e->d_name);
        if (!hasXMLExtension(e->d_name, len)) continue;
        bool isDir = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN) {
            struct stat st {};
            isDir = ::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        if (!isDir) listing.names.emplace_back(e->d_name, len);
    }
    ::closedir(dir);
    if (sorted) std::sort(listing.names.begin(), listing.names.end());
    if (dirFd) *dirFd = keep;
    return listing;
}

bool StatRegularAt(int dirFd, const std::string& name, FileKey& key) {
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode)) return false;
    key.dev = static_cast<uint64_t>(st.st_dev);
    key.ino = static_cast<uint64_t>(st.st_ino);
    key.size = static_cast<int64_t>(st.st_size);
    key.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    key.ctimeNs = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return true;
}

util::Error ReadFileAt(int dirFd, const std::string& name, std::string& out, int64_t sizeHint) {
    out.clear();
    const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return util::PathError("open", name, errno);
    // A short read of a regular file means its end was reached, so a file of
    // the expected size takes one read; a file that grew meanwhile is read on
    // to its end. O_NONBLOCK keeps a FIFO swapped in after the stat from
    // blocking the load.
    size_t cap = sizeHint > 0 ? static_cast<size_t>(sizeHint) + 1 : 4096;
    for (;;) {
        const size_t used = out.size();
        out.resize(used + cap);
        const ssize_t n = ::read(fd, out.data() + used, cap);
        if (n < 0) {
            if (errno == EINTR) {
                out.resize(used);
                continue;
            }
            const int err = errno;
            ::close(fd);
            out.clear();
            return util::PathError("read", name, err);
        }
        out.resize(used + static_cast<size_t>(n));
        if (static_cast<size_t>(n) < cap) break;
        cap = 65536;
    }
    ::close(fd);
    return {};
}

}  // namespace storage
