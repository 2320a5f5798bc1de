#pragma once
// The application's metadata record, stored once by Execute and read-only
// afterwards (command description, window title, the page's preferences).
#include <string>

namespace app {

struct Meta {
    std::string Name;
    std::string Version;
    std::string Description;
    std::string Copyright;
    std::string Website;
    std::string WebsiteLabel;
    std::string SuiteTagline;
    std::string DonateURL;
    std::string DonateInvite;
    std::string DonateButtonLabel;
    std::string ProductPage;
};

// The record this build ships with (the maker's details come from the build
// configuration).
Meta DefaultMeta();

// The record stored by Execute (empty before).
const Meta& CurrentMeta();
void SetCurrentMeta(const Meta& meta);

}  // namespace app
