#include "server/http_server.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "server/static_files.h"
#include "server/tracked_server.h"

namespace server {

namespace {

constexpr const char* kHost = "127.0.0.1";

// Everything the serving thread and the stop function share. The serving
// thread holds its own reference, so the server outlives a stop that does
// not wait for it.
struct Shared {
    TrackedServer server;
    FileTree tree;
    std::atomic<bool> finished{false};
    std::once_flag stopOnce;
};

void answerException(const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    res.headers.erase("Cache-Control");
    res.status = 500;
    res.set_content("500 internal server error\n", "text/plain; charset=utf-8");
}

// Answers leave uncompressed. The system's HTTP library compresses text and
// JSON answers whenever the client accepts it, with Brotli at its slowest
// setting: a 4.5 MB food list then takes some fifteen seconds to leave, and
// the page's own files are compressed anew on every request. Compression buys
// nothing over loopback, so the client's offer is withdrawn before routing.
// The request is the library's own non-const object, handed to this hook as
// const only by the hook's signature.
httplib::Server::HandlerResponse withdrawCompressionOffer(const httplib::Request& req, httplib::Response&) {
    const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
    return httplib::Server::HandlerResponse::Unhandled;
}

}  // namespace

util::Result<RunningServer> StartTreeServer(FileTree tree, const RouteSetup& setup, const ServerLimits& limits) {
    auto shared = std::make_shared<Shared>();
    shared->tree = std::move(tree);
    TrackedServer& svr = shared->server;
    const size_t workers = limits.workerThreads;
    svr.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    svr.set_read_timeout(limits.readTimeoutSec, 0);
    svr.set_keep_alive_timeout(limits.keepAliveSec);
    svr.set_keep_alive_max_count(limits.keepAliveMax);
    svr.set_exception_handler(answerException);
    if (setup) setup(svr);
    svr.set_pre_routing_handler(withdrawCompressionOffer);
    // The tree is only read, so requests share it without a lock. A raw
    // pointer keeps Shared from owning itself through its own handler.
    const FileTree* files = &shared->tree;
    svr.Get(".*", [files](const httplib::Request& req, httplib::Response& res) { ServeFromTree(*files, req, res); });

    errno = 0;
    const int port = limits.port > 0 ? (svr.bind_to_port(kHost, limits.port) ? limits.port : -1)
                                     : svr.bind_to_any_port(kHost);
    if (port < 0) {
        const int err = errno;
        std::string msg = std::string("listen tcp ") + kHost + ":" + std::to_string(limits.port) + ": ";
        msg += err != 0 ? std::strerror(err) : "cannot bind";
        return util::Result<RunningServer>::Fail(msg);
    }

    std::thread([shared] {
        try {
            shared->server.listen_after_bind();
        } catch (...) {
            // Nothing is waiting for this thread; ending quietly is all it can do.
        }
        shared->finished = true;
    }).detach();

    // The library ignores a stop that comes before its accept loop is
    // running, so the stop function is handed out only once it is.
    while (!svr.is_running() && !shared->finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!svr.is_running()) return util::Result<RunningServer>::Fail(std::string("listen tcp ") + kHost + ": server ended at start");

    RunningServer running;
    running.port = port;
    running.origin = std::string("http://") + kHost + ":" + std::to_string(port);
    running.stop = [shared] { std::call_once(shared->stopOnce, [&] { shared->server.CloseNow(); }); };
    return running;
}

}  // namespace server
