#include "templategen/csv.h"

#include <gtest/gtest.h>

namespace templategen {
namespace {

using Fields = std::vector<std::vector<std::string>>;

Fields fieldsOf(const std::vector<CsvRecord>& records) {
    Fields out;
    for (const CsvRecord& r : records) out.push_back(r.fields);
    return out;
}

TEST(ParseCsv, SplitsRecordsAndFields) {
    struct Case {
        const char* name;
        std::string text;
        Fields want;
    };
    const Case cases[] = {
        {"plain", "a,b,c\n1,2,3\n", {{"a", "b", "c"}, {"1", "2", "3"}}},
        {"no final line break", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"crlf line ends", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"empty fields kept", ",x,\n", {{"", "x", ""}}},
        {"quoted comma", "\"Broad beans (dried, boiled)\",2\n", {{"Broad beans (dried, boiled)", "2"}}},
        {"doubled quotation mark", "\"say \"\"hi\"\"\",x\n", {{"say \"hi\"", "x"}}},
        {"line break inside quotes", "\"one\ntwo\",x\n", {{"one\ntwo", "x"}}},
        {"quoted field after a comma", "a,\"b,c\"\n", {{"a", "b,c"}}},
        {"empty quoted field", "\"\"\n", {{""}}},
        {"blank lines skipped", "a\n\n\nb\n\n", {{"a"}, {"b"}}},
        {"byte order mark ignored", "\xEF\xBB\xBFkey,id\n", {{"key", "id"}}},
        {"multi-byte text untouched", "Миндаль,扁桃仁,बादाम\n", {{"Миндаль", "扁桃仁", "बादाम"}}},
    };
    for (const Case& c : cases) {
        auto got = ParseCsv(c.text);
        ASSERT_TRUE(got.ok()) << c.name << ": " << got.error();
        EXPECT_EQ(fieldsOf(*got), c.want) << c.name;
    }
}

TEST(ParseCsv, RecordsStartLinesCountQuotedLineBreaks) {
    auto got = ParseCsv("h\n\"a\nb\"\n\nc\n");
    ASSERT_TRUE(got.ok()) << got.error();
    ASSERT_EQ(got->size(), 3u);
    EXPECT_EQ((*got)[0].line, 1);
    EXPECT_EQ((*got)[1].line, 2);
    EXPECT_EQ((*got)[2].line, 5);
}

TEST(ParseCsv, RejectsMalformedQuoting) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"a\n\"never closed,x\n", "line 2: unterminated quoted field"},
        {"\"closed\"then,x\n", "line 1: unexpected text after a quoted field"},
        {"a\nhalf\"quoted\n", "line 2: quotation mark inside an unquoted field"},
    };
    for (const Case& c : cases) {
        auto got = ParseCsv(c.text);
        ASSERT_FALSE(got.ok()) << c.text;
        EXPECT_EQ(got.error(), c.error) << c.text;
    }
}

}  // namespace
}  // namespace templategen
