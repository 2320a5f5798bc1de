#pragma once
// The desktop window host: opens the window that shows the page and runs its
// event loop until the window is closed.
#include "util/result.h"

namespace app {

// Runs the window; `debug` enables the web inspector. Returns the start-up
// error, or success once the window has been closed.
util::Error runGUI(bool debug);

// Called with the window's native handle after the event loop ends. The
// library offers no way to read the window's position, so nothing is written
// back on this platform and the settings keep the geometry they had.
void PersistWindowPlacement(void* nativeWindow);

}  // namespace app
