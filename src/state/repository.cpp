#include "state/repository.h"

#include <sys/stat.h>
#include <time.h>

#include <cmath>
#include <mutex>
#include <optional>
#include <utility>

#include "util/files.h"
#include "util/numfmt.h"

namespace state {

namespace {

// One lock for every repository in the process: a process has one settings
// file, and updates are rare and small, so a single lock costs nothing and
// also covers two repository objects made for the same path.
std::mutex& updateMutex() {
    static std::mutex m;
    return m;
}

// What the disk holds at path, told apart finely enough that an update
// never destroys content it could not read.
struct Snapshot {
    util::Json content = util::Json::object();
    bool exists = false;
    bool damaged = false;  // present and read, but not a JSON object
    std::string raw;       // the bytes, kept when damaged
    util::Status readError;  // present but unreadable
};

Snapshot readSnapshot(const std::string& path) {
    Snapshot s;
    auto data = util::ReadFile(path);
    if (!data.ok()) {
        if (util::PathExists(path)) {
            s.exists = true;
            s.readError = data.status();
        }
        return s;
    }
    s.exists = true;
    auto parsed = util::ParseJSONFloats(*data);
    if (parsed.ok() && parsed->is_object()) {
        s.content = std::move(*parsed);
    } else {
        s.damaged = true;
        s.raw = std::move(*data);
    }
    return s;
}

// The first number that JSON cannot carry, as text; empty when none.
std::string firstUnsupported(const util::Json& v) {
    if (v.is_number_float()) {
        const double d = v.get<double>();
        return std::isfinite(d) ? std::string() : util::FormatFloat(d);
    }
    if (v.is_array() || v.is_object()) {
        for (const auto& item : v) {
            std::string bad = firstUnsupported(item);
            if (!bad.empty()) return bad;
        }
    }
    return {};
}

// What tells one state of a file from another without reading it.
struct Stamp {
    dev_t dev;
    ino_t ino;
    off_t size;
    timespec mtime;
    timespec ctime;
    bool operator==(const Stamp& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

// File times tick in steps of a few milliseconds, so two writes in quick
// succession can leave the same stamp. A stamp is trusted only once its
// times are this far in the past.
constexpr long kSettledSeconds = 1;

bool settled(const Stamp& s) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return s.mtime.tv_sec + kSettledSeconds < now.tv_sec && s.ctime.tv_sec + kSettledSeconds < now.tv_sec;
}

std::optional<Stamp> stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

}  // namespace

// The content of the last read and the file's stamp at that read.
struct Repository::Cache {
    std::mutex mu;
    std::optional<Stamp> stamp;
    util::Json content;
};

Repository::Repository(std::string path) : path_(std::move(path)), cache_(std::make_shared<Cache>()) {}

util::Json Repository::LoadState() const {
    const std::optional<Stamp> before = stampOf(path_);
    if (before) {
        std::lock_guard<std::mutex> lock(cache_->mu);
        if (cache_->stamp == before) return cache_->content;
    }
    util::Json content = readSnapshot(path_).content;
    // Kept only when the file did not change while it was read and its
    // stamp tells later changes apart.
    if (before && settled(*before) && stampOf(path_) == before) {
        std::lock_guard<std::mutex> lock(cache_->mu);
        cache_->stamp = before;
        cache_->content = content;
    }
    return content;
}

util::Status Repository::UpdateState(const util::Json& patch) const {
    if (!patch.is_null() && !patch.is_object()) return util::Status::InvalidArgument("settings patch is not an object");
    std::lock_guard<std::mutex> lock(updateMutex());

    Snapshot current = readSnapshot(path_);
    if (!current.readError.ok()) return current.readError;
    util::Json merged = std::move(current.content);
    if (patch.is_object()) {
        for (auto it = patch.begin(); it != patch.end(); ++it) merged[it.key()] = it.value();
    }

    if (util::Status err = util::MakeDirs(SettingsFolder(path_)); !err.ok()) return err;
    auto bytes = SerializeState(merged);
    if (!bytes.ok()) return bytes.status();
    if (current.damaged) {
        // The old content is about to be replaced; keep it for the user.
        if (util::Status err = util::WriteFileAtomic(path_ + kDamagedSuffix, current.raw, 0644); !err.ok()) return err;
    }
    return util::WriteFileAtomic(path_, *bytes, 0644);
}

util::Result<std::string> SerializeState(const util::Json& content) {
    const std::string bad = firstUnsupported(content);
    if (!bad.empty()) return util::Status::InvalidArgument("json: unsupported value: " + bad);
    std::string out = util::DumpJSONIndented(content);
    out += '\n';
    return out;
}

std::string SettingsFolder(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos) return ".";
    return path.substr(0, cut);
}

}  // namespace state
