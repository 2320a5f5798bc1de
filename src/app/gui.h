#pragma once
// The desktop window host: opens the window that shows the page and runs its
// event loop until the window is closed.
#include "util/result.h"

namespace app {

// Runs the window; `debug` enables the web inspector. Returns the start-up
// error, or success once the window has been closed.
util::Error runGUI(bool debug);

}  // namespace app
