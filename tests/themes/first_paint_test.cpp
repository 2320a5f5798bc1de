// The first paint's colours: one per catalog look, equal to the look's
// --app-bg in the page's style sheets, and index.html stamped with them.
#include "themes/first_paint.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "themes/themes.h"

namespace {

std::string readSource(const std::string& relative) {
    std::ifstream in(std::string(VMP_TEST_UI_DIR) + "/" + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first colour of the --app-bg declared in the block that `selector`
// opens in `css` ("" when there is none).
std::string declaredBackground(const std::string& css, const std::string& selector) {
    const size_t block = css.find(selector + " {");
    if (block == std::string::npos) return "";
    const size_t end = css.find('}', block);
    const std::string body = css.substr(block, end - block);
    std::smatch m;
    if (!std::regex_search(body, m, std::regex(R"(--app-bg:[^;]*?(#[0-9a-fA-F]{6}))"))) return "";
    return m[1];
}

TEST(LookBackground, EveryCatalogLookHasTheColourOfItsStyleSheet) {
    struct Case {
        const char* look;
        const char* file;
        const char* selector;
    };
    const Case cases[] = {
        {"bootstrap5", "css/base.css", ":root"},
        {"bootstrap5-pure", "lib/ui/themes/looks/bootstrap5-pure.css", "[data-look=\"bootstrap5-pure\"]"},
        {"xp", "lib/ui/themes/xp-theme.css", ".theme-xp"},
        {"vista", "lib/ui/themes/looks/vista.css", "[data-look=\"vista\"]"},
        {"win7", "lib/ui/themes/looks/win7.css", "[data-look=\"win7\"]"},
        {"macos", "lib/ui/themes/looks/macos.css", "[data-look=\"macos\"]"},
        {"vivaldi", "lib/ui/themes/looks/vivaldi.css", "[data-look=\"vivaldi\"]"},
        {"vivaldi-light", "lib/ui/themes/looks/vivaldi-light.css", "[data-look=\"vivaldi-light\"]"},
    };
    ASSERT_EQ(themes::LookValues().size(), std::size(cases)) << "a look without a row here";
    for (const Case& c : cases) {
        EXPECT_TRUE(themes::IsValidLook(c.look)) << c.look;
        const std::string declared = declaredBackground(readSource(c.file), c.selector);
        ASSERT_FALSE(declared.empty()) << c.look << ": no --app-bg in " << c.file;
        EXPECT_EQ(themes::LookBackground(c.look), declared) << c.look;
    }
    EXPECT_EQ(themes::LookBackground("nope"), themes::LookBackground("bootstrap5"));
    EXPECT_EQ(themes::LookBackground(""), themes::LookBackground("bootstrap5"));
}

TEST(StampFirstPaint, MarksRootBodyAndHead) {
    struct Case {
        const char* name;
        std::string html;
        std::string look;
        std::string want;
    };
    const Case cases[] = {
        {"replaces the body's look, adds the root's",
         "<html lang=\"en\">\n<head>\n<title>t</title></head>\n<body class=\"compact-mode\" data-look=\"vivaldi\">x</body></html>",
         "win7",
         "<html lang=\"en\" data-look=\"win7\">\n<head>\n<style>html, body { background-color: #eef3fa; }</style>\n"
         "<title>t</title></head>\n<body class=\"compact-mode\" data-look=\"win7\">x</body></html>"},
        {"xp also gets its class on both",
         "<html><head></head><body class=\"compact-mode\" data-look=\"vivaldi\"></body></html>", "xp",
         "<html data-look=\"xp\" class=\"theme-xp\"><head>\n<style>html, body { background-color: #ece9d8; }</style></head>"
         "<body class=\"theme-xp compact-mode\" data-look=\"xp\"></body></html>"},
        {"a body without attributes gains them; <header> is not <head>",
         "<html><header></header><head></head><body></body></html>", "vivaldi",
         "<html data-look=\"vivaldi\"><header></header><head>\n<style>html, body { background-color: #17181c; }</style>"
         "</head><body data-look=\"vivaldi\"></body></html>"},
        {"a value that is not a plain look name changes nothing",
         "<html><head></head><body></body></html>", "x\"><script>", "<html><head></head><body></body></html>"},
        {"missing tags are left out", "<p>fragment</p>", "macos", "<p>fragment</p>"},
    };
    for (const Case& c : cases) EXPECT_EQ(themes::StampFirstPaint(c.html, c.look), c.want) << c.name;
}

// The real start page: its one <body> tag and the look written into it.
TEST(StampFirstPaint, TheStartPageCarriesTheStoredLook) {
    const std::string stamped = themes::StampFirstPaint(readSource("index.html"), "bootstrap5-pure");
    EXPECT_NE(stamped.find("<html lang=\"en\" data-look=\"bootstrap5-pure\">"), std::string::npos);
    EXPECT_NE(stamped.find("data-look=\"bootstrap5-pure\">\n\n<nav"), std::string::npos);
    EXPECT_EQ(stamped.find("data-look=\"vivaldi\""), std::string::npos);
    EXPECT_LT(stamped.find("background-color: #ffffff"), stamped.find("bootstrap.min.css"));
}

}  // namespace
