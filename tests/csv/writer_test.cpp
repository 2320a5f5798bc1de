#include "csv/writer.h"

#include <gtest/gtest.h>

#include "csv/reader.h"

namespace {

TEST(CsvWrite, NumberText) {
    const std::tuple<double, int, const char*> cases[] = {
        {6.6000000000000005, 2, "6.6"}, {128.0, 1, "128"}, {0.125, 2, "0.12"}, {-0.001, 1, "0"},
        {1e6, -1, "1000000"},           {12.5, -1, "12.5"}, {NAN, 1, ""},      {1234567.891, 2, "1234567.89"},
    };
    for (const auto& [value, decimals, want] : cases) EXPECT_EQ(csv::NumberText(value, decimals), want) << value;
}

TEST(CsvWrite, QuotesGuardsAndLineEnds) {
    csv::Table t{{"name", "value"},
                 {{csv::Cell::Text("plain"), csv::Cell::Number(-3.5)},
                  {csv::Cell::Text("a,b \"q\""), csv::Cell::Number(2, 1)},
                  {csv::Cell::Text("=SUM(A1:A2)"), csv::Cell::Text("line\nbreak")},
                  {csv::Cell::Text("-1"), csv::Cell::Text("+x")},
                  {csv::Cell::Text("@cmd"), csv::Cell::Text("\tlead")},
                  {csv::Cell::Text("Café 扁桃仁"), csv::Cell::Text("")}}};
    const std::string text = csv::WriteCsv(t);
    EXPECT_EQ(text,
              "name,value\r\n"
              "plain,-3.5\r\n"
              "\"a,b \"\"q\"\"\",2\r\n"
              "'=SUM(A1:A2),\"line\nbreak\"\r\n"
              "'-1,'+x\r\n"
              "'@cmd,'\tlead\r\n"
              "Café 扁桃仁,\r\n");
    // What a reader gets back: the texts (guarded) and the numbers as numbers.
    auto back = csv::ReadAll(text);
    ASSERT_TRUE(back.ok()) << back.error();
    ASSERT_EQ(back->size(), 7u);
    EXPECT_EQ((*back)[2].fields, (std::vector<std::string>{"a,b \"q\"", "2"}));
    EXPECT_EQ((*back)[3].fields, (std::vector<std::string>{"'=SUM(A1:A2)", "line\nbreak"}));
    EXPECT_EQ(std::stod((*back)[1].fields[1]), -3.5);
}

TEST(CsvWrite, MarkdownEscapesAndAligns) {
    csv::Table t{{"Food", "Grams"},
                 {{csv::Cell::Text("a|b"), csv::Cell::Number(150)},
                  {csv::Cell::Text("two\nlines \\ slash"), csv::Cell::Number(0.5, 1)}}};
    EXPECT_EQ(csv::WriteMarkdown(t),
              "| Food | Grams |\n"
              "| --- | ---: |\n"
              "| a\\|b | 150 |\n"
              "| two<br>lines \\\\ slash | 0.5 |\n");
}

}  // namespace
