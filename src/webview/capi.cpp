// The exported entry points of libwebview.so. Nothing thrown inside may
// cross this boundary. Handles are looked up in a table of live windows, so
// a stale or foreign handle is ignored instead of dereferenced, and work
// queued for a window that has since been destroyed is dropped.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "webview/instance.h"
#include "webview/protocol.h"
#include "webview/webview.h"

namespace {

using webview::Instance;

std::mutex liveMutex;
std::unordered_map<webview_t, std::shared_ptr<Instance>> live;

std::shared_ptr<Instance> find(webview_t w) {
    std::lock_guard<std::mutex> lock(liveMutex);
    const auto it = live.find(w);
    return it == live.end() ? nullptr : it->second;
}

struct Queued {
    std::weak_ptr<Instance> instance;
    std::function<void(Instance&)> work;
};

gboolean runQueued(gpointer data) {
    auto* q = static_cast<Queued*>(data);
    try {
        if (auto instance = q->instance.lock(); instance && instance->alive()) q->work(*instance);
    } catch (...) {
    }
    return G_SOURCE_REMOVE;
}

void freeQueued(gpointer data) { delete static_cast<Queued*>(data); }

// Runs work on the window's thread at its next turn of the event loop.
void queue(const std::shared_ptr<Instance>& instance, std::function<void(Instance&)> work) {
    g_idle_add_full(G_PRIORITY_DEFAULT, runQueued, new Queued{instance, std::move(work)}, freeQueued);
}

// Runs work now when called on the window's thread, else queues it.
template <typename F>
void onWindowThread(webview_t w, F&& work) noexcept {
    try {
        const auto instance = find(w);
        if (!instance) return;
        if (std::this_thread::get_id() == instance->thread()) {
            work(*instance);
        } else {
            queue(instance, std::forward<F>(work));
        }
    } catch (...) {
    }
}

std::string text(const char* s) { return s != nullptr ? s : ""; }

}  // namespace

extern "C" {

webview_t webview_create(int debug, void* window) { return webview_create_with(debug, window, nullptr); }

webview_t webview_create_with(int debug, void* window, const webview_options_t* options) {
    try {
        const webview_options_t none{0, 0, WEBVIEW_RENDERING_DEFAULT, nullptr};
        auto instance = Instance::Create(debug != 0, static_cast<GtkWidget*>(window), options ? *options : none);
        if (!instance) return nullptr;
        webview_t handle = instance.get();
        std::lock_guard<std::mutex> lock(liveMutex);
        live[handle] = std::move(instance);
        return handle;
    } catch (...) {
        return nullptr;
    }
}

void webview_destroy(webview_t w) {
    try {
        std::shared_ptr<Instance> instance;
        {
            std::lock_guard<std::mutex> lock(liveMutex);
            const auto it = live.find(w);
            if (it == live.end()) return;
            instance = std::move(it->second);
            live.erase(it);
        }
        if (std::this_thread::get_id() == instance->thread()) {
            instance->Destroy();
            return;
        }
        // Off the window's thread the toolkit cannot be touched: the window
        // thread destroys it at its next turn.
        auto* owned = new std::shared_ptr<Instance>(std::move(instance));
        g_idle_add_full(
            G_PRIORITY_DEFAULT,
            [](gpointer data) -> gboolean {
                (*static_cast<std::shared_ptr<Instance>*>(data))->Destroy();
                return G_SOURCE_REMOVE;
            },
            owned, [](gpointer data) { delete static_cast<std::shared_ptr<Instance>*>(data); });
    } catch (...) {
    }
}

void webview_run(webview_t w) {
    try {
        const auto instance = find(w);
        if (instance && std::this_thread::get_id() == instance->thread()) instance->Run();
    } catch (...) {
    }
}

void webview_terminate(webview_t w) {
    try {
        const auto instance = find(w);
        if (!instance) return;
        instance->MarkTerminated();
        if (std::this_thread::get_id() == instance->thread()) {
            instance->Terminate();
        } else {
            queue(instance, [](Instance& i) { i.Terminate(); });
        }
    } catch (...) {
    }
}

void webview_dispatch(webview_t w, webview_dispatch_fn fn, void* arg) {
    if (fn == nullptr) return;
    try {
        const auto instance = find(w);
        if (instance) queue(instance, [w, fn, arg](Instance&) { fn(w, arg); });
    } catch (...) {
    }
}

void* webview_get_window(webview_t w) {
    try {
        const auto instance = find(w);
        return instance ? instance->window() : nullptr;
    } catch (...) {
        return nullptr;
    }
}

void webview_set_title(webview_t w, const char* title) {
    onWindowThread(w, [t = text(title)](Instance& i) { i.SetTitle(t.c_str()); });
}

void webview_set_size(webview_t w, int width, int height, int hints) {
    onWindowThread(w, [=](Instance& i) { i.SetSize(width, height, hints); });
}

void webview_navigate(webview_t w, const char* url) {
    if (url == nullptr) return;
    onWindowThread(w, [u = text(url)](Instance& i) { i.Navigate(u.c_str()); });
}

void webview_set_html(webview_t w, const char* html) {
    onWindowThread(w, [h = text(html)](Instance& i) { i.SetHTML(h.c_str()); });
}

void webview_init(webview_t w, const char* js) {
    if (js == nullptr) return;
    onWindowThread(w, [s = text(js)](Instance& i) { i.Init(s.c_str()); });
}

void webview_eval(webview_t w, const char* js) {
    if (js == nullptr) return;
    onWindowThread(w, [s = text(js)](Instance& i) { i.Eval(s.c_str()); });
}

// Binding changes the window's scripts, so it is refused off the window's
// thread rather than deferred: the caller needs the answer now.
int webview_bind(webview_t w, const char* name, webview_bind_fn fn, void* arg) {
    if (name == nullptr || *name == '\0' || fn == nullptr) return WEBVIEW_ERROR_INVALID_ARGUMENT;
    try {
        const auto instance = find(w);
        if (!instance || !instance->alive() || std::this_thread::get_id() != instance->thread()) {
            return WEBVIEW_ERROR_INVALID_STATE;
        }
        return instance->Bind(name, fn, arg);
    } catch (...) {
        return WEBVIEW_ERROR_INVALID_STATE;
    }
}

int webview_unbind(webview_t w, const char* name) {
    if (name == nullptr) return WEBVIEW_ERROR_INVALID_ARGUMENT;
    try {
        const auto instance = find(w);
        if (!instance || !instance->alive() || std::this_thread::get_id() != instance->thread()) {
            return WEBVIEW_ERROR_INVALID_STATE;
        }
        return instance->Unbind(name);
    } catch (...) {
        return WEBVIEW_ERROR_INVALID_STATE;
    }
}

void webview_return(webview_t w, const char* id, int status, const char* result) {
    if (id == nullptr) return;
    try {
        const auto instance = find(w);
        if (!instance) return;
        // Written in ASCII here, on the caller's thread: an answer of
        // megabytes then costs the window's thread no more than handing it on.
        queue(instance, [i = text(id), status, r = webview::AsciiJSON(result != nullptr ? result : "")](Instance& inst) {
            inst.Answer(i, status, r);
        });
    } catch (...) {
    }
}

}  // extern "C"
