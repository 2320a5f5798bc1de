// Decoding single locale documents.
#include <gtest/gtest.h>

#include <string>

#include "i18n/catalogs.h"

namespace {

using i18n::parseLocaleXML;

TEST(ParseLocaleXML, DecodesRootAttributesAndStrings) {
    auto c = parseLocaleXML(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<locale code=\"  DE \" label=\" Deutsch \" extra=\"x\">\n"
        "  <string id=\" a.b \">  Tom &amp; Jerry &lt;&gt; &quot;x&quot; &apos;y&apos; &#233;  </string>\n"
        "  <string id=\"  \">ignored: blank id</string>\n"
        "  <string id=\"dup\">first</string>\n"
        "  <other id=\"o\">not a string</other>\n"
        "  <string id=\"dup\">second</string>\n"
        "  <string id=\"lead\">  <![CDATA[<raw>]]> tail\n  </string>\n"
        "  <string id=\"nested\">outer<b>inner</b></string>\n"
        "</locale>\n");
    ASSERT_TRUE(c.ok()) << c.error();
    EXPECT_EQ(c->code, "de");
    EXPECT_EQ(c->label, "Deutsch");
    const i18n::StringMap want = {
        {"a.b", "Tom & Jerry <> \"x\" 'y' \xC3\xA9"},
        {"dup", "second"},
        {"lead", "<raw> tail"},
        {"nested", "outer"},
    };
    EXPECT_EQ(c->strings, want);
}

TEST(ParseLocaleXML, AcceptsCRLFLineEnds) {
    auto c = parseLocaleXML(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<locale code=\"fr\" label=\"Fran\xC3\xA7" "ais\">\r\n"
        "  <string id=\"two.lines\">\r\n  un\r\ndeux\r\n  </string>\r\n"
        "</locale>\r\n");
    ASSERT_TRUE(c.ok()) << c.error();
    EXPECT_EQ(c->code, "fr");
    EXPECT_EQ(c->strings.at("two.lines"), "un\ndeux");
}

TEST(ParseLocaleXML, LabelDefaultsToCode) {
    auto c = parseLocaleXML("<l code=\"xx\" label=\"   \"><string id=\"a\">b</string></l>");
    ASSERT_TRUE(c.ok()) << c.error();
    EXPECT_EQ(c->label, "xx");
}

TEST(ParseLocaleXML, RequiresCode) {
    for (const char* doc : {"<locale label=\"X\"/>", "<locale code=\" \t\n \" label=\"X\"/>"}) {
        auto c = parseLocaleXML(doc);
        ASSERT_FALSE(c.ok()) << doc;
        EXPECT_EQ(c.error(), "locale xml requires code attribute") << doc;
    }
}

// Documents the strict reader must refuse; none of them may come back as a
// catalog, whatever else they contain.
TEST(ParseLocaleXML, RefusesMalformedAndUnsafeDocuments) {
    const struct {
        const char* what;
        std::string doc;
    } cases[] = {
        {"empty document", ""},
        {"unclosed root", "<locale code=\"en\"><string id=\"a\">b</string>"},
        {"mismatched tag", "<locale code=\"en\"><string id=\"a\">b</strin></locale>"},
        {"unknown entity", "<locale code=\"en\"><string id=\"a\">&nbsp;</string></locale>"},
        {"bad UTF-8", "<locale code=\"en\"><string id=\"a\">\xC3\x28</string></locale>"},
        {"other encoding declared",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><locale code=\"en\"/>"},
        {"internal entity declared",
         "<!DOCTYPE locale [<!ENTITY who \"World\">]>"
         "<locale code=\"en\"><string id=\"a\">&who;</string></locale>"},
        {"declared but unused entity",
         "<!DOCTYPE locale [<!ENTITY who \"World\">]><locale code=\"en\"/>"},
        {"entity expansion bomb",
         "<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
         "<l code=\"en\"><string id=\"x\">&b;</string></l>"},
        {"external entity declared",
         "<!DOCTYPE locale [<!ENTITY ext SYSTEM \"file:///etc/passwd\">]>"
         "<locale code=\"en\"><string id=\"a\">&ext;</string></locale>"},
        {"parameter entity declared",
         "<!DOCTYPE locale [<!ENTITY % p \"x\">]><locale code=\"en\"/>"},
        {"entity left to an external subset",
         "<!DOCTYPE locale SYSTEM \"locale.dtd\">"
         "<locale code=\"en\"><string id=\"a\">&ext;</string></locale>"},
        {"content after the root", "<locale code=\"en\"/><locale code=\"de\"/>"},
    };
    for (const auto& tc : cases) {
        auto c = parseLocaleXML(tc.doc);
        EXPECT_FALSE(c.ok()) << tc.what;
        if (!c.ok()) {
            EXPECT_NE(c.error(), "locale xml requires code attribute") << tc.what;
        }
    }
}

TEST(ParseLocaleXML, AcceptsLowerCaseEncodingAndNoDeclaration) {
    EXPECT_TRUE(parseLocaleXML("<?xml version=\"1.0\" encoding=\"utf-8\"?><l code=\"en\"/>").ok());
    EXPECT_TRUE(parseLocaleXML("<l code=\"en\"/>").ok());
}

}  // namespace
