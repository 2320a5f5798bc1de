#pragma once
// The page compiled into the executable, served on the loopback interface.
#include <functional>
#include <string>

#include "server/file_tree.h"
#include "server/http_server.h"
#include "util/result.h"

namespace server {

// The compiled-in page tree, rooted at its folder "ui" (so "app.js" is the
// file ui/app.js). Fails with "embed ui: " and the cause.
util::Result<FileTree> OpenEmbeddedUITree();

struct EmbeddedUIServer {
    std::string address;         // "http://127.0.0.1:PORT/index.html"
    std::function<void()> stop;  // see RunningServer::stop
};

// Serves the compiled-in page on "127.0.0.1:0" until stop is called. Fails
// with "embed ui: ..." when the tree cannot be opened, or with the socket
// error when the port cannot be bound.
// `prepare`, when given, runs over the tree once before it is served (the
// window host stamps index.html there, for instance).
util::Result<EmbeddedUIServer> StartEmbeddedUIServer(const std::function<void(FileTree&)>& prepare = nullptr);

}  // namespace server
