// The quick path for plain documents must never change a result: every
// document it takes must read exactly as expat reads it, and everything
// else must reach expat. These tests compare the two readers directly.
#include "storage/xml/xml_plain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/menu.h"
#include "storage/food_format.h"
#include "storage/menu_format.h"
#include "storage/xml/xml_stream.h"
#include "temp_folder.h"

namespace storage {
namespace {

using namespace xml;

// Writes down every element and its text (pieces joined) as one line.
class Trace : public XmlSink {
public:
    Trace() : XmlSink(true) {}
    XmlSink* Child(std::string_view tag) override {
        flush();
        log_ += "<" + std::string(tag) + ">";
        return this;
    }
    void Text(std::string_view data) override { pending_ += data; }
    void End() override {
        flush();
        log_ += "</>";
    }
    const std::string& log() {
        flush();
        return log_;
    }

private:
    void flush() {
        if (!pending_.empty()) log_ += "[" + pending_ + "]";
        pending_.clear();
    }
    std::string log_, pending_;
};

struct Outcome {
    std::string error;
    std::string trace;
};

Outcome readWith(bool expatOnly, const std::string& doc) {
    static XmlStreamParser parser;
    Trace trace;
    Outcome out;
    out.error = (expatOnly ? parser.ParseWithExpat(doc, trace) : parser.Parse(doc, trace)).message();
    if (out.error.empty()) out.trace = trace.log();
    return out;
}

bool scansAsPlain(const std::string& doc) {
    PlainEvents events;
    return ScanPlainDocument(doc, events);
}

// Parse with the quick path agrees with expat alone: the same error text,
// or the same elements and text.
void expectSameAsExpat(const std::string& doc, const std::string& what) {
    const Outcome quick = readWith(false, doc), full = readWith(true, doc);
    EXPECT_EQ(quick.error, full.error) << what;
    EXPECT_EQ(quick.trace, full.trace) << what;
}

model::FoodItem sampleFood() {
    model::FoodItem f;
    f.Id = "1767225600001";
    f.NameIT = "Pane integrale 7";
    f.NameEN = "Wholemeal bread 7";
    f.NameZH = "全麦面包 7";
    f.NameAR = "خبز أسمر 7";
    f.NameHI = "गेहूं की रोटी 7";
    f.NameRU = "Цельнозерновой хлеб 7";
    f.Brand = "Nordic & Co";
    f.Kcal = 247.5;
    f.Salt = 1e-05;
    f.Vegan = true;
    f.DefaultQuantity = 80;
    f.Notes = "Check the label: <approx.> \"values\" & 'more' ]] ]>\n😀 second line";
    f.NationCodes = {"380", "250"};
    return f;
}

std::string sampleMenuFile() {
    model::Menu menu = model::NewMenu();
    menu.Name = "Menu 1 Кабачок";
    menu.MenuDate = std::chrono::year{2024} / 12 / 31;
    const model::FoodItem f = sampleFood();
    menu.Meals.find("mtLunch")->second.push_back({f.Id, 120});
    menu.Meals.find("mtDinner")->second.push_back({f.Id, 60});
    menu.UpsertFood(f);
    return MenuFileContent(menu, testing::Nations());
}

TEST(XmlPlain, TakesWhatTheStoreWritesAndReadsItAsExpatDoes) {
    const std::pair<std::string, std::string> cases[] = {
        {"food file", FoodFileContent(sampleFood(), testing::Nations())},
        {"menu file", sampleMenuFile()},
        {"empty-element root", "<Food/>"},
        {"empty-element child", "<a><b/>x<c></c></a>"},
        {"name characters", "<_a.b-c1><Name.IT>x</Name.IT><xmlish/></_a.b-c1>"},
        {"declarations", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>1</a>\n"},
        {"declaration without encoding", "<?xml version=\"1.0\"?><a/>"},
        {"predefined entities", "<a>&amp;&lt;&gt;&quot;&apos;x&amp;amp;</a>"},
        {"brackets that end no CDATA", "<a>]] ] ]&gt; ]]&gt; a]b&amp;]]</a>"},
        {"every UTF-8 length", "<a>é € 😀 \xed\x9f\xbf \xee\x80\x80 \xef\xbf\xbd \xf4\x8f\xbf\xbf</a>"},
        {"blanks around the root", " \t\n<a>\t\n</a>\n\t "},
        {"mixed content", "<a>one<b>two</b>three<c/>four</a>"},
    };
    for (const auto& [what, doc] : cases) {
        EXPECT_TRUE(scansAsPlain(doc)) << what;
        expectSameAsExpat(doc, what);
        EXPECT_TRUE(readWith(false, doc).error.empty()) << what;
    }
}

TEST(XmlPlain, LeavesEverythingElseToExpat) {
    const std::pair<std::string, std::string> cases[] = {
        // Valid documents outside the plain subset.
        {"comment", "<a>x<!-- c -->y</a>"},
        {"CDATA", "<a><![CDATA[<x>]]></a>"},
        {"processing instruction", "<a><?pi x?></a>"},
        {"doctype", "<!DOCTYPE a><a/>"},
        {"attribute", "<a b=\"1\"/>"},
        {"blank inside a tag", "<a ></a >"},
        {"prefixed name", "<f:a xmlns:f=\"urn:x\"/>"},
        {"non-ASCII name", "<café/>"},
        {"character reference", "<a>&#65;&#x42;</a>"},
        {"carriage return", "<a>x\r\ny</a>"},
        {"delete character", "<a>\x7f</a>"},
        {"byte-order mark", "\xef\xbb\xbf<a/>"},
        {"single-quoted declaration", "<?xml version='1.0' encoding='UTF-8'?><a/>"},
        {"standalone declaration", "<?xml version=\"1.0\" standalone=\"yes\"?><a/>"},
        {"no element", "  \n"},
        {"empty", ""},
        // Documents expat rejects.
        {"version 1.1", "<?xml version=\"1.1\"?><a/>"},
        {"latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>"},
        {"declaration not first", " <?xml version=\"1.0\"?><a/>"},
        {"entity declared", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"},
        {"unknown entity", "<a>&nbsp;</a>"},
        {"bare ampersand", "<a>R&D</a>"},
        {"CDATA end in text", "<a>x]]>y</a>"},
        {"control character", "<a>\x01</a>"},
        {"U+FFFE", "<a>\xef\xbf\xbe</a>"},
        {"U+FFFF", "<a>\xef\xbf\xbf</a>"},
        {"surrogate", "<a>\xed\xa0\x80</a>"},
        {"overlong", "<a>\xc0\xaf \xe0\x80\xaf</a>"},
        {"above U+10FFFF", "<a>\xf4\x90\x80\x80</a>"},
        {"stray continuation byte", "<a>\x80</a>"},
        {"cut sequence", "<a>\xe2\x82</a>"},
        {"mismatched", "<a><b>x</a></b>"},
        {"unclosed", "<a><b>x</b>"},
        {"end tag first", "</a>"},
        {"second root", "<a/><b/>"},
        {"text after the root", "<a/>x"},
        {"text before the root", "x<a/>"},
        {"less-than in text", "<a>1 < 2</a>"},
        {"name starting with a digit", "<1a/>"},
        {"unclosed after an end tag", "<a><b></b>"},
        {"unclosed after a start tag", "<a><b>"},
        {"unclosed after an empty-element tag", "<a><b/>\n"},
        {"greater-than last, in text", "<a>x>"},
    };
    for (const auto& [what, doc] : cases) {
        EXPECT_FALSE(scansAsPlain(doc)) << what;
        expectSameAsExpat(doc, what);
        // The scan stays inside the document it is given: what follows in
        // memory could otherwise complete it.
        const std::string memory = doc + "</b></a>";
        PlainEvents events;
        EXPECT_FALSE(ScanPlainDocument(std::string_view(memory).substr(0, doc.size()), events)) << what;
    }
}

// The food and menu readers take the quick path's elements in their own
// way; they must make of a document exactly what they make of it through
// expat (a comment up front sends a document there).
TEST(XmlPlain, NestingLimitIsTheSameEitherWay) {
    // `depth` nested elements, the innermost holding text or empty.
    const auto nested = [](size_t depth, bool emptyTag) {
        std::string doc;
        for (size_t i = 1; i < depth; ++i) doc += "<a>";
        doc += emptyTag ? "<b/>" : "<b>x</b>";
        for (size_t i = 1; i < depth; ++i) doc += "</a>";
        return doc;
    };
    struct Case {
        const char* name;
        size_t depth;
        bool ok;
    };
    const Case cases[] = {
        {"at the limit", xml::kMaxElementDepth, true},
        {"one past the limit", xml::kMaxElementDepth + 1, false},
        {"400,000 levels", 400000, false},
    };
    for (const Case& c : cases) {
        for (const bool emptyTag : {false, true}) {
            const std::string what = std::string(c.name) + (emptyTag ? ", empty-element tag" : "");
            const std::string doc = nested(c.depth, emptyTag);
            expectSameAsExpat(doc, what);
            EXPECT_EQ(readWith(false, doc).error.empty(), c.ok) << what;
            if (c.ok) EXPECT_TRUE(scansAsPlain(doc)) << what;
        }
    }
}

TEST(XmlPlain, FoodAndMenuReadersGetTheSameEitherWay) {
    const auto viaExpat = [](std::string doc) {
        const size_t afterDeclaration = doc.starts_with("<?xml") ? doc.find('>') + 1 : 0;
        return doc.insert(afterDeclaration, "<!-- by hand -->");
    };
    const std::string foods[] = {
        FoodFileContent(sampleFood(), testing::Nations()),
        "<Food><Id> 9 </Id><Kcal>1</Kcal><Kcal>2</Kcal><Brand> N/A </Brand><Name.EN>A &amp; B</Name.EN></Food>",
        "<Food><Id>9</Id><Nations/><Nations><NationCode>380</NationCode></Nations><Notes>  </Notes></Food>",
        "<Food><Id>9</Id><Nations></Nations><Vegan>TRUE</Vegan><Unknown>x</Unknown><DefaultQuantity/></Food>",
        "<Food><Id/><Name.IT>x</Name.IT><Nations><NationCode> it </NationCode><NationCode/></Nations></Food>",
    };
    for (const std::string& doc : foods) {
        ASSERT_TRUE(scansAsPlain(doc)) << doc;
        auto quick = ParseFoodDocument(doc, testing::Nations()), full = ParseFoodDocument(viaExpat(doc), testing::Nations());
        ASSERT_TRUE(quick.ok() && full.ok()) << doc;
        EXPECT_EQ(*quick, *full) << doc;
    }
    const std::string menu = sampleMenuFile();
    ASSERT_TRUE(scansAsPlain(menu));
    const std::string_view quickText(menu);
    const std::string commented = viaExpat(menu);
    const std::string_view fullText(commented);
    auto quick = ResolveMenu(ParseMenuContent("m.xml", &quickText, util::Status(), testing::Nations()), {});
    auto full = ResolveMenu(ParseMenuContent("m.xml", &fullText, util::Status(), testing::Nations()), {});
    ASSERT_TRUE(quick.ok() && full.ok());
    EXPECT_EQ(quick->Name, full->Name);
    EXPECT_EQ(quick->MenuDate, full->MenuDate);
    EXPECT_EQ(quick->Meals, full->Meals);
    EXPECT_EQ(quick->Foods, full->Foods);
}

// Every small corruption of the store's own files must read the same
// either way: accepted with the same content, or rejected with the same
// error. This walks the places where the quick path could go wrong.
TEST(XmlPlain, CorruptedFilesReadAsExpatReadsThem) {
    const std::string bytes[] = {"<", ">", "&", "/", "]", ";", " ", "\r", "\x01", "\xff", "\xc3", "\xbf", ":", "!", "?"};
    for (const std::string& doc : {FoodFileContent(sampleFood(), testing::Nations()), sampleMenuFile()}) {
        for (size_t i = 0; i < doc.size(); ++i) {
            for (const std::string& b : bytes) {
                std::string changed = doc;
                changed.replace(i, 1, b);
                expectSameAsExpat(changed, "byte " + std::to_string(i) + " replaced by " + b);
                std::string inserted = doc;
                inserted.insert(i, b);
                expectSameAsExpat(inserted, "byte " + b + " inserted at " + std::to_string(i));
            }
            expectSameAsExpat(doc.substr(0, i), "cut at " + std::to_string(i));
            expectSameAsExpat(doc.substr(0, i) + doc.substr(i + 1), "byte " + std::to_string(i) + " removed");
            if (::testing::Test::HasFailure()) return;  // one report is enough to debug
        }
    }
}

}  // namespace
}  // namespace storage
