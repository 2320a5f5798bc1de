// The toolkit-free rules of the web view layer: origins, trust, navigation,
// and the framing of answers as data.
#include "webview/protocol.h"

#include <gtest/gtest.h>

#include <string>

#include "util/json.h"

namespace {

TEST(Origin, NormalisesOrRejects) {
    struct Case {
        const char* url;
        const char* origin;
    } cases[] = {
        {"http://127.0.0.1:8080/index.html", "http://127.0.0.1:8080"},
        {"HTTP://LocalHost:80/", "http://localhost:80"},
        {"http://127.0.0.1/", "http://127.0.0.1:80"},
        {"https://example.com", "https://example.com:443"},
        {"http://[::1]:9000/x?y#z", "http://[::1]:9000"},
        {"http://127.0.0.1:0080/", "http://127.0.0.1:80"},
        // The host is what follows the last "@", never what precedes it.
        {"http://127.0.0.1:8080@evil.example/", "http://evil.example:80"},
        {"http://127.0.0.1:8080\\@evil.example/", "http://127.0.0.1:8080"},
        {"about:blank", ""},
        {"data:text/html,<p>", ""},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"http://", ""},
        {"http://host:99999/", ""},
        {"http://host:12a/", ""},
        {"http://[::1/", ""},
        {"", ""},
        {"1http://x/", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(webview::Origin(c.url), c.origin) << c.url;
}

TEST(Trust, OnlyTheLoopbackOriginTheHostChoseIsAnswered) {
    const std::string served = "http://127.0.0.1:41234";
    struct Case {
        const char* trusted;
        const char* page;
        bool answered;
    } cases[] = {
        {served.c_str(), "http://127.0.0.1:41234/", true},
        {served.c_str(), "http://127.0.0.1:41234/index.html?x=1#y", true},
        {served.c_str(), "http://127.0.0.1:41235/", false},     // another port is another origin
        {served.c_str(), "http://localhost:41234/", false},     // another host spelling too
        {served.c_str(), "https://127.0.0.1:41234/", false},
        {served.c_str(), "about:blank", false},
        {served.c_str(), "", false},
        {"http://localhost:5000", "http://localhost:5000/a", true},
        {"http://[::1]:5000", "http://[::1]:5000/", true},
        {"http://example.com:80", "http://example.com/", false},  // not loopback
        {"https://127.0.0.1:443", "https://127.0.0.1/", false},   // not http
        {"", "", false},
        {"http://127.0.0.1:41234/", "http://127.0.0.1:41234/", false},  // not a normalised origin
    };
    for (const Case& c : cases) {
        EXPECT_EQ(webview::IsTrustedCaller(c.trusted, c.page), c.answered) << c.trusted << " " << c.page;
    }
}

TEST(Navigation, StaysOnTheTrustedOrigin) {
    const char* trusted = "http://127.0.0.1:41234";
    struct Case {
        const char* target;
        bool allowed;
    } cases[] = {
        {"http://127.0.0.1:41234/", true},
        {"http://127.0.0.1:41234/other/page.html", true},
        {"about:blank", true},
        {"about:srcdoc", true},
        {"http://127.0.0.1:41235/", false},
        {"https://example.com/", false},
        {"file:///etc/passwd", false},
        {"data:text/html,hi", false},
        {"javascript:void(0)", false},
    };
    for (const Case& c : cases) EXPECT_EQ(webview::IsNavigationAllowed(trusted, c.target), c.allowed) << c.target;
    EXPECT_FALSE(webview::IsNavigationAllowed("", "http://127.0.0.1:41234/"));
    EXPECT_TRUE(webview::IsNavigationAllowed("", "about:blank"));
}

TEST(Navigation, OnlyWebAddressesGoToTheBrowser) {
    EXPECT_TRUE(webview::OpensInBrowser("https://www.vantrel.example/donate"));
    EXPECT_TRUE(webview::OpensInBrowser("http://example.com"));
    for (const char* uri : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c", "about:blank", "ftp://x/",
                            "data:text/html,x", "http://", ""}) {
        EXPECT_FALSE(webview::OpensInBrowser(uri)) << uri;
    }
}

TEST(CallId, AcceptsOnlyThePageMadeForm) {
    EXPECT_TRUE(webview::IsValidCallId("lq3k9-abc123.17"));
    EXPECT_TRUE(webview::IsValidCallId(std::string(64, 'a')));
    for (const std::string& id : {std::string(), std::string(65, 'a'), std::string("a\"b"), std::string("a b"),
                                 std::string("a\\u0022"), std::string("x');alert(1);('")}) {
        EXPECT_FALSE(webview::IsValidCallId(id)) << id;
    }
}

// A quoted text must be plain ASCII and must read back, as JSON, to the
// original text (invalid UTF-8 reading back as U+FFFD).
TEST(QuoteJS, IsPrintableASCIIAndRoundTrips) {
    const std::string line_separator = "\xE2\x80\xA8";
    const std::string awkward = "q\"b\\s/</script><!--&\n\r\t\x01\x7F" + line_separator + "\xE2\x80\xA9" +
                                "\xF0\x9F\x98\x80 caf\xC3\xA9 \xE4\xB8\xAD";
    struct Case {
        std::string in;
        std::string back;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {awkward, awkward},
        {"bad \xC3 tail", "bad \xEF\xBF\xBD tail"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},   // an encoded surrogate is invalid
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                   // overlong "/"
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
        {std::string("nul\0in", 6), std::string("nul\0in", 6)},
    };
    for (const Case& c : cases) {
        const std::string quoted = webview::QuoteJS(c.in);
        for (char ch : quoted) {
            ASSERT_TRUE(ch >= 0x20 && ch < 0x7F) << "byte " << int(static_cast<unsigned char>(ch)) << " in " << quoted;
        }
        for (const char* bad : {"<", ">", "&", "/"}) EXPECT_EQ(quoted.find(bad), std::string::npos) << quoted;
        auto parsed = util::ParseJSON(quoted);
        ASSERT_TRUE(parsed.ok()) << quoted << ": " << parsed.error();
        EXPECT_EQ(parsed->get<std::string>(), c.back);
    }
    EXPECT_EQ(webview::QuoteJS("\xF0\x9F\x98\x80"), "\"\\ud83d\\ude00\"");
}

// An answer handed to the page as ASCII is the same JSON value: text beyond
// ASCII inside strings becomes escapes, everything else is left as it is.
TEST(AsciiJSON, SameValueInASCII) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"[]", "[]"},
        {R"({"a":"b\"c","n":-1.5e3,"t":true})", R"({"a":"b\"c","n":-1.5e3,"t":true})"},
        {"{\"caf\xC3\xA9\":\"\xE4\xB8\xAD\xE6\x96\x87\"}", R"({"caf\u00e9":"\u4e2d\u6587"})"},
        {"[\"\xF0\x9F\x98\x80\"]", R"(["\ud83d\ude00"])"},
        {"[\"\xE2\x80\xA8\"]", R"(["\u2028"])"},
    };
    for (const Case& c : cases) {
        const std::string ascii = webview::AsciiJSON(c.in);
        EXPECT_EQ(ascii, c.out);
        auto before = util::ParseJSON(c.in);
        auto after = util::ParseJSON(ascii);
        ASSERT_TRUE(before.ok() && after.ok()) << c.in;
        EXPECT_EQ(*before, *after) << c.in;
    }
}

