#include "storage/xml.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "model/coerce.h"
#include "util/numfmt.h"
#include "util/unicode.h"

namespace storage {
namespace {

TEST(XmlRoot, BuildsTreeWithOwnTextTrimmed) {
    auto root = parseXMLRoot(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE Food>\n"
        "<f:Food xmlns:f=\"urn:x\" a=\"1\">\n"
        "  <Name> Ap<!-- comment -->ple <b>inner</b>! </Name>\n"
        "  <Notes><![CDATA[<raw> &]]> &amp; &#65;&#x42;</Notes>\n"
        "  <?pi ignored?>\n"
        "</f:Food>\n");
    ASSERT_TRUE(root.ok()) << root.error();
    EXPECT_EQ(root->Tag, "Food");
    ASSERT_EQ(root->Children.size(), 2u);
    const xmlNode* name = root->FirstChild("Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Text, "Apple !");  // pieces around the comment and the child joined
    EXPECT_EQ(name->Children.at(0).Text, "inner");
    EXPECT_EQ(root->FirstChild("Notes")->Text, "<raw> & & AB");
    EXPECT_EQ(root->FirstChild("name"), nullptr);  // tags compare exactly
}

TEST(XmlRoot, DocumentsWithoutElementsGiveEmptyRoot) {
    for (const char* doc : {"", "  \n", "<!-- only a comment -->", "<?xml version=\"1.0\"?>\n"}) {
        auto root = parseXMLRoot(doc);
        ASSERT_TRUE(root.ok()) << doc << ": " << root.error();
        EXPECT_EQ(root->Tag, "") << doc;
        EXPECT_TRUE(root->Children.empty()) << doc;
    }
}

TEST(XmlRoot, RejectsWhatStrictXMLRejects) {
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", "<Food><Id>1</Id>"},
        {"mismatched", "<Food><Id>1</Name></Food>"},
        {"unknown entity", "<Food>&nbsp;</Food>"},
        {"entity declared", "<!DOCTYPE Food [<!ENTITY a \"x\">]><Food>&a;</Food>"},
        {"entity declared, unused", "<!DOCTYPE Food [<!ENTITY a \"x\">]><Food/>"},
        {"parameter entity", "<!DOCTYPE Food [<!ENTITY % p \"x\">]><Food/>"},
        {"external entity", "<!DOCTYPE Food [<!ENTITY e SYSTEM \"/etc/passwd\">]><Food>&e;</Food>"},
        {"undefined entity with external DTD", "<!DOCTYPE Food SYSTEM \"food.dtd\"><Food>&e;</Food>"},
        {"nested entities", "<!DOCTYPE F [<!ENTITY a \"aa\"><!ENTITY b \"&a;&a;\">]><F>&b;</F>"},
        {"version 1.1", "<?xml version=\"1.1\"?><Food/>"},
        {"latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Food/>"},
        {"control character", "<Food>a\x01</Food>"},
        {"control reference", "<Food>&#1;</Food>"},
        {"invalid UTF-8", "<Food>\xc3\x28</Food>"},
        {"U+FFFE", "<Food>\xef\xbf\xbe</Food>"},
        {"text outside root", "hello"},
        {"second root", "<a/><b/>"},
    };
    for (const auto& [what, doc] : cases) EXPECT_FALSE(parseXMLRoot(doc).ok()) << what;
    EXPECT_TRUE(parseXMLRoot("<?xml version=\"1.0\" encoding=\"utf-8\"?><Food/>").ok());
    EXPECT_TRUE(parseXMLRoot("<?xml version='1.0' encoding='UTF-8' standalone='yes'?><Food/>").ok());
    EXPECT_TRUE(parseXMLRoot("\xef\xbb\xbf<Food/>").ok());  // a byte-order mark is fine
}

TEST(XmlChildren, Readers) {
    auto root = parseXMLRoot(
        "<r><F>12,5</F><F2> 1e3 </F2><I> 250 </I><I2>250.0</I2><I3>-4</I3>"
        "<B>TRUE</B><B2>1</B2><B3>yes</B3><B4> true </B4><B>false</B></r>");
    ASSERT_TRUE(root.ok());
    EXPECT_EQ(floatText(*root, "F"), 0);
    EXPECT_EQ(floatText(*root, "F2"), 1000);
    EXPECT_EQ(floatText(*root, "missing"), 0);
    EXPECT_EQ(intText(*root, "I", 7), 250);
    EXPECT_EQ(intText(*root, "I2", 7), 7);
    EXPECT_EQ(intText(*root, "I3", 7), -4);
    EXPECT_EQ(intText(*root, "missing", 7), 7);
    EXPECT_TRUE(boolText(*root, "B"));  // the first B counts
    EXPECT_FALSE(boolText(*root, "B2"));
    EXPECT_FALSE(boolText(*root, "B3"));
    EXPECT_TRUE(boolText(*root, "B4"));
    EXPECT_FALSE(boolText(*root, "missing"));
}

// Plain decimals take a shortcut; every text must still read exactly as the
// general decimal parser reads it, down to the last bit and the sign of 0.
TEST(XmlChildren, FloatTextAgreesBitForBitWithTheDecimalParser) {
    const auto reference = [](std::string_view text) {
        return model::ParseDecimalFloat(util::TrimSpace(text)).value_or(0.0);
    };
    const auto expectSame = [&](const std::string& text) {
        const double got = floatFromText(text), want = reference(text);
        EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(want)) << "\"" << text << "\"";
    };
    for (const char* text : {"0", "-0", "+0", "-0.0", "0.1", "0.3", "0.7", "1.1", "2.675", "-1.5", "+7.25",
                             "247.5", "0.000000000000001", "123456789012345", "1234567890.12345",
                             "999999999999999", "1234567890123456", "9007199254740993", "0.1000000000000001",
                             "00000000000000000001", "5.", ".5", "1e5", "1E-5", "1.5e+3", "--1", "+-1", "1.2.3",
                             "12,5", "", " ", " 42 ", "\u00a042\u3000", "inf", "nan", "0x10", "1_000", "١٢"}) {
        expectSame(text);
    }
    // Values as the writer produces them: shortest round-trip texts.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        const int decimals = static_cast<int>(rng() % 8);
        const double scale = std::pow(10.0, static_cast<double>(rng() % 10));
        double v = std::uniform_real_distribution<double>(-1.0, 1.0)(rng) * scale;
        v = std::round(v * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
        expectSame(util::FormatFloat(v));
        expectSame(std::to_string(v));
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(XmlWrite, EscapeAndTextElements) {
    EXPECT_EQ(escapeXML("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d\"e'f");
    std::string out;
    writeTextElem(out, "Notes", "", 2);
    writeTextElem(out, "Name", " R&D <x> ", 0);
    EXPECT_EQ(out, "    <Notes></Notes>\n<Name> R&amp;D &lt;x&gt; </Name>\n");
}

TEST(XmlWrite, ForbiddenCharactersAreLeftOutSoTheFileReadsBack) {
    const std::string text = std::string("a\x01\x08\tb\x1f\x7f\r\nc\xef\xbf\xbf") + "d\xff" + "é\u00a0";
    std::string out;
    writeTextElem(out, "T", text, 0);
    EXPECT_EQ(out, "<T>a\tb\x7f\r\ncd\uFFFDé\u00a0</T>\n");
    auto root = parseXMLRoot(out);
    ASSERT_TRUE(root.ok()) << root.error();
    EXPECT_EQ(root->Text, "a\tb\x7f\ncd\uFFFDé");  // CR LF reads as LF; trailing blanks trimmed
}

TEST(XmlText, TrimWhiteSpaceAgreesWithTheUnicodeTrim) {
    // Every White_Space character, a few that are not, and invalid bytes.
    const char32_t spaces[] = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0x85, 0xA0, 0x1680, 0x2000, 0x2005, 0x200A,
                               0x2028, 0x2029, 0x202F, 0x205F, 0x3000};
    const std::string others[] = {"a", "é", "\xe2\x80\x8b" /* U+200B is no white space */, "\xff", "\xe2\x80", "x y", ""};
    for (char32_t sp : spaces) {
        std::string blank;
        util::AppendUTF8(blank, sp);
        for (const std::string& core : others) {
            for (const std::string& text : {blank + core + blank, core + blank, blank + core, blank + blank}) {
                EXPECT_EQ(std::string(TrimWhiteSpace(text)), util::TrimSpace(text)) << std::hex << static_cast<unsigned>(sp) << " " << core;
            }
        }
    }
}

TEST(XmlText, LowerCasedAgreesWithTheUnicodeLowerCase) {
    for (const std::string text : {"", "apple", "Apple 12", "WHOLEMEAL BREAD", "@[`{ AZaz09", "Äpfel", "ÉCOLE",
                                   "Яблоко", "İstanbul", "ΣΟΦΊΑ", "苹果 7", "a\xff B", "Mixed Ünïcode Tail"}) {
        EXPECT_EQ(LowerCased(text), util::ToLower(text)) << text;
    }
}

}  // namespace
}  // namespace storage
