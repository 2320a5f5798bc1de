#pragma once
// The script a host injects before any page script runs: it publishes the
// bound functions as window.pywebview.api and fires "pywebviewready".
#include <string>

namespace bridge {

// Expects every call-table name to be a function on window already.
std::string StartScript();

}  // namespace bridge
