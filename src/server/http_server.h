#pragma once
// A loopback HTTP server over a FileTree, the building block of the page
// server and of any host that serves the same page with extra routes.
#include <httplib.h>

#include <ctime>
#include <functional>
#include <string>

#include "server/file_tree.h"
#include "util/result.h"

namespace server {

struct ServerLimits {
    time_t readTimeoutSec = 2;      // each read of a request
    time_t keepAliveSec = 30;       // an idle connection is closed after this
    size_t keepAliveMax = 1000000;  // requests per connection; web views keep few
    size_t workerThreads = 16;      // connections served at the same time
    int port = 0;                   // 0: the system picks a free port
};

// Adds routes before the tree's catch-all GET route is registered, so they
// take precedence (for example a POST route for native calls). The server
// keeps the pre-routing hook for itself (it turns answer compression off).
using RouteSetup = std::function<void(httplib::Server&)>;

struct RunningServer {
    std::string origin;  // "http://127.0.0.1:PORT"
    int port = 0;
    // Closes the listener and every open connection at once and returns
    // without waiting for requests in progress or for the serving thread;
    // a new connection to the port is refused afterwards. Calling it again
    // does nothing.
    std::function<void()> stop;
};

// Binds 127.0.0.1 on a port the system picks and serves tree on a thread of
// its own until stop is called: routes from setup first, then every GET and HEAD path through
// ServeFromTree. An exception escaping a route answers 500. Fails with the
// socket error when the port cannot be bound.
util::Result<RunningServer> StartTreeServer(FileTree tree, const RouteSetup& setup = {},
                                            const ServerLimits& limits = {});

}  // namespace server
