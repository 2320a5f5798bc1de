#pragma once
// Whole-file reading and writing. Failures come back as a Status whose
// message reads "<op> <path>: <reason>" ("open x: No such file or
// directory"); a missing file or folder has the code NotFound.
#include <string>
#include <string_view>
#include <vector>

#include "util/result.h"

namespace util {

// Reads a whole file.
Result<std::string> ReadFile(const std::string& path);

// Writes a whole file so that a crash or a full disk at any moment leaves
// either the old file or the new one intact: the bytes go to a temporary file
// in the same folder (its name never ends in ".xml"), are flushed to disk, and
// the temporary file is renamed over the target; then the folder is synced.
// The new file gets `mode` (subject to the umask).
Status WriteFileAtomic(const std::string& path, std::string_view data, unsigned mode = 0644);

// Removes the temporary files WriteFileAtomic left in `folder` when its
// process died before the rename (".<name>.<pid>.<n>.tmp"): only regular files
// of that exact form, owned by this user, whose process is no longer running.
// A live process's file, or anything else, is never touched. Best effort:
// answers how many files it removed.
size_t RemoveDeadWritersTempFiles(const std::string& folder);

// Creates a folder with all missing parents (mode 0755). An existing folder is
// success; an existing non-folder is an error.
Status MakeDirs(const std::string& path);

// Removes one directory entry (never a folder's content). An entry that is
// already gone is success; an entry still there afterwards (a folder, a
// refused removal) is the error "remove <path>: <reason>".
Status RemoveFile(const std::string& path);

// The names of the folders directly inside `folder` (links not followed),
// in directory order; none when it cannot be listed.
std::vector<std::string> SubfolderNames(const std::string& folder);

bool PathExists(const std::string& path);  // anything, links not followed
bool IsDir(const std::string& path);       // follows links
bool IsRegularFile(const std::string& path);

// "<op> <path>: <strerror(errnum)>", the form every file error takes.
std::string PathError(std::string_view op, const std::string& path, int errnum);
// The same text as a Status: NotFound for ENOENT, IOError otherwise.
Status PathStatus(std::string_view op, const std::string& path, int errnum);

}  // namespace util
