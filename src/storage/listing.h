#pragma once
// The XML file listing every loader and scanner works from.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "util/result.h"

namespace storage {

struct XMLListing {
    bool missing = false;            // the folder does not exist
    std::vector<std::string> names;  // ascending byte order
};

// The entries of a folder that are not folders and whose name ends in ".xml"
// in any letter case, in ascending byte order of name. A missing folder is
// no error (missing = true); any other failure is. When dirFd is given it
// receives an open descriptor of the folder (the caller closes it), or -1.
// `sorted` false leaves the names in directory order, for callers that order
// their results themselves.
util::Result<XMLListing> ListXMLFiles(const std::string& folder, int* dirFd = nullptr, bool sorted = true);

// What identifies one version of a file's content for reuse: a changed
// inode, size, modification or status-change time means new content.
struct FileKey {
    uint64_t dev = 0;
    uint64_t ino = 0;
    int64_t size = -1;
    int64_t mtimeNs = 0;
    int64_t ctimeNs = 0;
    bool operator==(const FileKey&) const = default;
};

// Stats `name` inside the open folder (following links). False when the
// entry cannot be stat'ed or is not a regular file.
bool StatRegularAt(int dirFd, const std::string& name, FileKey& key);

// Reads a whole file inside the open folder into `out` (replacing it).
util::Error ReadFileAt(int dirFd, const std::string& name, std::string& out, int64_t sizeHint);

}  // namespace storage
