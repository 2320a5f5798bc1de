// The desktop window host: the start-up sequence around one web-view window,
// its event loop, and the teardown in reverse order.
#include "app/gui.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "app/meta.h"
#include "app/rendering.h"
#include "app/start_marks.h"
#include "bridge/binding.h"
#include "bridge/bridge.h"
#include "bridge/calltable.h"
#include "bridge/start_script.h"
#include "paths/apppaths.h"
#include "server/ui_server.h"
#include "state/placement.h"
#include "themes/first_paint.h"
#include "util/files.h"
#include "webview/loader.h"

namespace app {

namespace {

using namespace std::chrono_literals;

// The fixed work area the placement is fitted into, and the reveal timer.
constexpr int64_t kWorkWidth = 1280;
constexpr int64_t kWorkHeight = 800;
constexpr auto kRevealAfter = 12s;
// How long teardown waits for page calls still running when the window
// closes; their answers are dropped, but they must not outlive the bridge.
constexpr auto kCallDrain = 10s;
// Runs at document start; should the root element not exist yet, it is
// marked as soon as it does.
constexpr const char* kSoftwareRenderingScript =
    "(function () {\n"
    "  function mark() { document.documentElement.classList.add('software-rendering'); }\n"
    "  if (document.documentElement) { mark(); return; }\n"
    "  new MutationObserver(function (records, observer) {\n"
    "    if (!document.documentElement) return;\n"
    "    observer.disconnect();\n"
    "    mark();\n"
    "  }).observe(document, { childList: true });\n"
    "})();\n";

// The window as the bridge sees it: page calls bound through the library,
// and work handed to the window's thread.
class WindowLink : public bridge::Binding, public bridge::Dispatcher {
public:
    WindowLink(const webview::Api& api, webview_t w) : api_(api), w_(w) {}

    util::Status Bind(const std::string& name, Handler handler) override {
        handlers_.push_back(std::move(handler));
        const int rc = api_.bind(w_, name.c_str(), &WindowLink::call, &handlers_.back());
        if (rc == WEBVIEW_ERROR_OK) return {};
        handlers_.pop_back();
        return util::Status::Failed(webview::ErrorText(rc));
    }

    // Safe from any thread; the library drops answers for a window that is
    // gone and hands the result to the page as data.
    void Return(const std::string& id, int status, const std::string& json) override {
        api_.ret(w_, id.c_str(), status, json.c_str());
    }

    // Work is queued under a lock and each dispatch runs the oldest entry
    // once on the window's thread. After Close, queued and new work is
    // destroyed unrun, so anyone waiting on it learns it will never run.
    void Dispatch(std::function<void()> work) override {
        {
            std::lock_guard<std::mutex> lock(mu_);
            if (closed_) return;  // `work` is destroyed on return
            queue_.push_back(std::move(work));
        }
        api_.dispatch(w_, &WindowLink::runOne, this);
    }

    void Close() {
        std::deque<std::function<void()>> dropped;
        std::lock_guard<std::mutex> lock(mu_);
        closed_ = true;
        dropped.swap(queue_);
    }

private:
    static void call(const char* id, const char* req, void* arg) {
        try {
            (*static_cast<Handler*>(arg))(id, req != nullptr ? req : "[]");
        } catch (...) {
            // Nothing may cross into the library; the call stays unanswered.
        }
    }

    static void runOne(webview_t, void* arg) {
        auto* self = static_cast<WindowLink*>(arg);
        std::function<void()> work;
        {
            std::lock_guard<std::mutex> lock(self->mu_);
            if (self->closed_ || self->queue_.empty()) return;
            work = std::move(self->queue_.front());
            self->queue_.pop_front();
        }
        try {
            work();
        } catch (...) {
        }
    }

