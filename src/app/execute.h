#pragma once
// The command tree and its execution.
#include <string>
#include <vector>

#include "app/command.h"
#include "app/meta.h"
#include "util/result.h"

namespace app {

// Builds the root command (the window) and its `prepare-data` sub-command.
Command newRootCmd();

// Stores the metadata record, builds the command tree and runs it on args
// (the process arguments after the program name). An unexpected internal
// fault becomes the error "panic: <description>\n<stack trace>".
util::Error Execute(const meta::Meta& meta, const std::vector<std::string>& args);

// Writes "YYYY/MM/DD HH:MM:SS <text>" (local time) to standard error.
void LogError(const std::string& text);

}  // namespace app