// The answer carries the result as a string literal argument: whatever the
// result text holds, the script is one call with three arguments.
TEST(AnswerScript, CarriesTheResultAsData) {
    const std::string result = "\"\");alert(1);//\u2028</script>";
    const std::string script = webview::AnswerScript("abc.1", 0, result);
    const std::string prefix = "window.__webview__&&window.__webview__.answer(\"abc.1\",0,";
    ASSERT_EQ(script.substr(0, prefix.size()), prefix);
    ASSERT_EQ(script.substr(script.size() - 2), ");");
    const std::string literal = script.substr(prefix.size(), script.size() - prefix.size() - 2);
    auto parsed = util::ParseJSON(literal);
    ASSERT_TRUE(parsed.ok()) << literal;
    EXPECT_EQ(parsed->get<std::string>(), result);

    EXPECT_NE(webview::AnswerScript("x.2", -1, "1").find(",-1,\"1\");"), std::string::npos);
}

TEST(Scripts, NamesAndTokenAreQuoted) {
    EXPECT_EQ(webview::BindScript("get_foods"), "window.__webview__&&window.__webview__.bind(\"get_foods\");");
    EXPECT_EQ(webview::UnbindScript("a\"b"), "window.__webview__&&window.__webview__.unbind(\"a\\\"b\");");
    const std::string boot = webview::BootstrapScript("t\"k");
    EXPECT_NE(boot.find("var token = \"t\\\"k\";"), std::string::npos);
    EXPECT_NE(boot.find("handlers[\"__webview__\"]"), std::string::npos);
    EXPECT_EQ(boot.find('@'), std::string::npos) << "a placeholder was left in the script";
}

}  // namespace
