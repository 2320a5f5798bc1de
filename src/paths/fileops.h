#pragma once
// File primitives of data preparation, also used by the settings carry-over.
#include <string>

#include "util/result.h"

namespace paths {

// Copies src to dst: creates dst's parent folder, creates or truncates dst
// (mode 0666 before the umask) and copies every byte.
util::Status CopyFile(const std::string& src, const std::string& dst);

// Copies the tree src into dst without ever replacing a file that already
// exists in dst. A missing src is success.
util::Status CopyTreeIfMissing(const std::string& src, const std::string& dst);

// True when the folder directly holds a non-folder entry whose name ends in
// ".xml" (any letter case). A folder that cannot be listed gives false.
bool DirHasXMLFiles(const std::string& dir);

}  // namespace paths
