#pragma once
// What a script running inside the program's page tells the test: a
// loopback HTTP server that records every GET of
// /report?n=<sequence>&step=<name>&text=<text>, in arrival order.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace windowtest {

struct Report {
    std::string step;
    std::string text;
};

class Reports {
public:
    Reports();  // listening on 127.0.0.1 at a port the system picks
    ~Reports();
    Reports(const Reports&) = delete;
    Reports& operator=(const Reports&) = delete;

    // "http://127.0.0.1:<port>"
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Every report so far, in the order the page sent them.
    std::vector<Report> all() const;

    // The first report whose step is one of `steps`; nothing after
    // `timeout`, or as soon as `stillWaiting` answers false.
    std::optional<Report> WaitFor(const std::vector<std::string>& steps, std::chrono::milliseconds timeout,
                                  const std::function<bool()>& stillWaiting);

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mu_;
    std::condition_variable changed_;
    std::vector<std::pair<long, Report>> reports_;  // by the page's sequence number
};

// The text of the first report of `step`, or "" when there is none.
std::string TextOf(const std::vector<Report>& reports, const std::string& step);

}  // namespace windowtest
