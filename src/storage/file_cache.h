#pragma once
// Reuse of parsed files between loads. Every operation reloads the whole
// folder, so a reload lists the folder, stats each XML file and parses only
// the files whose identity (device, inode, size, mtime, ctime) changed since
// the previous load. A file modified less than two seconds ago is always
// read again: within the file system's timestamp granularity an edit of the
// same size could otherwise keep the same key. Results are exactly those of
// reading every file afresh.
#include <unistd.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "storage/listing.h"
#include "util/paths.h"
#include "util/result.h"

namespace storage {

template <typename T>
class FolderCache {
public:
    // One listed file and what its parser made of it.
    struct Entry {
        std::string name;
        std::shared_ptr<const T> value;
    };
    struct Snapshot {
        bool missing = false;
        std::vector<Entry> files;  // listing order
    };
    // Parses one file. `content` is nullptr when the file could not be read
    // (readError says why).
    using ParseFn = std::shared_ptr<const T> (*)(std::string_view name, const std::string* content,
                                                 const util::Error& readError);

    // Lists `folder` and returns every XML file with its parsed value.
    util::Result<Snapshot> Load(const std::string& folder, ParseFn parse) {
        std::shared_ptr<Folder> state = folderState(util::CleanPath(folder));
        std::lock_guard<std::mutex> lock(state->mu);
        int dirFd = -1;
        auto listing = ListXMLFiles(folder, &dirFd);
        if (!listing.ok()) return util::Result<Snapshot>::Fail(listing.error());
        Snapshot snap;
        snap.missing = listing->missing;
        if (snap.missing) {
            state->slots.clear();
            return snap;
        }
        const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
        std::unordered_map<std::string, Slot> next;
        next.reserve(listing->names.size());
        std::string buffer;
        snap.files.reserve(listing->names.size());
        for (std::string& name : listing->names) {
            Slot slot;
            const bool regular = StatRegularAt(dirFd, name, slot.key);
            auto old = state->slots.find(name);
            if (regular && old != state->slots.end() && old->second.key == slot.key &&
                now - slot.key.mtimeNs >= kSettleNs) {
                slot.value = std::move(old->second.value);
            } else {
                const util::Error err = regular ? ReadFileAt(dirFd, name, buffer, slot.key.size)
                                                : util::Error("not a regular file: " + name);
                slot.value = parse(name, err.empty() ? &buffer : nullptr, err);
            }
            snap.files.push_back({name, slot.value});
            // Entries that could not be stat'ed are never reused.
            if (regular) next.emplace(std::move(name), std::move(slot));
        }
        if (dirFd >= 0) ::close(dirFd);
        state->slots = std::move(next);
        return snap;
    }

    // Forgets every parsed file (the next load reads everything).
    void Clear() {
        std::lock_guard<std::mutex> lock(mu_);
        folders_.clear();
    }

private:
    static constexpr int64_t kSettleNs = 2'000'000'000;
    struct Slot {
        FileKey key;
        std::shared_ptr<const T> value;
    };
    struct Folder {
        std::mutex mu;  // held for a whole load of this folder
        std::unordered_map<std::string, Slot> slots;
    };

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
