#pragma once
// A loopback HTTP server for display tests: fixed pages and redirects by
// path, and a record of every path asked for.
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace testsupport {

class PageServer {
public:
    PageServer();  // listening on 127.0.0.1 at a port the system picks
    ~PageServer();
    PageServer(const PageServer&) = delete;
    PageServer& operator=(const PageServer&) = delete;

    void Page(const std::string& path, const std::string& html);
    void Redirect(const std::string& path, const std::string& location);

    // "http://127.0.0.1:<port>"
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> requests() const;
    // True once `path` has been asked for, false after `timeout`.
    bool WaitFor(const std::string& path, std::chrono::milliseconds timeout);

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mu_;
    std::condition_variable changed_;
    std::map<std::string, std::pair<int, std::string>> routes_;  // status, body or location
    std::vector<std::string> requests_;
};

}  // namespace testsupport
