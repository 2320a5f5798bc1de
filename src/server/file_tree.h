#pragma once
// A read-only tree of files held in memory, looked up by slash-separated
// paths relative to its root ("app.js", "lib/ui/themes/themes.json").
// Folders exist implicitly: every proper prefix of a file path is a folder,
// and the root ("") is always one.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/embedded.h"
#include "util/result.h"

namespace server {

class FileTree {
public:
    FileTree() = default;

    // The files of `files` that lie under the folder `root`, re-rooted there
    // ("ui/app.js" under "ui" becomes "app.js"). The bytes are not copied:
    // they must outlive the tree (compiled-in data does). Fails with
    // "open <root>: file does not exist" when no file lies under root.
    static util::Result<FileTree> Open(std::span<const util::EmbeddedFile> files, std::string_view root);

    // Adds a file or replaces one; the tree keeps its own copy of the bytes,
    // shared between copies of the tree. Used to adapt a page, for example to
    // inject a script into index.html.
    void SetFile(std::string_view path, std::string content);

    // The bytes of the file at path; empty when no file has that path.
    std::optional<std::string_view> File(std::string_view path) const;
    bool IsDir(std::string_view path) const;
    size_t FileCount() const { return files_.size(); }

private:
    void add(std::string path, std::string_view data);

    std::map<std::string, std::string_view, std::less<>> files_;
    std::set<std::string, std::less<>> dirs_{""};
    std::vector<std::shared_ptr<const std::string>> owned_;
};

}  // namespace server
