#pragma once
// A fixture that runs real windows of the built libwebview.so on a private
// Xvfb display. Each test process starts its own server.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "display_support.h"
#include "webview/loader.h"

namespace testsupport {

// One display per test process: the toolkit connects to a display once and
// cannot move to another, so the server lives until the process ends.
struct DisplaySession {
    TempDir home{"vmp-webview-home"};
    std::unique_ptr<Xvfb> xvfb;
    std::unique_ptr<webview::Api> api;
    std::string error;

    DisplaySession() {
        xvfb = Xvfb::Start(error);
        if (!xvfb) return;
        UseIsolatedDesktop(xvfb->display(), home.path());
        auto loaded = webview::OpenLibrary({VMP_TEST_WEBVIEW_LIBRARY});
        if (!loaded.ok()) {
            error = loaded.error();
            return;
        }
        api = std::make_unique<webview::Api>(*loaded);
    }
};

inline DisplaySession& Session() {
    static DisplaySession session;
    return session;
}

class WindowTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(Session().error.empty()) << Session().error;
        mainThread_ = std::this_thread::get_id();
        w_ = NewWindow();
        ASSERT_NE(w_, nullptr);
    }
    void TearDown() override {
        if (w_ != nullptr) api().destroy(w_);
    }

    static const webview::Api& api() { return *Session().api; }
    static const std::string& home() { return Session().home.path(); }

    webview_t NewWindow() {
        auto w = webview::CreateWindow(Session().api.get(), true);
        return w.ok() ? *w : nullptr;
    }

    // Runs the window's loop; a watchdog ends it after `limit`. True when the
    // loop ended by itself (the test terminated it), false on the watchdog.
    bool RunWithin(std::chrono::seconds limit) { return RunWithin(w_, limit); }
    bool RunWithin(webview_t w, std::chrono::seconds limit) {
        std::mutex mu;
        std::condition_variable cv;
        bool done = false;
        std::atomic<bool> fired{false};
        std::thread watchdog([&] {
            std::unique_lock<std::mutex> lock(mu);
            if (!cv.wait_for(lock, limit, [&] { return done; })) {
                fired = true;
                api().terminate(w);
            }
        });
        api().run(w);
        {
            std::lock_guard<std::mutex> lock(mu);
            done = true;
        }
        cv.notify_all();
        watchdog.join();
        return !fired;
    }

    // Public so that bound callbacks, which get the fixture as a plain
    // pointer, can answer through it.
    webview_t w_ = nullptr;
    std::thread::id mainThread_;

};

}  // namespace testsupport
