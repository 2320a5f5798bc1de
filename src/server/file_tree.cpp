/*
 * Turns a flat list of files into lookups by path. Open and SetFile clean each path and pass it to
 * add, which fills files_ and dirs_ together so that the folders match the files.
 */
#include "server/file_tree.h"

#include <utility>

#include "util/paths.h"

namespace server {

util::Result<FileTree> FileTree::Open(std::span<const util::EmbeddedFile> files, std::string_view root) {
    const std::string cleanRoot = util::CleanPath(root);
    const std::string prefix = cleanRoot == "." ? std::string() : cleanRoot + "/";
    FileTree tree;
    for (const auto& f : files) {
        const std::string path = util::CleanPath(f.path);
        // For root "ui" the prefix is "ui/": "ui/app.js" passes, while "ui" itself and
        // "uix/app.js" do not.
        if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) continue;
        tree.add(path.substr(prefix.size()), f.data);
    }
    if (tree.files_.empty()) {
        return util::Result<FileTree>::Fail("open " + std::string(root) + ": file does not exist");
    }
    return tree;
}

void FileTree::SetFile(std::string_view path, std::string content) {
    auto owned = std::make_shared<const std::string>(std::move(content));
    // files_ holds only a view into this string, so its owner must stay here. Replaced content
    // stays too, which keeps views handed out earlier valid.
    owned_.push_back(owned);
    add(util::CleanPath(path), *owned);
}

void FileTree::add(std::string path, std::string_view data) {
    // "lib/ui/a.js" records "lib" and "lib/ui".
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        dirs_.insert(path.substr(0, slash));
    }
    files_.insert_or_assign(std::move(path), data);
}

std::optional<std::string_view> FileTree::File(std::string_view path) const {
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

bool FileTree::IsDir(std::string_view path) const { return dirs_.contains(path); }

}  // namespace server
