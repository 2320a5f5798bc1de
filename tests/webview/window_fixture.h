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

class WindowTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        home_ = new TempDir("vmp-webview-home");
        std::string error;
        xvfb_ = Xvfb::Start(error).release();
        if (xvfb_ == nullptr) {
            setupError_ = error;
            return;
        }
        UseIsolatedDesktop(xvfb_->display(), home_->path());
        auto api = webview::OpenLibrary({VMP_TEST_WEBVIEW_LIBRARY});
        if (!api.ok()) {
            setupError_ = api.error();
            return;
        }
        api_ = new webview::Api(*api);
    }
    static void TearDownTestSuite() {
        delete xvfb_;
        xvfb_ = nullptr;
        delete home_;
        home_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(setupError_.empty()) << setupError_;
        mainThread_ = std::this_thread::get_id();
        w_ = NewWindow();
        ASSERT_NE(w_, nullptr);
    }
    void TearDown() override {
        if (w_ != nullptr) api().destroy(w_);
    }

    static const webview::Api& api() { return *api_; }
    static const std::string& home() { return home_->path(); }
    static const std::string& display() { return xvfb_->display(); }

    webview_t NewWindow() {
        auto w = webview::CreateWindow(api_, true);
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

private:
    static inline TempDir* home_ = nullptr;
    static inline Xvfb* xvfb_ = nullptr;
    static inline webview::Api* api_ = nullptr;
    static inline std::string setupError_;
};

}  // namespace testsupport
