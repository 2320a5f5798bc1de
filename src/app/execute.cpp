#include "app/execute.h"

#include <execinfo.h>

#include <cstdio>
#include <ctime>
#include <exception>
#include <iostream>

#include "app/gui.h"
#include "paths/apppaths.h"

namespace app {

namespace {

std::string stackTrace() {
    void* frames[64];
    const int n = ::backtrace(frames, 64);
    char** symbols = ::backtrace_symbols(frames, n);
    std::string trace;
    for (int i = 0; i < n; ++i) {
        trace += symbols != nullptr ? symbols[i] : "?";
        trace += '\n';
    }
    std::free(symbols);
    return trace;
}

}  // namespace

Command newRootCmd() {
    Command root("VantrelMealPlanner", CurrentMeta().Name);
    auto debug = std::make_shared<bool>(false);
    root.BoolVar(debug.get(), "debug", "", "", false, "Enable webview developer tools");
    root.SetAction([debug] { return runGUI(*debug); });
    root.AddSubcommand("prepare-data",
                       "Create data folders and expand FoodTemplates.7z / MenuTemplates.7z into Foods/Menus if missing",
                       [] {
                           auto dir = paths::PrepareDataDirectories();
                           if (!dir.ok()) return dir.error();
                           std::cout << *dir << '\n' << std::flush;
                           return util::Error();
                       });
    return root;
}

util::Error Execute(const meta::Meta& meta, const std::vector<std::string>& args) {
    SetCurrentMeta(meta);
    try {
        Command root = newRootCmd();
        return root.ExecuteArgs(args);
    } catch (const std::exception& e) {
        return std::string("panic: ") + e.what() + "\n" + stackTrace();
    } catch (...) {
        return "panic: unknown exception\n" + stackTrace();
    }
}

void LogError(const std::string& text) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", &local);
    std::cerr << stamp << ' ' << text << '\n';
}

}  // namespace app
