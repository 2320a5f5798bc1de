#include "webview/instance.h"

#include <sys/random.h>

#include <algorithm>
#include <cstdio>

#include "webview/protocol.h"

namespace webview {

namespace {

// A fresh secret per window. Only the top frame's bootstrap script knows it,
// so messages posted by any other frame are ignored.
std::string newToken() {
    unsigned char bytes[16] = {};
    size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    static const char hex[] = "0123456789abcdef";
    std::string token;
    for (unsigned char b : bytes) {
        token += hex[b >> 4];
        token += hex[b & 0xF];
    }
    return token;
}

// A string property of a posted object, or false when it is missing or not
// a string.
bool stringProperty(JSCValue* object, const char* name, std::string& out) {
    JSCValue* value = jsc_value_object_get_property(object, name);
    if (value == nullptr) return false;
    bool ok = false;
    if (jsc_value_is_string(value)) {
        char* text = jsc_value_to_string(value);
        if (text != nullptr) {
            out = text;
            ok = true;
            g_free(text);
        }
    }
    g_object_unref(value);
    return ok;
}

void addScript(WebKitUserContentManager* manager, const std::string& source) {
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
}

// Gives the window `colour` as its toolkit background, in place of the
// theme's light one.
void paintWindow(GtkWidget* win, const GdkRGBA& colour) {
    gchar* text = gdk_rgba_to_string(&colour);
    const std::string css = std::string("window { background-color: ") + text + "; }";
    g_free(text);
    GtkCssProvider* provider = gtk_css_provider_new();
    if (gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr)) {
        gtk_style_context_add_provider(gtk_widget_get_style_context(win), GTK_STYLE_PROVIDER(provider),
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    }
    g_object_unref(provider);
}

}  // namespace

std::shared_ptr<Instance> Instance::Create(bool debug, GtkWidget* window, const webview_options_t& options) {
    if (!gtk_init_check(nullptr, nullptr)) return nullptr;
    std::shared_ptr<Instance> self(new Instance());
    self->thread_ = std::this_thread::get_id();
    self->token_ = newToken();

    self->manager_ = webkit_user_content_manager_new();
    self->messageHandlerId_ =
        g_signal_connect(self->manager_, (std::string("script-message-received::") + kMessageHandler).c_str(),
                         G_CALLBACK(onMessage), self.get());
    webkit_user_content_manager_register_script_message_handler(self->manager_, kMessageHandler);

    GtkWidget* view = webkit_web_view_new_with_user_content_manager(self->manager_);
    if (view == nullptr) return nullptr;
    self->view_ = WEBKIT_WEB_VIEW(view);
    WebKitSettings* settings = webkit_web_view_get_settings(self->view_);
    webkit_settings_set_enable_developer_extras(settings, debug);
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, debug);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    if (options.rendering == WEBVIEW_RENDERING_SOFTWARE) {
        webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
        // Drawn on the CPU, every frame of a fade repaints the whole window:
        // a dialog's fade-in took half a second here. Without animations the
        // engine reports prefers-reduced-motion, and the page's dialogs and
        // toasts appear at once.
        g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
    } else if (options.rendering == WEBVIEW_RENDERING_HARDWARE) {
        webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS);
    }
    // Painted from the first frame, before the page has loaded anything.
    GdkRGBA background;
    const bool hasBackground = options.background != nullptr && gdk_rgba_parse(&background, options.background);
    if (hasBackground) webkit_web_view_set_background_color(self->view_, &background);
    g_signal_connect(view, "decide-policy", G_CALLBACK(onDecidePolicy), self.get());
    g_signal_connect(view, "create", G_CALLBACK(onCreate), self.get());

    GtkWidget* win = window != nullptr ? window : gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // The window opens at its final size, so nothing visible changes later.
    gtk_window_set_default_size(GTK_WINDOW(win), options.width > 0 ? options.width : 800,
                                options.height > 0 ? options.height : 600);
    // The window itself too: it shows before the web view's first frame.
    if (hasBackground) paintWindow(win, background);
    gtk_container_add(GTK_CONTAINER(win), view);
    self->destroyHandlerId_ = g_signal_connect(win, "destroy", G_CALLBACK(onWindowDestroyed), self.get());
    self->window_ = win;
    self->rebuildScripts();
    gtk_widget_show_all(win);
    gtk_widget_grab_focus(view);
    return self;
}

