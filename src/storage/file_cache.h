#pragma once
// Reuse of parsed files between loads. Every operation reloads the whole
// folder, so a reload lists the folder, stats each XML file and parses only
// the files whose identity (device, inode, size, mtime, ctime) changed since
// the previous load. A file modified less than two seconds ago is always
// read again: within the file system's timestamp granularity an edit of the
// same size could otherwise keep the same key. Results are exactly those of
// reading every file afresh.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "storage/listing.h"
#include "storage/parallel.h"
#include "util/paths.h"
#include "util/result.h"

namespace storage {

template <typename T>
class FolderCache {
public:
    // The folder's XML files in directory order (callers order their results
    // themselves) with what the parser made of each.
    struct Snapshot {
        bool missing = false;
        std::shared_ptr<const std::vector<std::string>> names;
        // Parallel to *names; shared with the cache and later snapshots for
        // as long as nothing changes.
        std::shared_ptr<const std::vector<std::shared_ptr<const T>>> values;
        size_t parsed = 0;                             // files read and parsed by this load
        // Equal for two snapshots exactly when they hold the same names and
        // values in the same order, so callers can keep results derived from
        // a snapshot (a sort order, say) for as long as the version holds.
        uint64_t version = 0;
    };
    // Parses one file. `content` is nullptr when the file could not be read
    // (readError says why).
    using ParseFn = std::shared_ptr<const T> (*)(std::string_view name, const std::string_view* content,
                                                 const util::Error& readError);

    util::Result<Snapshot> Load(const std::string& folder, ParseFn parse) {
        std::shared_ptr<Folder> state = folderState(util::CleanPath(folder));
        std::lock_guard<std::mutex> lock(state->mu);
        int dirFd = -1;
        auto listing = ListXMLFiles(folder, &dirFd, /*sorted=*/false, state->orderNames.get());
        if (!listing.ok()) return util::Result<Snapshot>::Fail(listing.error());
        const FdCloser closer{dirFd};
        Snapshot snap;
        snap.missing = listing->missing;
        // Names unchanged since the last load: the same files at the same
        // positions, so last time's slots apply as they are.
        const bool sameNames = listing->unchanged;
        std::shared_ptr<const std::vector<std::string>> names =
            sameNames ? state->orderNames : std::make_shared<const std::vector<std::string>>(std::move(listing->names));
        const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
        const uint64_t generation = ++state->generation;
        std::vector<Slot*> order;
        if (!sameNames) order.reserve(names->size());
        std::vector<Job> jobs;
        for (size_t i = 0; i < names->size(); ++i) {
            const std::string& name = (*names)[i];
            Slot* slot = nullptr;
            if (sameNames) {
                slot = state->order[i];
            } else {
                // A folder that changed a little still lists most names
                // where they were, so the previous position is tried before
                // the hash lookup.
                if (i < state->order.size() && (*state->orderNames)[i] == name) {
                    slot = state->order[i];
                } else {
                    slot = &state->slots[name];  // a new slot never matches a stat'ed key
                }
                slot->generation = generation;
                order.push_back(slot);
            }
            if (slot->key.size < 0 && listing->regular[i]) {
                // Nothing to reuse, and the folder says it is a file: it is
                // stat'ed once open, saving a path lookup.
                jobs.push_back({slot, &name, FileKey{}, Job::kStatOnceOpen, nullptr});
            } else {
                FileKey key;
                const bool regular = StatRegularAt(dirFd, name, key);
                if (!(regular && slot->key == key && now - key.mtimeNs >= kSettleNs)) {
                    // An entry that could not be stat'ed is never reused.
                    jobs.push_back({slot, &name, regular ? key : FileKey{},
                                    regular ? Job::kStated : Job::kNotRegular, nullptr});
                }
            }
        }
        RunJobs(jobs.size(), kParallelFrom, state->buffer, [&](size_t j, std::string& buffer) {
            Job& job = jobs[j];
            util::Error err;
            size_t length = 0;
            switch (job.state) {
                case Job::kStatOnceOpen: err = ReadRegularFileAt(dirFd, *job.name, buffer, length, job.key); break;
                case Job::kStated: err = ReadFileAt(dirFd, *job.name, buffer, length, job.key.size); break;
                case Job::kNotRegular: err = "not a regular file: " + *job.name; break;
            }
            const std::string_view content(buffer.data(), length);
            job.value = parse(*job.name, err.empty() ? &content : nullptr, err);
        });
        for (Job& job : jobs) {
            job.slot->value = std::move(job.value);
            job.slot->key = job.key;
        }
        snap.parsed = jobs.size();
        if (!sameNames) {
            // Forget files that are gone.
            if (state->slots.size() != names->size()) {
                for (auto it = state->slots.begin(); it != state->slots.end();) {
                    it = it->second.generation == generation ? std::next(it) : state->slots.erase(it);
                }
            }
            state->order = std::move(order);
            state->orderNames = names;
        }
        if (!sameNames || !jobs.empty() || !state->values) {
            auto values = std::make_shared<std::vector<std::shared_ptr<const T>>>();
            values->reserve(state->order.size());
            for (const Slot* slot : state->order) values->push_back(slot->value);
            state->values = std::move(values);
            state->version = nextVersion();
        }
        snap.values = state->values;
        snap.version = state->version;
        snap.names = std::move(names);
        return snap;
    }

    // Forgets every parsed file (the next load reads everything).
    void Clear() {
        std::lock_guard<std::mutex> lock(mu_);
        folders_.clear();
    }

private:
    static constexpr int64_t kSettleNs = 2'000'000'000;
    // Fewer files than this are read on the calling thread alone.
    static constexpr size_t kParallelFrom = 64;

    struct FdCloser {
        int fd;
        ~FdCloser() {
            if (fd >= 0) ::close(fd);
        }
    };
    struct Slot {
        FileKey key;  // size -1: never matches a stat'ed file
        std::shared_ptr<const T> value;
        uint64_t generation = 0;  // the last load that listed the file
    };
    // A file to read and parse.
    struct Job {
        enum State { kStatOnceOpen, kStated, kNotRegular };
        Slot* slot;
        const std::string* name;
        FileKey key;  // kStated: from the stat; kStatOnceOpen: filled by the read
        State state;
        std::shared_ptr<const T> value;
    };
    struct Folder {
        std::mutex mu;  // held for a whole load of this folder
        // Slots are nodes of the map, so pointers to them stay valid until
        // they are erased.
        std::unordered_map<std::string, Slot> slots;
        std::shared_ptr<const std::vector<std::string>> orderNames = std::make_shared<std::vector<std::string>>();
        std::vector<Slot*> order;  // the slots of orderNames, position by position
        // The values of `order` as last handed out, under `version`.
        std::shared_ptr<const std::vector<std::shared_ptr<const T>>> values;
        uint64_t generation = 0;
        uint64_t version = 0;
        std::string buffer;  // file content, reused across reads
    };

    // Versions are unique across folders and clears.
    static uint64_t nextVersion() {
        static std::atomic<uint64_t> counter{0};
        return ++counter;
    }

    std::shared_ptr<Folder> folderState(const std::string& folder) {
        std::lock_guard<std::mutex> lock(mu_);
        auto& slot = folders_[folder];
        if (!slot) slot = std::make_shared<Folder>();
        return slot;
    }

    std::mutex mu_;  // guards folders_
    std::unordered_map<std::string, std::shared_ptr<Folder>> folders_;
};

}  // namespace storage
