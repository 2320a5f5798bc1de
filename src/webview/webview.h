#pragma once
/*
 * The C interface of libwebview.so: one desktop window whose whole content is
 * a web view, with native functions bound into the page's script context.
 *
 * Threads: webview_dispatch, webview_return and webview_terminate may be
 * called from any thread. Every other entry point belongs to the thread that
 * called webview_create (the window's thread). Bound callbacks and dispatched
 * functions run on the window's thread. A handle that has been destroyed (or
 * never existed) is ignored by every entry point, so a late answer from a
 * worker after the window is gone is dropped instead of touching freed memory.
 *
 * This header is plain C and names no GTK or WebKit type, so the executable's
 * loader can share it without pulling in the toolkit.
 */
#ifdef __cplusplus
extern "C" {
#endif

#define WEBVIEW_API __attribute__((visibility("default")))

typedef void* webview_t;

/* Results of the entry points that can fail. */
typedef enum {
    WEBVIEW_ERROR_INVALID_STATE = -3,    /* unknown or destroyed handle */
    WEBVIEW_ERROR_INVALID_ARGUMENT = -2, /* null name, callback or text */
    WEBVIEW_ERROR_OK = 0,
    WEBVIEW_ERROR_DUPLICATE = 1,         /* the name is bound already */
    WEBVIEW_ERROR_NOT_FOUND = 2          /* the name is not bound */
} webview_error_t;

/* Size hints of webview_set_size. */
typedef enum {
    WEBVIEW_HINT_NONE = 0,  /* plain size, user may resize */
    WEBVIEW_HINT_MIN = 1,   /* smallest size */
    WEBVIEW_HINT_MAX = 2,   /* largest size */
    WEBVIEW_HINT_FIXED = 3  /* size the user cannot change */
} webview_hint_t;

/* A bound function: `id` names this call for webview_return, `req` is the
 * JSON array of the page's arguments. Both texts live until it returns. */
typedef void (*webview_bind_fn)(const char* id, const char* req, void* arg);
typedef void (*webview_dispatch_fn)(webview_t w, void* arg);

/* How the web view draws: WebKit's own choice, or forced without or with
 * hardware acceleration (compositing). Software drawing also turns the
 * toolkit's animations off for the process, so the page sees
 * prefers-reduced-motion. */
typedef enum {
    WEBVIEW_RENDERING_DEFAULT = 0,
    WEBVIEW_RENDERING_SOFTWARE = 1,
    WEBVIEW_RENDERING_HARDWARE = 2
} webview_rendering_t;

/* What webview_create_with applies before the window is first shown. A size
 * below 1 keeps the library's initial size. */
typedef struct {
    int width;
    int height;
    int rendering; /* a webview_rendering_t */
    /* The colour the web view paints where the page has not painted yet (a
     * CSS colour text such as "#17181c"); null or unreadable keeps the
     * engine's white. */
    const char* background;
} webview_options_t;

/* Makes the window (shown at the library's initial size). `debug` non-zero
 * enables the web inspector. `window` is an existing GtkWindow* to use
 * instead of a new one, or null. Null when the toolkit cannot start. */
WEBVIEW_API webview_t webview_create(int debug, void* window);
/* webview_create with options; null options are the defaults. */
WEBVIEW_API webview_t webview_create_with(int debug, void* window, const webview_options_t* options);

/* Destroys the window (if still open) and invalidates the handle. */
WEBVIEW_API void webview_destroy(webview_t w);

/* Runs the event loop on the calling thread until the window closes or
 * webview_terminate is called (also when it was called before). */
WEBVIEW_API void webview_run(webview_t w);
WEBVIEW_API void webview_terminate(webview_t w);

/* Queues fn(w, arg) to run once on the window's thread. */
WEBVIEW_API void webview_dispatch(webview_t w, webview_dispatch_fn fn, void* arg);

/* The GtkWindow*, or null once the window is gone. */
WEBVIEW_API void* webview_get_window(webview_t w);

WEBVIEW_API void webview_set_title(webview_t w, const char* title);
WEBVIEW_API void webview_set_size(webview_t w, int width, int height, int hints);

/* Loads an address. Its origin becomes the one trusted origin: top-level
 * navigation elsewhere is refused, and bound functions answer only a page of
 * that origin, and only when it is an http origin on the loopback host. */
WEBVIEW_API void webview_navigate(webview_t w, const char* url);
/* Shows markup in a document of its own; no bound function answers it. */
WEBVIEW_API void webview_set_html(webview_t w, const char* html);

/* Adds a script that runs at the start of every later page load, before the
 * page's own scripts, in the order of the calls. */
WEBVIEW_API void webview_init(webview_t w, const char* js);
/* Evaluates a script in the current page; the result is discarded. */
WEBVIEW_API void webview_eval(webview_t w, const char* js);

/* Publishes window[name] in the page: a function that returns a promise and
 * calls fn. Binding a name twice fails with WEBVIEW_ERROR_DUPLICATE. */
WEBVIEW_API int webview_bind(webview_t w, const char* name, webview_bind_fn fn, void* arg);
WEBVIEW_API int webview_unbind(webview_t w, const char* name);

/* Answers the call `id`: status 0 resolves the page's promise with the JSON
 * value `result`, any other status rejects it with that value. An empty or
 * null result stands for undefined; text that is not JSON rejects the promise
 * with the page's parse error. */
WEBVIEW_API void webview_return(webview_t w, const char* id, int status, const char* result);

#ifdef __cplusplus
}
#endif
