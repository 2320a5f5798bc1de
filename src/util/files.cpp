#include "util/files.h"

#include <dirent.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "util/paths.h"

namespace util {

std::string PathError(std::string_view op, const std::string& path, int errnum) {
    std::string msg(op);
    msg += ' ';
    msg += path;
    msg += ": ";
    msg += std::strerror(errnum);
    return msg;
}

Status PathStatus(std::string_view op, const std::string& path, int errnum) {
    std::string text = PathError(op, path, errnum);
    return errnum == ENOENT ? Status::NotFound(std::move(text)) : Status::IOError(std::move(text));
}

Result<std::string> ReadFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return PathStatus("open", path, errno);
    std::string data;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return PathStatus("read", path, err);
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

namespace {

Status writeAll(int fd, std::string_view data, const std::string& path) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return PathStatus("write", path, errno);
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return {};
}

// The temporary name of a write to `path`, in the same folder. It starts with
// "." and ends in ".tmp", so folder scans for "*.xml" or "*.json" never pick
// up a half-written file, and it carries the writer's process id, so a crash's
// leftovers can be told from a live writer's (RemoveDeadWritersTempFiles).
std::string tempPathFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return JoinPath(DirName(path), "." + BaseName(path) + "." + std::to_string(::getpid()) + "." +
                                       std::to_string(counter.fetch_add(1)) + ".tmp");
}

// Creates `tmp` (never an existing entry) holding `data`, flushed to disk
// when `sync`. On failure nothing is left at `tmp`.
Status writeTempFile(const std::string& tmp, std::string_view data, unsigned mode, bool sync) {
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return PathStatus("open", tmp, errno);
    Status err = writeAll(fd, data, tmp);
    if (err.ok() && sync && ::fsync(fd) != 0) err = PathStatus("sync", tmp, errno);
    if (::close(fd) != 0 && err.ok()) err = PathStatus("close", tmp, errno);
    if (!err.ok()) ::unlink(tmp.c_str());
    return err;
}

}  // namespace

Status WriteFileAtomic(const std::string& path, std::string_view data, unsigned mode) {
    const std::string tmp = tempPathFor(path);
    if (Status err = writeTempFile(tmp, data, mode, true); !err.ok()) return err;
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const Status err = PathStatus("rename", path, errno);
        ::unlink(tmp.c_str());
        return err;
    }
    const int dfd = ::open(DirName(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

std::vector<Status> WriteFilesAtomic(const std::string& folder, const std::vector<FileContent>& files, unsigned mode,
                                     const std::function<void(size_t)>& placed) {
    std::vector<Status> results(files.size());
    if (files.empty()) return results;
    // Opened before the first write: syncfs on it reports a write-back error
    // of the file system seen since then, so a lost temporary file is noticed.
    const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) {
        const Status err = PathStatus("open", folder, errno);
        for (Status& r : results) r = err;
        return results;
    }
    // The temporary file of each file written so far; "" once it failed.
    std::vector<std::string> temps(files.size());
    size_t written = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string tmp = tempPathFor(JoinPath(folder, files[i].name));
        results[i] = writeTempFile(tmp, files[i].data, mode, false);
        if (results[i].ok()) {
            temps[i] = tmp;
            ++written;
        }
    }
    // One flush for the batch: syncfs writes back and waits for every dirty
    // file of the folder's file system with one journal commit and one disk
    // cache flush, where an fsync per file pays both for every file.
    if (written > 0 && ::syncfs(dfd) != 0) {
        const Status err = PathStatus("sync", folder, errno);
        for (size_t i = 0; i < files.size(); ++i) {
            if (temps[i].empty()) continue;
            ::unlink(temps[i].c_str());
            temps[i].clear();
            results[i] = err;
        }
    }
    std::vector<size_t> inPlace;
    for (size_t i = 0; i < files.size(); ++i) {
        if (temps[i].empty()) continue;
        const std::string path = JoinPath(folder, files[i].name);
        if (::rename(temps[i].c_str(), path.c_str()) != 0) {
            results[i] = PathStatus("rename", path, errno);
            ::unlink(temps[i].c_str());
            continue;
        }
        inPlace.push_back(i);
        if (placed) placed(i);
    }
    if (!inPlace.empty() && ::fsync(dfd) != 0) {
        const Status err = PathStatus("sync", folder, errno);
        for (size_t i : inPlace) results[i] = err;
    }
    ::close(dfd);
    return results;
}

namespace {

// The writer's process id of a WriteFileAtomic temporary name, or 0 when
// `name` does not have that form: "." + target + "." + pid + "." + counter + ".tmp".
pid_t tempFileWriter(std::string_view name) {
    constexpr std::string_view suffix = ".tmp";
    if (name.size() < 1 + suffix.size() || name.front() != '.' || !name.ends_with(suffix)) return 0;
    name.remove_suffix(suffix.size());
    const auto digitsBefore = [](std::string_view s, size_t end) {
        size_t i = end;
        while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9') --i;
        return i;
    };
    const size_t counterStart = digitsBefore(name, name.size());
    if (counterStart == name.size() || counterStart < 2 || name[counterStart - 1] != '.') return 0;
    const size_t pidEnd = counterStart - 1;
    const size_t pidStart = digitsBefore(name, pidEnd);
    // At least one character of target name between the leading "." and the pid.
    if (pidStart == pidEnd || pidStart < 3 || name[pidStart - 1] != '.' || pidEnd - pidStart > 9) return 0;
    long pid = 0;
    for (size_t i = pidStart; i < pidEnd; ++i) pid = pid * 10 + (name[i] - '0');
    return pid > 0 ? static_cast<pid_t>(pid) : 0;
}

bool processRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

}  // namespace

size_t RemoveDeadWritersTempFiles(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return 0;
    size_t removed = 0;
    const uid_t me = ::getuid();
    while (const dirent* e = ::readdir(dir)) {
        const pid_t writer = tempFileWriter(e->d_name);
        if (writer == 0 || processRunning(writer)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != me) continue;
        if (::unlinkat(::dirfd(dir), e->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

Status MakeDirs(const std::string& path) {
    const std::string cleaned = CleanPath(path);
    struct stat st {};
    if (::stat(cleaned.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return {};
        return PathStatus("mkdir", cleaned, ENOTDIR);
    }
    const std::string parent = DirName(cleaned);
    if (parent != cleaned) {
        if (Status err = MakeDirs(parent); !err.ok()) return err;
    }
    if (::mkdir(cleaned.c_str(), 0755) != 0 && errno != EEXIST) return PathStatus("mkdir", cleaned, errno);
    if (::stat(cleaned.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return PathStatus("mkdir", cleaned, ENOTDIR);
    return {};
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsDir(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Status RemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return {};
    return PathStatus("remove", path, errno);
}

std::vector<std::string> SubfolderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        bool isDir = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN) {
            struct stat st {};
            isDir = ::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        if (isDir) names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

}  // namespace util
