#pragma once
// One window of libwebview.so: a GTK window holding a WebKit web view, the
// bound functions and the injected scripts. Everything here runs on the
// window's thread; the C entry points (capi.cpp) move work from other
// threads onto it.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "webview/webview.h"

namespace webview {

class Instance {
public:
    // Null when the toolkit cannot start (no display) or the view cannot be
    // made. `window` is an existing GtkWindow to use, or null for a new one.
    static std::shared_ptr<Instance> Create(bool debug, GtkWidget* window, const webview_options_t& options);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    std::thread::id thread() const { return thread_; }
    bool alive() const { return !destroyed_; }
    GtkWidget* window() const { return window_.load(); }

    void Destroy();
    void Run();
    // Ends Run (now or, when it has not started, as soon as it starts).
    void Terminate();
    // Marks the loop as ending; safe from any thread. The caller then has
    // Terminate run on the window's thread.
    void MarkTerminated() { terminated_ = true; }

    void SetTitle(const char* title);
    void SetSize(int width, int height, int hints);
    void Navigate(const char* url);
    void SetHTML(const char* html);
    void Init(const char* js);
    void Eval(const char* js);
    int Bind(const char* name, webview_bind_fn fn, void* arg);
    int Unbind(const char* name);
    // Settles the page's call `id` with `result` (JSON text; webview_return
    // hands it over written in ASCII, which the page's engine takes in one
    // byte per character).
    void Answer(const std::string& id, int status, const std::string& result);

private:
    Instance() = default;
    struct Binding {
        webview_bind_fn fn;
        void* arg;
    };
    // Scripts injected at document start, in call order: a bind entry names
    // a bound function, an init entry carries a script.
    struct Entry {
        bool bind;
        std::string text;
    };

    void rebuildScripts();
    void handleMessage(JSCValue* message);
    bool decidePolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
    void openInBrowser(const char* uri);
    void windowGone();

    static void onMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
    static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
    static GtkWidget* onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self);
    static void onWindowDestroyed(GtkWidget*, gpointer self);

    std::thread::id thread_;
    std::atomic<GtkWidget*> window_{nullptr};
    WebKitWebView* view_ = nullptr;
    WebKitUserContentManager* manager_ = nullptr;
    gulong messageHandlerId_ = 0;
    gulong destroyHandlerId_ = 0;

    std::string token_;
    std::string trustedOrigin_;  // origin of the host's last navigate
    std::string hostTarget_;     // the address the host last navigated to
    std::map<std::string, Binding> bindings_;
    std::vector<Entry> entries_;

    std::atomic<bool> terminated_{false};
    bool running_ = false;
    bool destroyed_ = false;
};

}  // namespace webview
