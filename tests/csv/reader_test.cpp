#include "csv/reader.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::vector<std::string>>;

Fields fieldsOf(const std::vector<csv::Record>& records) {
    Fields out;
    for (const csv::Record& r : records) out.push_back(r.fields);
    return out;
}

TEST(CsvRead, TabSeparatedKeepsCommasQuotesAndBlanks) {
    auto got = csv::ReadAll("code\tproduct_name\tbrands\n123\t Oats, rolled \t\"A\tB\"\n", {'\t', true});
    ASSERT_TRUE(got.ok()) << got.error();
    EXPECT_EQ(fieldsOf(*got), (Fields{{"code", "product_name", "brands"}, {"123", " Oats, rolled ", "A\tB"}}));
}

TEST(CsvRead, BareTabSeparatedKeepsQuotationMarks) {
    auto got = csv::ReadAll("code\tproduct_name\n1\tLa \"Bonne\" Mere\n2\t\"x\n", {'\t', false});
    ASSERT_TRUE(got.ok()) << got.error();
    EXPECT_EQ(fieldsOf(*got), (Fields{{"code", "product_name"}, {"1", "La \"Bonne\" Mere"}, {"2", "\"x"}}));
}

TEST(CsvRead, FaultsNameTheLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb\n\"open\nstill open", "line 3: unterminated quoted field"},
        {"a,b\n1,\"x\"y\n", "line 2: unexpected text after a quoted field"},
        {"a\n\nb\"c\n", "line 3: quotation mark inside an unquoted field"},
    };
    for (const auto& [text, error] : cases) {
        auto got = csv::ReadAll(text);
        ASSERT_FALSE(got.ok()) << text;
        EXPECT_EQ(got.error(), error) << text;
    }
}

// A lone carriage return ends a record as a line feed does (old Mac files),
// so it starts a new line too: records after one must not lose their line.
TEST(CsvRead, LoneCarriageReturnsCountAsLineEnds) {
    struct Case {
        std::string text;
        Fields fields;
        std::vector<int> lines;
    };
    const Case cases[] = {
        {"a\rb\rc", {{"a"}, {"b"}, {"c"}}, {1, 2, 3}},
        {"a,b\r\nc\r\r\nd\n", {{"a", "b"}, {"c"}, {"d"}}, {1, 2, 4}},
        {"a\r\nb\n\"q\rq\"\rc", {{"a"}, {"b"}, {"q\rq"}, {"c"}}, {1, 2, 3, 5}},
    };
    for (const Case& c : cases) {
        auto got = csv::ReadAll(c.text);
        ASSERT_TRUE(got.ok()) << got.error();
        EXPECT_EQ(fieldsOf(*got), c.fields) << c.text;
        std::vector<int> lines;
        for (const csv::Record& r : *got) lines.push_back(r.line);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    auto fault = csv::ReadAll("a\rb\rc\"d\r");
    ASSERT_FALSE(fault.ok());
    EXPECT_EQ(fault.error(), "line 3: quotation mark inside an unquoted field");
}

TEST(CsvRead, StopsWhenTheCallerSaysSo) {
    std::vector<int> lines;
    util::Status st = csv::ReadRecords("a\nb\nc\n\"never closed", csv::Dialect{}, [&](csv::Record&& r) {
        lines.push_back(r.line);
        return lines.size() < 2;
    });
    EXPECT_TRUE(st.ok()) << st.message();
    EXPECT_EQ(lines, (std::vector<int>{1, 2}));
}

}  // namespace
