// VantrelMealPlanner's test host: serves the page and the native calls over
// HTTP on 127.0.0.1 for browser tests, and prints
// "DEVHOST http://127.0.0.1:PORT/ TOKEN" once it is ready.
#include <signal.h>

#include <CLI/CLI.hpp>
#include <clocale>
#include <iostream>

#include "app/execute.h"
#include "devhost/host.h"
#include "meta/meta.h"
#include "themes/themes.h"
#include "util/allocator.h"

int main(int argc, char** argv) {
    // Page calls run on threads of their own; see KeepHeapsTrimmed.
    (void)util::KeepHeapsTrimmed();
    std::setlocale(LC_ALL, "");
    themes::ParseCatalogAtStart();

    CLI::App cli("Vantrel Meal Planner test host", "VantrelMealPlannerDevHost");
    int port = 0;
    cli.add_option("--port", port, "Port on 127.0.0.1 (0: any free port)");
    CLI11_PARSE(cli, argc, argv);

    // Block the stop signals in every thread; the main thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    auto host = devhost::StartHost(port, meta::DefaultMeta());
    if (!host.ok()) {
        std::cerr << "Error: " << host.error() << '\n';
        app::LogError(host.error());
        return 1;
    }
    std::cout << "DEVHOST " << host->url << ' ' << host->token << std::endl;
    int sig = 0;
    sigwait(&stopSignals, &sig);
    host->stop();
    return 0;
}
