/* The floor of the start benchmark: the least a GTK 3 / WebKitGTK program
 * does to show a page. It opens an 800 x 600 window with a web view, loads a
 * small page from memory and, on the page's second animation frame, resizes
 * the window to 1248 x 752 and prints "window revealed" on standard error
 * (the program under test prints the same line at its own reveal).
 *
 * BARE_RENDERING=software turns WebKit's compositing off, as the program does
 * where GL is drawn in software; anything else leaves WebKit's default. */
#include <gtk/gtk.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <webkit2/webkit2.h>

static const char kPage[] =
    "<!doctype html><html><head><meta charset=utf-8><title>bare</title>"
    "<style>body{font-family:sans-serif;margin:2em}</style></head>"
    "<body><h1>Bare window</h1><p>A page and nothing else.</p>"
    "<script>requestAnimationFrame(function(){requestAnimationFrame(function(){"
    "window.webkit.messageHandlers.ready.postMessage('ready');});});</script>"
    "</body></html>";

static void on_ready(WebKitUserContentManager *manager, WebKitJavascriptResult *result, gpointer window) {
    (void)manager;
    (void)result;
    gtk_window_resize(GTK_WINDOW(window), 1248, 752);
    fputs("window revealed\n", stderr);
    fflush(stderr);
}

int main(int argc, char **argv) {
    gtk_init(&argc, &argv);
    GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Bare web view");
    gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

    WebKitUserContentManager *manager = webkit_user_content_manager_new();
    g_signal_connect(manager, "script-message-received::ready", G_CALLBACK(on_ready), window);
    webkit_user_content_manager_register_script_message_handler(manager, "ready");
    GtkWidget *view = webkit_web_view_new_with_user_content_manager(manager);

    const char *mode = getenv("BARE_RENDERING");
    if (mode != NULL && strcmp(mode, "software") == 0) {
        WebKitSettings *settings = webkit_web_view_get_settings(WEBKIT_WEB_VIEW(view));
        webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    }
    gtk_container_add(GTK_CONTAINER(window), view);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), kPage, "about:blank");
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
