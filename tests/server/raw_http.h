#pragma once
// A bare HTTP/1.1 client over one TCP connection, for tests that must see
// what happens to the connection itself (keep-alive, timeouts, closing).
#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace testhttp {

struct Reply {
    int status = 0;
    std::map<std::string, std::string> headers;  // names lower-cased
    std::string body;
};

class Connection {
public:
    // Connects to 127.0.0.1:port; ok() tells whether it worked and error()
    // holds errno of the failure (ECONNREFUSED for a closed port).
    explicit Connection(int port);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool ok() const { return fd_ >= 0; }
    int error() const { return error_; }

    bool Send(const std::string& bytes);
    // Sends "GET path" with Host, keep-alive and any extra header lines
    // ("Name: value\r\n" each) and reads one reply (Content-Length framed);
    // empty when the connection broke.
    std::optional<Reply> Get(const std::string& path, const std::string& extraHeaders = "");
    // Waits up to timeout for the server to close the connection; any bytes
    // it sends first are read and dropped.
    bool ClosedWithin(std::chrono::milliseconds timeout);

private:
    std::optional<Reply> readReply();

    int fd_ = -1;
    int error_ = 0;
    std::string pending_;
};

}  // namespace testhttp