Instance::~Instance() { Destroy(); }

void Instance::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (GtkWidget* win = window_.load()) {
        g_signal_handler_disconnect(win, destroyHandlerId_);
        gtk_widget_destroy(win);
    }
    windowGone();
    if (manager_ != nullptr) {
        g_signal_handler_disconnect(manager_, messageHandlerId_);
        g_object_unref(manager_);
        manager_ = nullptr;
    }
}

void Instance::windowGone() {
    window_ = nullptr;
    view_ = nullptr;
}

void Instance::Run() {
    if (destroyed_ || terminated_) return;
    running_ = true;
    gtk_main();
    running_ = false;
}

void Instance::Terminate() {
    terminated_ = true;
    if (running_) gtk_main_quit();
}

void Instance::SetTitle(const char* title) {
    if (GtkWidget* win = window_.load()) gtk_window_set_title(GTK_WINDOW(win), title);
}

void Instance::SetSize(int width, int height, int hints) {
    GtkWidget* w = window_.load();
    if (w == nullptr || width < 1 || height < 1) return;
    GtkWindow* win = GTK_WINDOW(w);
    if (hints == WEBVIEW_HINT_MIN || hints == WEBVIEW_HINT_MAX) {
        GdkGeometry g{};
        g.min_width = g.max_width = width;
        g.min_height = g.max_height = height;
        gtk_window_set_geometry_hints(win, nullptr, &g,
                                      hints == WEBVIEW_HINT_MIN ? GDK_HINT_MIN_SIZE : GDK_HINT_MAX_SIZE);
        return;
    }
    gtk_window_set_resizable(win, hints != WEBVIEW_HINT_FIXED);
    if (hints == WEBVIEW_HINT_FIXED) {
        gtk_widget_set_size_request(w, width, height);
    } else {
        gtk_window_resize(win, width, height);
    }
}

void Instance::Navigate(const char* url) {
    if (view_ == nullptr) return;
    hostTarget_ = url;
    trustedOrigin_ = Origin(url);
    webkit_web_view_load_uri(view_, url);
}

void Instance::SetHTML(const char* html) {
    if (view_ != nullptr) webkit_web_view_load_html(view_, html, nullptr);
}

void Instance::Init(const char* js) {
    entries_.push_back({false, js});
    rebuildScripts();
}

