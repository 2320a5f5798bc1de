#pragma once
// The test host: the window host's start-up without a window. It serves the
// embedded page with a start script whose functions call the bridge over
// HTTP (POST /__bridge/<name>, JSON array body, header X-Bridge-Token).
#include <functional>
#include <memory>
#include <string>

#include "bridge/bridge.h"
#include "meta/meta.h"
#include "util/result.h"

namespace devhost {

struct Host {
    std::string url;    // "http://127.0.0.1:PORT/"
    std::string token;  // required in X-Bridge-Token
    std::function<void()> stop;
};

// Prepares the data, builds the bridge and starts serving on 127.0.0.1
// (port 0: the system picks one). `meta` is handed to the bridge for the
// page's preferences.
util::Result<Host> StartHost(int port, const meta::Meta& meta);

// The script placed before the page's own scripts: window.<name> for each
// call, backed by fetch, followed by the usual start script.
std::string FetchBindingScript(const std::string& token);

}  // namespace devhost