    const webview::Api& api_;
    webview_t w_;
    std::list<Handler> handlers_;  // stable addresses for the library
    std::mutex mu_;
    std::deque<std::function<void()>> queue_;
    bool closed_ = false;
};

// The window tests drive a real session through the page's own controls
// with a script named by VMP_TEST_SCRIPT, injected after the start script.
// Unset or empty (every normal run) nothing is added; a file that cannot be
// read is reported and the page runs without it.
void injectTestScript(const webview::Api& wv, webview_t w) {
    const char* path = std::getenv("VMP_TEST_SCRIPT");
    if (path == nullptr || *path == '\0') return;
    auto script = util::ReadFile(path);
    if (!script.ok()) {
        std::fprintf(stderr, "VMP_TEST_SCRIPT: %s\n", script.error().c_str());
        return;
    }
    wv.init(w, script->c_str());
}

// A one-shot timer on a thread of its own that can be cancelled at once.
class RevealTimer {
public:
    RevealTimer(std::chrono::milliseconds after, std::function<void()> fire)
        : thread_([this, after, fire = std::move(fire)] {
              std::unique_lock<std::mutex> lock(mu_);
              if (cv_.wait_for(lock, after, [this] { return cancelled_; })) return;
              lock.unlock();
              fire();
          }) {}
    ~RevealTimer() {
        {
            std::lock_guard<std::mutex> lock(mu_);
            cancelled_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }

private:
    std::mutex mu_;
    std::condition_variable cv_;
    bool cancelled_ = false;
    std::thread thread_;  // last: starts after the members it uses
};

// Runs `fn` when the scope ends; the clean-up steps of runGUI, last
// arranged first.
class Deferred {
public:
    explicit Deferred(std::function<void()> fn) : fn_(std::move(fn)) {}
    ~Deferred() {
        if (fn_) fn_();
    }
    Deferred(const Deferred&) = delete;
    Deferred& operator=(const Deferred&) = delete;

private:
    std::function<void()> fn_;
};

// The rendering mode: VMP_RENDERING, else the settings' "rendering", else
// what the machine has.
RenderingChoice chooseRendering(const util::Json& settings) {
    const char* env = std::getenv(kRenderingEnv);
    const auto setting = settings.find(kRenderingSetting);
    const std::string fromSettings =
        setting != settings.end() && setting->is_string() ? setting->get<std::string>() : std::string();
    return ChooseRendering(env != nullptr ? env : "", fromSettings, ProbeGraphics());
}

}  // namespace

void PersistWindowPlacement(void* /*nativeWindow*/) {}

util::Error runGUI(bool debug) {
    // 1. The bridge: settings, store (which prepares the data folders) and a
    //    first load of foods and menus. No splash window exists here, so the
    //    close-splash hook is empty.
    auto built = bridge::Bridge::newBridge(CurrentMeta(), debug, nullptr);
    if (!built.ok()) return built.error();
    std::unique_ptr<bridge::Bridge> br = std::move(*built);
    StartMark("bridge ready");

    // 2. The placement, fitted into the fixed work area.
    const util::Json settings = br->repo().LoadState();
    const state::Placement place =
        state::FitInWorkArea(state::FromState(settings), 0, 0, kWorkWidth, kWorkHeight);
    // 1280 x 800 stand in for sizes below 1.
    const int width = place.Width < 1 ? 1280 : static_cast<int>(place.Width);
    const int height = place.Height < 1 ? 800 : static_cast<int>(place.Height);

    // 4. The page server, stopped at the end. Its start page and the web view
    //    paint the look in force from the first frame.
    const std::string look = br->LookInForce();
    auto server = server::StartEmbeddedUIServer([&look](server::FileTree& tree) {
        if (const auto index = tree.File("index.html")) {
            tree.SetFile("index.html", themes::StampFirstPaint(std::string(*index), look));
        }
    });
    if (!server.ok()) return server.error();
    Deferred stopServer(server->stop);
    StartMark("page server started");

    // 5. The data folders once more.
    if (auto prepared = paths::PrepareDataDirectories(); !prepared.ok()) return prepared.error();

    // 6. The window; the library's entry points are resolved now.
    auto api = webview::Load();
    if (!api.ok()) return "failed to create webview window: " + api.error();
    StartMark("web view library loaded");
    // The window opens at the placement's size and draws the way this machine
    // draws fastest.
    const RenderingChoice rendering = chooseRendering(settings);
    if (debug) std::fprintf(stderr, "rendering: %s (%s)\n",
                            rendering.mode == Rendering::Software ? "software" : "hardware", rendering.reason.c_str());
    const std::string background(themes::LookBackground(look));
    const webview_options_t options{
        width, height, rendering.mode == Rendering::Software ? WEBVIEW_RENDERING_SOFTWARE : WEBVIEW_RENDERING_HARDWARE,
        background.c_str()};
    auto window = webview::CreateWindow(*api, debug, options);
    if (!window.ok()) return "failed to create webview window: " + window.error();
    StartMark("window created");
    const webview::Api& wv = **api;
    const webview_t w = *window;
    auto link = std::make_shared<WindowLink>(wv, w);
    Deferred destroyWindow([&] {
        // Page calls still running finish first; their answers are dropped.
        // Should one not finish in time, the bridge and the link stay alive
        // for it instead of being freed under it.
        link->Close();
        if (!br->WaitForCalls(kCallDrain)) {
            (void)br.release();
            new std::shared_ptr<WindowLink>(link);
        }
        wv.destroy(w);
    });

    // 7. The bridge gets the window and what its reveal does: size the window
    //    on its own thread, to the size it opened at.
    br->SetWindow(link);
    br->SetRevealAction([link, &wv, w, width, height] {
        link->Dispatch([&wv, w, width, height] {
            if (wv.get_window(w) == nullptr) return;
            wv.set_size(w, width, height, WEBVIEW_HINT_NONE);
        });
    });

    // 8-11. Title, the call table, the start script, the page.
    const meta::Meta& meta = CurrentMeta();
    wv.set_title(w, (meta.Name + " v" + meta.Version).c_str());
    if (util::Status err = bridge::bindAPI(*link, *br); !err.ok()) return err.message();
    wv.init(w, bridge::StartScript().c_str());
    // The page drops its blurred shadows where the window is drawn on the CPU.
    if (rendering.mode == Rendering::Software) wv.init(w, kSoftwareRenderingScript);
    injectTestScript(wv, w);
    wv.navigate(w, server->address.c_str());
    StartMark("page requested");
    if (debug) PrintStartMarks(stderr);

    // 12. The page normally reveals the window through app_ready; the timer
    //     does it when that never comes. The guard makes the second a no-op.
    {
        bridge::Bridge* bp = br.get();
        RevealTimer timer(kRevealAfter, [bp] { bp->revealUI(); });

        // 13. The event loop, until the window closes.
        wv.run(w);
    }

    // 14. Nothing of the placement is written back on this platform.
    PersistWindowPlacement(wv.get_window(w));
    // 15. Clean-up in reverse order: window, then page server.
    return {};
}

}  // namespace app
