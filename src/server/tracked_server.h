#pragma once
// An httplib::Server that knows its open connections, so that closing it
// also closes every connection at once. The library on its own lets an idle
// keep-alive connection hold its worker until the keep-alive timeout, which
// would keep a stopped server reachable for that long.
#include <httplib.h>

#include <mutex>
#include <set>

namespace server {

class TrackedServer : public httplib::Server {
public:
    // Closes the listener and shuts down every open connection without
    // waiting for requests in progress; connections accepted afterwards are
    // closed unanswered. Safe to call more than once and from any thread.
    void CloseNow();

private:
    // Runs the keep-alive loop of one connection: waits up to the keep-alive
    // timeout for each request, answers at most the keep-alive count, reads
    // with the read timeout, and ends at once when CloseNow shuts it down.
    bool process_and_close_socket(socket_t sock) override;

    bool track(socket_t sock);
    void untrack(socket_t sock);

    std::mutex mu_;
    std::set<socket_t> open_;
    bool closing_ = false;
};

}  // namespace server
