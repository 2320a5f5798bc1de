// Builds without the window host answer the root command with a clear error.
#include "app/gui.h"

namespace app {

util::Error runGUI(bool) { return "window host is not available in this build"; }

}  // namespace app
