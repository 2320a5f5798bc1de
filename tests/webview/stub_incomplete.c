/* A library that has every entry point of libwebview.so but webview_unbind,
 * for the loader's missing-symbol path. */
#include <stddef.h>

void* webview_create(int debug, void* window) { (void)debug; (void)window; return NULL; }
void webview_destroy(void* w) { (void)w; }
void webview_run(void* w) { (void)w; }
void webview_terminate(void* w) { (void)w; }
void webview_dispatch(void* w, void (*fn)(void*, void*), void* arg) { (void)w; (void)fn; (void)arg; }
void* webview_get_window(void* w) { (void)w; return NULL; }
void webview_set_title(void* w, const char* t) { (void)w; (void)t; }
void webview_set_size(void* w, int a, int b, int c) { (void)w; (void)a; (void)b; (void)c; }
void webview_navigate(void* w, const char* u) { (void)w; (void)u; }
void webview_set_html(void* w, const char* h) { (void)w; (void)h; }
void webview_init(void* w, const char* j) { (void)w; (void)j; }
void webview_eval(void* w, const char* j) { (void)w; (void)j; }
int webview_bind(void* w, const char* n, void (*fn)(const char*, const char*, void*), void* arg) {
    (void)w; (void)n; (void)fn; (void)arg; return 0;
}
void webview_return(void* w, const char* id, int s, const char* r) { (void)w; (void)id; (void)s; (void)r; }
