#pragma once
// The application's metadata record: name, version and the maker's details,
// shown by the command line, the window title and the page's About box.
#include <string>

namespace meta {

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

}  // namespace meta
