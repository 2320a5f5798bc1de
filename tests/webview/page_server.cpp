#include "page_server.h"

#include <httplib.h>

#include <algorithm>

namespace testsupport {

PageServer::PageServer() : server_(std::make_unique<httplib::Server>()) {
    server_->set_keep_alive_timeout(1);
    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        std::pair<int, std::string> route{404, "not found"};
        {
            std::lock_guard<std::mutex> lock(mu_);
            requests_.push_back(req.path);
            if (auto it = routes_.find(req.path); it != routes_.end()) route = it->second;
        }
        changed_.notify_all();
        res.set_header("Cache-Control", "no-store");
        if (route.first == 302) {
            res.set_redirect(route.second);
        } else {
            res.status = route.first;
            res.set_content(route.second, "text/html; charset=utf-8");
        }
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

PageServer::~PageServer() {
    server_->stop();
    thread_.join();
}

void PageServer::Page(const std::string& path, const std::string& html) {
    std::lock_guard<std::mutex> lock(mu_);
    routes_[path] = {200, html};
}

void PageServer::Redirect(const std::string& path, const std::string& location) {
    std::lock_guard<std::mutex> lock(mu_);
    routes_[path] = {302, location};
}

std::vector<std::string> PageServer::requests() const {
    std::lock_guard<std::mutex> lock(mu_);
    return requests_;
}

bool PageServer::WaitFor(const std::string& path, std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mu_);
    return changed_.wait_for(lock, timeout, [&] {
        return std::find(requests_.begin(), requests_.end(), path) != requests_.end();
    });
}

}  // namespace testsupport
