// What a real window lets a page do: stay on the served origin, hand new
// windows to the desktop's browser, get answers only when trusted; and the
// title and size the host sets.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "page_server.h"
#include "util/json.h"
#include "window_fixture.h"

namespace {

using namespace std::chrono_literals;
using testsupport::WindowTest;

class Policy : public WindowTest {
public:
    std::string report_;
    std::atomic<int> pings_{0};
    std::atomic<bool> ready_{false};

    void bindReport() {
        ASSERT_EQ(api().bind(w_, "report", [](const char* id, const char* req, void* arg) {
            auto* p = static_cast<Policy*>(arg);
            p->report_ = req;
            p->api().ret(p->w_, id, 0, "null");
            p->api().terminate(p->w_);
        }, this), WEBVIEW_ERROR_OK);
    }
};

TEST_F(Policy, NavigationAwayFromTheServedOriginIsRefused) {
    testsupport::PageServer served, other;
    other.Page("/direct", "<p>other origin</p>");
    other.Page("/redirected", "<p>other origin</p>");
    served.Redirect("/bounce", other.origin() + "/redirected");
    served.Page("/start.html", "<!doctype html><script>\n"
                               "setTimeout(() => { location.href = '" + other.origin() + "/direct'; }, 0);\n"
                               "setTimeout(() => { location.href = '/bounce'; }, 700);\n"
                               "setTimeout(() => { window.report({ href: location.href }); }, 2000);\n"
                               "</script>");
    bindReport();
    api().navigate(w_, (served.origin() + "/start.html").c_str());
    ASSERT_TRUE(RunWithin(30s)) << "the page never reported";

    EXPECT_TRUE(other.requests().empty()) << "the other origin was contacted";
    const auto asked = served.requests();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "/bounce"), asked.end()) << "the redirect was never tried";
    auto report = util::ParseJSON(report_);
    ASSERT_TRUE(report.ok()) << report_;
    EXPECT_EQ((*report)[0]["href"], served.origin() + "/start.html");
}

// A document the host did not navigate to on the served origin (here, markup
// set directly) sees the bound functions but gets no answers.
TEST_F(Policy, AnUntrustedPageIsNotAnswered) {
    testsupport::PageServer served;
    ASSERT_EQ(api().bind(w_, "ping", [](const char*, const char*, void* arg) { ++static_cast<Policy*>(arg)->pings_; },
                         this), WEBVIEW_ERROR_OK);
    api().set_html(w_, ("<!doctype html><script>\n"
                        "try { window.ping(); } catch (e) {}\n"
                        "fetch('" + served.origin() + "/ran-' + typeof window.ping, { mode: 'no-cors' });\n"
                        "</script>").c_str());
    std::thread watcher([&] {
        served.WaitFor("/ran-function", 20s);
        std::this_thread::sleep_for(800ms);  // room for a wrongly delivered call
        api().terminate(w_);
    });
    RunWithin(30s);
    watcher.join();
    ASSERT_TRUE(served.WaitFor("/ran-function", 0ms)) << "the page did not run or had no bound function";
    EXPECT_EQ(pings_, 0);
}

