#include "devhost/host.h"

#include <fcntl.h>
#include <unistd.h>

#include <httplib.h>

#include <string>
#include <string_view>

#include "bridge/calltable.h"
#include "bridge/start_script.h"
#include "devhost/dispatcher.h"
#include "paths/apppaths.h"
#include "server/http_server.h"
#include "server/ui_server.h"
#include "themes/first_paint.h"
#include "util/json.h"

namespace devhost {

namespace {

std::string randomToken() {
    unsigned char bytes[16] = {};
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        [[maybe_unused]] ssize_t n = ::read(fd, bytes, sizeof bytes);
        ::close(fd);
    }
    static const char* hex = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        token += hex[b >> 4];
        token += hex[b & 15];
    }
    return token;
}

// Puts the binding script at the very start of <head>, so it runs before
// every page script, as an injected start script does in the window.
std::string injectScript(std::string html, const std::string& script) {
    const std::string tag = "<script>\n" + script + "</script>\n";
    size_t at = html.find("<head>");
    if (at != std::string::npos) {
        html.insert(at + 6, "\n" + tag);
    } else {
        html.insert(0, tag);
    }
    return html;
}

}  // namespace

std::string FetchBindingScript(const std::string& token) {
    util::Json names = util::Json::array();
    for (const std::string& name : bridge::CallNames()) names.push_back(name);
    return "(function () {\n"
           "  var token = " + util::QuoteJSON(token) + ";\n"
           "  " + util::DumpJSON(names) + ".forEach(function (name) {\n"
           "    window[name] = function () {\n"
           "      var args = Array.prototype.slice.call(arguments);\n"
           "      return fetch('/__bridge/' + name, {method: 'POST', headers: {'Content-Type': 'application/json',\n"
           "          'X-Bridge-Token': token}, body: JSON.stringify(args)})\n"
           "        .then(function (r) { return r.json(); })\n"
           "        .then(function (a) { if (a.status === 0) return a.result; throw a.error; });\n"
           "    };\n"
           "  });\n"
           "})();\n" +
           bridge::StartScript();
}

util::Result<Host> StartHost(int port, const meta::Meta& meta) {
    using R = util::Result<Host>;
    auto bridgeResult = bridge::Bridge::newBridge(meta, false, nullptr);
    if (!bridgeResult.ok()) return R::Fail(bridgeResult.error());
    std::shared_ptr<bridge::Bridge> b(std::move(*bridgeResult));
    auto tree = server::OpenEmbeddedUITree();
    if (!tree.ok()) return R::Fail(tree.error());
    if (auto prepared = paths::PrepareDataDirectories(); !prepared.ok()) return R::Fail(prepared.error());

    auto window = std::make_shared<ThreadDispatcher>();
    b->SetWindow(window);
    const std::string token = randomToken();
    const auto index = tree->File("index.html");
    if (!index) return R::Fail("embed ui: index.html missing");
    // The start page paints the look in force before any style sheet or
    // script has loaded, as in the window.
    tree->SetFile("index.html", injectScript(themes::StampFirstPaint(std::string(*index), b->LookInForce()),
                                             FetchBindingScript(token)));

    const std::vector<std::string> names = bridge::CallNames();
    auto routes = [b, token, names](httplib::Server& server) {
        server.Post(R"(/__bridge/([A-Za-z_]+))", [b, token, names](const httplib::Request& req, httplib::Response& res) {
            if (req.get_header_value("X-Bridge-Token") != token) {
                res.status = 403;
                res.set_content("forbidden\n", "text/plain; charset=utf-8");
                return;
            }
            const std::string name = req.matches[1];
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                res.status = 404;
                res.set_content("unknown function\n", "text/plain; charset=utf-8");
                return;
            }
            b->CallStarted();
            const bridge::SharedAnswer answer = bridge::InvokeShared(*b, name, req.body);
            b->CallFinished();
            const std::string_view head =
                answer.status == 0 ? "{\"status\":0,\"result\":" : "{\"status\":-1,\"error\":";
            std::string body;
            body.reserve(head.size() + answer.json->size() + 1);
            body.append(head).append(*answer.json).append("}");
            res.set_header("Cache-Control", "no-store");
            res.set_content(body, "application/json");
        });
    };
    server::ServerLimits limits;
    limits.port = port;
    auto server = server::StartTreeServer(std::move(*tree), routes, limits);
    if (!server.ok()) return R::Fail(server.error());
    Host host;
    host.url = server->origin + "/";
    host.token = token;
    auto stopServer = server->stop;
    host.stop = [stopServer, b, window]() mutable {
        stopServer();
        b->WaitForCalls(std::chrono::seconds(5));
        b->SetWindow(nullptr);
        window.reset();
    };
    return host;
}

}  // namespace devhost