void Instance::Eval(const char* js) {
    if (view_ == nullptr) return;
    webkit_web_view_evaluate_javascript(view_, js, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

int Instance::Bind(const char* name, webview_bind_fn fn, void* arg) {
    if (bindings_.count(name) != 0) return WEBVIEW_ERROR_DUPLICATE;
    bindings_[name] = Binding{fn, arg};
    entries_.push_back({true, name});
    rebuildScripts();
    Eval(BindScript(name).c_str());
    return WEBVIEW_ERROR_OK;
}

int Instance::Unbind(const char* name) {
    if (bindings_.erase(name) == 0) return WEBVIEW_ERROR_NOT_FOUND;
    std::erase_if(entries_, [&](const Entry& e) { return e.bind && e.text == name; });
    rebuildScripts();
    Eval(UnbindScript(name).c_str());
    return WEBVIEW_ERROR_OK;
}

void Instance::Answer(const std::string& id, int status, const std::string& result) {
    if (view_ == nullptr || !IsValidCallId(id)) return;
    // The result travels as an argument of a function call, not inside the
    // source of a script: an answer of megabytes is then neither quoted here
    // nor lexed as a string literal by the page's engine. Only valid UTF-8
    // can travel so; anything else goes quoted, its bad bytes replaced.
    if (g_utf8_validate_len(result.data(), result.size(), nullptr)) {
        static constexpr char kAnswerBody[] = "window.__webview__&&window.__webview__.answer(id,status,text);";
        GVariantBuilder args;
        g_variant_builder_init(&args, G_VARIANT_TYPE_VARDICT);
        g_variant_builder_add(&args, "{sv}", "id", g_variant_new_string(id.c_str()));
        g_variant_builder_add(&args, "{sv}", "status", g_variant_new_int32(status));
        g_variant_builder_add(&args, "{sv}", "text", g_variant_new_string(result.c_str()));
        webkit_web_view_call_async_javascript_function(view_, kAnswerBody, -1, g_variant_builder_end(&args), nullptr,
                                                       nullptr, nullptr, nullptr, nullptr);
        return;
    }
    const std::string script = AnswerScript(id, status, result);
    webkit_web_view_evaluate_javascript(view_, script.data(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
}

void Instance::rebuildScripts() {
    if (manager_ == nullptr) return;
    webkit_user_content_manager_remove_all_scripts(manager_);
    addScript(manager_, BootstrapScript(token_));
    for (const Entry& e : entries_) addScript(manager_, e.bind ? BindScript(e.text) : e.text);
}

void Instance::handleMessage(JSCValue* message) {
    if (view_ == nullptr || !jsc_value_is_object(message)) return;
    std::string token, id, name, args;
    if (!stringProperty(message, "token", token) || token != token_) return;
    const char* uri = webkit_web_view_get_uri(view_);
    if (uri == nullptr || !IsTrustedCaller(trustedOrigin_, uri)) return;
    if (!stringProperty(message, "id", id) || !IsValidCallId(id)) return;
    if (!stringProperty(message, "name", name) || !stringProperty(message, "args", args)) return;
    const auto it = bindings_.find(name);
    if (it == bindings_.end()) {
        Answer(id, -1, QuoteJS("function not bound"));
        return;
    }
    const Binding binding = it->second;
    binding.fn(id.c_str(), args.c_str(), binding.arg);
}

bool Instance::decidePolicy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        return false;
    }
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    WebKitURIRequest* request = action != nullptr ? webkit_navigation_action_get_request(action) : nullptr;
    const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
    const std::string target = uri != nullptr ? uri : "";
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
        // Nothing opens inside the application; web addresses go to the
        // desktop's browser.
        webkit_policy_decision_ignore(decision);
        openInBrowser(target.c_str());
        return true;
    }
    // The host's own navigation is always let through (it names the trusted
    // origin); anything else must stay on that origin.
    if ((!hostTarget_.empty() && target == hostTarget_) || IsNavigationAllowed(trustedOrigin_, target)) return false;
    webkit_policy_decision_ignore(decision);
    return true;
}

void Instance::openInBrowser(const char* uri) {
    GtkWidget* win = window_.load();
    if (win == nullptr || !OpensInBrowser(uri)) return;
    GError* error = nullptr;
    if (!gtk_show_uri_on_window(GTK_WINDOW(win), uri, GDK_CURRENT_TIME, &error)) {
        std::fprintf(stderr, "webview: cannot open %s in the browser: %s\n", uri,
                     error != nullptr ? error->message : "unknown error");
        g_clear_error(&error);
    }
}

void Instance::onMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
    try {
        static_cast<Instance*>(self)->handleMessage(webkit_javascript_result_get_js_value(result));
    } catch (...) {
        // A failure here must not cross into the toolkit; the call stays
        // unanswered.
    }
}

gboolean Instance::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                  gpointer self) {
    try {
        return static_cast<Instance*>(self)->decidePolicy(decision, type) ? TRUE : FALSE;
    } catch (...) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
}

GtkWidget* Instance::onCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer self) {
    try {
        WebKitURIRequest* request = webkit_navigation_action_get_request(action);
        const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
        if (uri != nullptr) static_cast<Instance*>(self)->openInBrowser(uri);
    } catch (...) {
    }
    return nullptr;
}

void Instance::onWindowDestroyed(GtkWidget*, gpointer self) {
    auto* instance = static_cast<Instance*>(self);
    instance->windowGone();
    instance->Terminate();
}

}  // namespace webview
