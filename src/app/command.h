#pragma once
// A command of the command-line parser plus multi-letter short aliases
// ("-ab" standing for "--alpha"), which the parser itself does not know: the
// wrapper rewrites them before the parser sees the arguments.
#include <CLI/CLI.hpp>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "util/result.h"

namespace app {

class Command {
public:
    Command(std::string name, std::string description);

    CLI::App& Parser() { return *app_; }

    // Declares a boolean option. A one-letter short form is handed to the
    // parser; a longer one becomes an alias, as does `alias`.
    void BoolVar(bool* target, std::string name, const std::string& shortForm, const std::string& alias,
                 bool defaultValue, const std::string& usage);

    // Registers a multi-letter short alias for a long option name. Blank
    // input is ignored; the alias gets one leading "-" if it has none.
    void AliasShort(const std::string& alias, const std::string& longName);

    // Rewrites registered aliases ("-ab" and "-ab=3") to their long options.
    std::vector<std::string> NormalizeArgs(const std::vector<std::string>& args) const;

    // Normalises the arguments (without the program name) and runs the
    // parser and the chosen command's action. Parse errors are printed as
    // "Error: <text>" on standard error and returned; help requests print
    // the help and succeed.
    util::Error ExecuteArgs(const std::vector<std::string>& args);

    using Action = std::function<util::Error()>;

    // The action run when no sub-command is chosen.
    void SetAction(Action action) { actions_[app_.get()] = std::move(action); }

    // Adds a sub-command without options and its action.
    void AddSubcommand(const std::string& name, const std::string& description, Action action);

    const std::map<std::string, std::string>& MultiShort() const { return multiShort_; }

private:
    std::unique_ptr<CLI::App> app_;
    std::map<std::string, std::string> multiShort_;
    std::map<const CLI::App*, Action> actions_;
};

}  // namespace app
