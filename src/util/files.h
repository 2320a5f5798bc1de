#pragma once
// Whole-file reading and writing. Failures come back as a Status whose
// message reads "<op> <path>: <reason>" ("open x: No such file or
// directory"); a missing file or folder has the code NotFound.
#include <functional>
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

// One file of a batch write: its name inside the folder and its bytes.
struct FileContent {
    std::string name;
    std::string data;
};

// Writes many files into one folder with the guarantee WriteFileAtomic gives
// each (every name holds its old content or its new content, whole), at the
// cost of one flush for the batch instead of one per file: every file goes to
// its temporary file first (unsynced), one syncfs of the folder's file system
// makes them all durable, each is renamed over its name in order, and the
// folder is synced once. When the call returns, every file answered OK is in
// place and durable.
//
// The answer holds one status per file, in order. A file whose temporary file
// cannot be written fails alone (its temporary file removed); a failed flush
// fails every written file and places none; a failed rename fails its file
// alone; a failed folder sync fails every placed file, although they already
// carry their names. `placed(i)`, when given, runs right after file i took its
// name and before the next file is renamed, so a caller can drop what file i
// replaces in the same order a one-by-one save would. A later file of the
// same name wins. No temporary file is left behind except by a crash, and
// those carry the names RemoveDeadWritersTempFiles sweeps.
std::vector<Status> WriteFilesAtomic(const std::string& folder, const std::vector<FileContent>& files,
                                     unsigned mode = 0644, const std::function<void(size_t)>& placed = {});

// Removes the temporary files WriteFileAtomic or WriteFilesAtomic left in
// `folder` when its process died before the rename (".<name>.<pid>.<n>.tmp"):
// only regular files of that exact form, owned by this user, whose process is
// no longer running.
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
