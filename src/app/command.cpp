#include "app/command.h"

#include <algorithm>
#include <iostream>

#include "util/unicode.h"

namespace app {

namespace {

std::string stripLeadingDashes(std::string s) {
    const size_t n = s.find_first_not_of('-');
    return n == std::string::npos ? std::string() : s.substr(n);
}

}  // namespace

Command::Command(std::string name, std::string description)
    : app_(std::make_unique<CLI::App>(std::move(description), std::move(name))) {}

void Command::BoolVar(bool* target, std::string name, const std::string& shortForm, const std::string& alias,
                      bool defaultValue, const std::string& usage) {
    name = stripLeadingDashes(name);
    *target = defaultValue;
    std::string spec = "--" + name;
    if (shortForm.size() == 1) {
        spec = "-" + shortForm + "," + spec;
    } else if (!shortForm.empty()) {
        AliasShort(shortForm, name);
    }
    app_->add_flag(spec, *target, usage);
    if (!alias.empty()) AliasShort(alias, name);
}

void Command::AliasShort(const std::string& aliasIn, const std::string& longIn) {
    std::string alias = util::TrimSpace(aliasIn);
    const std::string longName = stripLeadingDashes(util::TrimSpace(longIn));
    if (alias.empty() || longName.empty()) return;
    if (alias[0] != '-') alias.insert(0, "-");
    multiShort_[alias] = longName;
}

std::vector<std::string> Command::NormalizeArgs(const std::vector<std::string>& args) const {
    if (multiShort_.empty()) return args;
    std::vector<std::string> out;
    out.reserve(args.size());
    for (const std::string& arg : args) {
        if (auto it = multiShort_.find(arg); it != multiShort_.end()) {
            out.push_back("--" + it->second);
            continue;
        }
        const size_t eq = arg.find('=');
        if (arg.size() > 1 && arg[0] == '-' && arg[1] != '-' && eq != std::string::npos && eq > 1) {
            if (auto it = multiShort_.find(arg.substr(0, eq)); it != multiShort_.end()) {
                out.push_back("--" + it->second + "=" + arg.substr(eq + 1));
                continue;
            }
        }
        out.push_back(arg);
    }
    return out;
}

void Command::AddSubcommand(const std::string& name, const std::string& description, Action action) {
    CLI::App* sub = app_->add_subcommand(name, description);
    actions_[sub] = std::move(action);
}

util::Error Command::ExecuteArgs(const std::vector<std::string>& args) {
    std::vector<std::string> reversed = NormalizeArgs(args);
    std::reverse(reversed.begin(), reversed.end());  // the parser consumes from the back
    try {
        app_->parse(reversed);
    } catch (const CLI::CallForHelp&) {
        std::cout << app_->help();
        return {};
    } catch (const CLI::CallForAllHelp&) {
        std::cout << app_->help("", CLI::AppFormatMode::All);
        return {};
    } catch (const CLI::ParseError& e) {
        std::cerr << "Error: " << e.what() << '\n';
        return e.what();
    }
    const CLI::App* chosen = app_.get();
    for (const CLI::App* sub : app_->get_subcommands()) chosen = sub;
    if (chosen != app_.get() && chosen->get_help_ptr() != nullptr && chosen->get_help_ptr()->count() > 0) {
        std::cout << chosen->help();
        return {};
    }
    auto it = actions_.find(chosen);
    if (it == actions_.end() || !it->second) return {};
    util::Error err = it->second();
    if (!err.empty()) std::cerr << "Error: " << err << '\n';
    return err;
}

}  // namespace app
