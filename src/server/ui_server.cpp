#include "server/ui_server.h"

#include <span>
#include <utility>

#include "util/embedded.h"

// Defined by the embedded page data: every file of the page, named
// "ui/<path>".
std::span<const util::EmbeddedFile> VmpEmbeddedUIFiles();

namespace server {

util::Result<FileTree> OpenEmbeddedUITree() {
    auto tree = FileTree::Open(VmpEmbeddedUIFiles(), "ui");
    if (!tree.ok()) return util::Result<FileTree>::Fail("embed ui: " + tree.error());
    return tree;
}

util::Result<EmbeddedUIServer> StartEmbeddedUIServer(const std::function<void(FileTree&)>& prepare) {
    auto tree = OpenEmbeddedUITree();
    if (!tree.ok()) return util::Result<EmbeddedUIServer>::Fail(tree.error());
    if (prepare) prepare(*tree);
    auto running = StartTreeServer(std::move(*tree));
    if (!running.ok()) return util::Result<EmbeddedUIServer>::Fail(running.error());
    return EmbeddedUIServer{running->origin + "/index.html", std::move(running->stop)};
}

}  // namespace server
