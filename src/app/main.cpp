// Entry point of VantrelMealPlanner.
#include <clocale>
#include <string>
#include <vector>

#include "app/execute.h"
#include "app/start_marks.h"
#include "themes/themes.h"
#include "util/allocator.h"
#include "webview/embedded_library.h"

int main(int argc, char** argv) {
    app::StartMark("main");
    // Page calls run on threads of their own; see KeepHeapsTrimmed.
    (void)util::KeepHeapsTrimmed();
    // Entry names of the template archives are converted through the locale.
    std::setlocale(LC_ALL, "");
    themes::ParseCatalogAtStart();
    // The carried libwebview.so is put in place before the command line is
    // read; a failure ends the process with status 1.
    webview::EnsureEmbeddedLibraryOrExit();
    app::StartMark("library extracted");
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const util::Error err = app::Execute(meta::DefaultMeta(), args);
    if (!err.empty()) {
        app::LogError(err);
        return 1;
    }
    return 0;
}
