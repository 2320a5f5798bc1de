#include "reports.h"

#include <httplib.h>

#include <algorithm>

namespace windowtest {

Reports::Reports() : server_(std::make_unique<httplib::Server>()) {
    server_->set_keep_alive_timeout(1);
    server_->Get("/report", [this](const httplib::Request& req, httplib::Response& res) {
        long n = 0;
        try {
            n = std::stol(req.get_param_value("n"));
        } catch (...) {
        }
        {
            std::lock_guard<std::mutex> lock(mu_);
            // Reports are sent one after another, but connections may hand
            // them over out of order: keep them sorted by the page's count.
            std::pair<long, Report> entry{n, {req.get_param_value("step"), req.get_param_value("text")}};
            auto at = std::upper_bound(reports_.begin(), reports_.end(), entry,
                                       [](const auto& a, const auto& b) { return a.first < b.first; });
            reports_.insert(at, std::move(entry));
        }
        changed_.notify_all();
        res.set_header("Cache-Control", "no-store");
        res.set_content("", "text/plain");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

Reports::~Reports() {
    server_->stop();
    thread_.join();
}

std::vector<Report> Reports::all() const {
    std::lock_guard<std::mutex> lock(mu_);
    std::vector<Report> out;
    for (const auto& [n, r] : reports_) out.push_back(r);
    return out;
}

std::optional<Report> Reports::WaitFor(const std::vector<std::string>& steps, std::chrono::milliseconds timeout,
                                       const std::function<bool()>& stillWaiting) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
        for (const auto& [n, r] : reports_) {
            if (std::find(steps.begin(), steps.end(), r.step) != steps.end()) return r;
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        lock.unlock();
        const bool waiting = stillWaiting();
        lock.lock();
        if (!waiting) return std::nullopt;
        changed_.wait_for(lock, std::chrono::milliseconds(250));
    }
}

std::string TextOf(const std::vector<Report>& reports, const std::string& step) {
    for (const Report& r : reports) {
        if (r.step == step) return r.text;
    }
    return "";
}

}  // namespace windowtest
