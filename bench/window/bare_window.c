/* The floor of the start benchmark: the least a GTK 3 / WebKitGTK program
 * does to show a page. It opens an 800 x 600 window with a web view, loads a
 * small page from memory and, on the page's second animation frame, resizes
 * the window to 1248 x 752 and prints "window revealed" on standard error
 * (the program under test prints the same line at its own reveal).
 *
 * BARE_RENDERING=software turns WebKit's compositing off, as the program does
 * where GL is drawn in software; anything else leaves WebKit's default.
 * BARE_SOURCE=http serves the page from a loopback HTTP listener on a thread
 * of this process instead, the way the program serves its page; the start
 * then includes WebKit's network process and one request over TCP. */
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

/* Answers a connection's first request with the page, then closes it. */
static gboolean serve(GThreadedSocketService *service, GSocketConnection *connection, GObject *source,
                      gpointer data) {
    (void)service;
    (void)source;
    (void)data;
    GInputStream *in = g_io_stream_get_input_stream(G_IO_STREAM(connection));
    GOutputStream *out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
    char request[8192];
    gsize used = 0;
    while (used < sizeof request - 1) {
        gssize got = g_input_stream_read(in, request + used, sizeof request - 1 - used, NULL, NULL);
        if (got <= 0) return FALSE;
        used += (gsize)got;
        request[used] = '\0';
        if (strstr(request, "\r\n\r\n") != NULL) break;
    }
    char *response = g_strdup_printf(
        "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: %zu\r\n"
        "Connection: close\r\n\r\n%s",
        sizeof kPage - 1, kPage);
    g_output_stream_write_all(out, response, strlen(response), NULL, NULL, NULL);
    g_free(response);
    g_io_stream_close(G_IO_STREAM(connection), NULL, NULL);
    return FALSE;
}

/* Starts the listener on 127.0.0.1 at a port the system picks; answers the
 * page's address, or NULL when it cannot listen. */
static char *start_server(void) {
    GSocketService *service = g_threaded_socket_service_new(4);
    GInetAddress *loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
    GSocketAddress *address = g_inet_socket_address_new(loopback, 0);
    GSocketAddress *bound = NULL;
    char *url = NULL;
    if (g_socket_listener_add_address(G_SOCKET_LISTENER(service), address, G_SOCKET_TYPE_STREAM,
                                      G_SOCKET_PROTOCOL_TCP, NULL, &bound, NULL)) {
        g_signal_connect(service, "run", G_CALLBACK(serve), NULL);
        g_socket_service_start(service);
        url = g_strdup_printf("http://127.0.0.1:%u/", g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound)));
        g_object_unref(bound);
    }
    g_object_unref(address);
    g_object_unref(loopback);
    return url;
}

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
    const char *source = getenv("BARE_SOURCE");
    const gboolean over_http = source != NULL && strcmp(source, "http") == 0;
    char *url = over_http ? start_server() : NULL;
    if (over_http && url == NULL) {
        fputs("bare window: cannot listen on the loopback interface\n", stderr);
        return 1;
    }
    if (over_http) {
        webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), url);
        g_free(url);
    } else {
        webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), kPage, "about:blank");
    }
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
