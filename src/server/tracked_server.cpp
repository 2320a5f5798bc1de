/*
 * Runs each connection's requests in a way that lets another thread cut the connection off. A
 * worker registers its socket in open_, answers requests through one ConnectionStream, then
 * unregisters and closes the socket. CloseNow only shuts registered sockets down, which wakes
 * workers waiting on them; closing stays with the worker. mu_ guards open_ and closing_, which the
 * two sides share.
 */
#include "server/tracked_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace server {

namespace {

// Waits until sock has data (or end of stream); false on timeout or error.
bool waitReadable(socket_t sock, time_t sec, time_t usec) {
    pollfd p{sock, POLLIN, 0};
    // poll counts in milliseconds: 2 s and 500000 us give 2500, and a remainder under 1000 us is
    // dropped.
    const int ms = static_cast<int>(sec * 1000 + usec / 1000);
    for (;;) {
        const int n = ::poll(&p, 1, ms);
        if (n < 0 && errno == EINTR) continue;
        // A hang-up or socket error also counts as readable, so that the following recv reports
        // it.
        return n > 0;
    }
}

bool waitWritable(socket_t sock, time_t sec, time_t usec) {
    pollfd p{sock, POLLOUT, 0};
    const int ms = static_cast<int>(sec * 1000 + usec / 1000);
    for (;;) {
        const int n = ::poll(&p, 1, ms);
        if (n < 0 && errno == EINTR) continue;
        // Here an error or hang-up means no, unlike in waitReadable, since there is no point in
        // sending.
        return n > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
    }
}

// A family other than IPv4 or IPv6 leaves ip empty and port as it was.
void addressOf(const sockaddr_storage& addr, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(&addr);
        ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        port = ntohs(in->sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&addr);
        ::inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
        port = ntohs(in6->sin6_port);
    }
    ip = text;
}

// One connection's byte stream. It lives as long as the connection, so bytes
// read ahead for one request stay available to the next.
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(socket_t sock, time_t readSec, time_t readUsec, time_t writeSec, time_t writeUsec)
        : sock_(sock), readSec_(readSec), readUsec_(readUsec), writeSec_(writeSec), writeUsec_(writeUsec) {}

    // The keep-alive loop asks this before it polls, because poll cannot see bytes already taken
    // from the socket.
    bool hasBuffered() const { return off_ < len_; }

    bool is_readable() const override { return waitReadable(sock_, readSec_, readUsec_); }
    bool is_writable() const override { return waitWritable(sock_, writeSec_, writeUsec_); }

    // Refills buf_ only when it is used up, so many small reads cost one recv. It may return less
    // than asked: with 100 bytes left, a request for 4096 gets 100. 0 means end of stream, -1 a
    // timeout or error.
    ssize_t read(char* ptr, size_t size) override {
        if (!hasBuffered()) {
            if (!is_readable()) return -1;
            const ssize_t n = recvSome(buf_, sizeof buf_);
            if (n <= 0) return n;
            off_ = 0;
            len_ = static_cast<size_t>(n);
        }
        const size_t take = std::min(size, len_ - off_);
        std::memcpy(ptr, buf_ + off_, take);
        off_ += take;
        return static_cast<ssize_t>(take);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        for (;;) {
            // Without MSG_NOSIGNAL, sending to a connection the client has closed would raise
            // SIGPIPE, which ends the process by default. The count returned can be smaller than
            // size.
            const ssize_t n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            return n;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) addressOf(addr, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) addressOf(addr, ip, port);
    }
    socket_t socket() const override { return sock_; }

private:
    ssize_t recvSome(char* ptr, size_t size) {
        for (;;) {
            const ssize_t n = ::recv(sock_, ptr, size, 0);
            if (n < 0 && errno == EINTR) continue;
            return n;
        }
    }

    socket_t sock_;
    time_t readSec_, readUsec_, writeSec_, writeUsec_;
    char buf_[4096];
    size_t off_ = 0;
    size_t len_ = 0;
};

}  // namespace

void TrackedServer::CloseNow() {
    stop();
    std::lock_guard<std::mutex> lock(mu_);
    // Set under the lock that track takes, so a socket accepted during the stop is either in open_
    // and shut down below, or refused by track.
    closing_ = true;
    // The descriptors are not closed here: a worker may still be using one, and the system could
    // give its number to a new connection.
    for (socket_t sock : open_) ::shutdown(sock, SHUT_RDWR);
}

bool TrackedServer::track(socket_t sock) {
    std::lock_guard<std::mutex> lock(mu_);
    if (closing_) return false;
    open_.insert(sock);
    return true;
}

void TrackedServer::untrack(socket_t sock) {
    std::lock_guard<std::mutex> lock(mu_);
    open_.erase(sock);
}

bool TrackedServer::process_and_close_socket(socket_t sock) {
    bool ok = false;
    // Headers and body leave in separate writes; without this the second
    // write waits for the client's delayed acknowledgement (about 40 ms).
    const int on = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (track(sock)) {
        try {
            ConnectionStream stream(sock, read_timeout_sec_, read_timeout_usec_, write_timeout_sec_,
                                    write_timeout_usec_);
            // On the last permitted request left is 1, which tells process_request to end the
            // connection with that answer.
            for (size_t left = keep_alive_max_count_; left > 0; --left) {
                // A client may send its next request early, and its bytes then already sit in the
                // stream's buffer. Polling for them could wait out the whole timeout.
                if (!stream.hasBuffered() && !waitReadable(sock, keep_alive_timeout_sec_, 0)) break;
                bool closed = false;
                ok = process_request(stream, left == 1, closed, nullptr);
                if (!ok || closed) break;
            }
        } catch (...) {
            ok = false;  // a connection's failure never reaches the worker pool
        }
        // Must come before close. Once closed, the number can be reused, and a late erase would
        // drop the new connection's entry.
        untrack(sock);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

}  // namespace server