// Clicks that ask for a new browsing context reach the desktop's browser (a
// stand-in registered as the http and https handler), never a new window;
// addresses that are not web addresses go nowhere.
TEST_F(Policy, NewWindowsGoToTheDesktopBrowser) {
    const std::string log = home() + "/browser.log";
    const std::string stub = home() + "/stub-browser";
    testsupport::WriteAll(stub, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log + "'\n", 0755);
    std::filesystem::create_directories(home() + "/.local/share/applications");
    testsupport::WriteAll(home() + "/.local/share/applications/vmp-test-browser.desktop",
                          "[Desktop Entry]\nType=Application\nName=Test Browser\nExec=" + stub +
                              " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\nNoDisplay=true\n");
    testsupport::WriteAll(home() + "/.config/mimeapps.list",
                          "[Default Applications]\nx-scheme-handler/http=vmp-test-browser.desktop\n"
                          "x-scheme-handler/https=vmp-test-browser.desktop\n");

    testsupport::PageServer served;
    served.Page("/links.html", R"HTML(<!doctype html><style>
body { margin: 0 } div, a { display: block; height: 180px; border-bottom: 20px solid #ccc }
</style>
<div id="open">open</div>
<a href="http://example.invalid/blank?x=1" target="_blank">blank</a>
<a href="file:///etc/hostname" target="_blank">file</a>
<script>
document.getElementById('open').addEventListener('click', () => {
  window.opened(window.open('https://example.invalid/popup?a=1&b=2', '_blank') === null);
});
window.addEventListener('load', () => window.ready());
</script>)HTML");

    std::atomic<int> openedNull{-1};
    struct Ctx {
        Policy* p;
        std::atomic<int>* openedNull;
    } ctx{this, &openedNull};
    ASSERT_EQ(api().bind(w_, "ready", [](const char* id, const char*, void* arg) {
        auto* c = static_cast<Ctx*>(arg);
        c->p->ready_ = true;
        c->p->api().ret(c->p->w_, id, 0, "");
    }, &ctx), WEBVIEW_ERROR_OK);
    ASSERT_EQ(api().bind(w_, "opened", [](const char* id, const char* req, void* arg) {
        auto* c = static_cast<Ctx*>(arg);
        *c->openedNull = std::string(req) == "[true]" ? 1 : 0;
        c->p->api().ret(c->p->w_, id, 0, "");
    }, &ctx), WEBVIEW_ERROR_OK);
    api().navigate(w_, (served.origin() + "/links.html").c_str());

    std::thread clicker([&] {
        for (int i = 0; i < 200 && !ready_; ++i) std::this_thread::sleep_for(50ms);
        std::this_thread::sleep_for(300ms);
        for (const char* y : {"90", "290", "490"}) {
            testsupport::RunProgram({"xdotool", "mousemove", "100", y, "click", "1"});
            std::this_thread::sleep_for(500ms);
        }
        for (int i = 0; i < 100 && testsupport::ReadAll(log).find("blank") == std::string::npos; ++i) {
            std::this_thread::sleep_for(100ms);
        }
        std::this_thread::sleep_for(1s);  // room for a wrongly opened file address
        api().terminate(w_);
    });
    RunWithin(40s);
    clicker.join();
    ASSERT_TRUE(ready_) << "the page never loaded";
    EXPECT_EQ(openedNull, 1) << "window.open must not give the page a window";
    EXPECT_EQ(testsupport::ReadAll(log), "https://example.invalid/popup?a=1&b=2\nhttp://example.invalid/blank?x=1\n");
}

TEST_F(Policy, TitleAndSizeReachTheWindow) {
    const std::string title = "vmp webview size " + std::to_string(::getpid());
    api().set_title(w_, title.c_str());
    api().set_size(w_, 1248, 752, WEBVIEW_HINT_NONE);
    std::string geometry;
    std::thread probe([&] {
        for (int i = 0; i < 100; ++i) {
            std::string ids;
            if (testsupport::RunProgram({"xdotool", "search", "--name", "^" + title + "$"}, &ids) == 0 && !ids.empty()) {
                testsupport::RunProgram({"xdotool", "getwindowgeometry", "--shell", ids.substr(0, ids.find('\n'))},
                                        &geometry);
                if (geometry.find("WIDTH=1248\nHEIGHT=752") != std::string::npos) break;
            }
            std::this_thread::sleep_for(100ms);
        }
        api().terminate(w_);
    });
    RunWithin(30s);
    probe.join();
    EXPECT_NE(geometry.find("WIDTH=1248\nHEIGHT=752"), std::string::npos) << geometry;
    EXPECT_NE(api().get_window(w_), nullptr);
}

}  // namespace
