#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "util/files.h"
#include "util/json.h"
#include "util/numfmt.h"
#include "util/paths.h"
#include "util/unicode.h"

namespace {

TEST(FormatFloat, ShortestTextWithGoStyleExponents) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},          {4, "4"},           {4.5, "4.5"},      {0.1, "0.1"},
        {100000, "100000"}, {1e6, "1e+06"},     {1234567, "1.234567e+06"},
        {0.0001, "0.0001"}, {0.00001, "1e-05"}, {-2.5e-7, "-2.5e-07"},
        {1e21, "1e+21"},   {123456.7, "123456.7"}, {0.1 + 0.2, "0.30000000000000004"},
        {std::numeric_limits<double>::infinity(), "+Inf"}, {-std::numeric_limits<double>::infinity(), "-Inf"},
        {std::nan(""), "NaN"},
    };
    for (const auto& [v, want] : cases) EXPECT_EQ(util::FormatFloat(v), want) << want;
}

TEST(FormatJSONNumber, PlainBetweenOneMillionthAndOneE21) {
    const std::pair<double, const char*> cases[] = {
        {1e6, "1000000"}, {1e20, "100000000000000000000"}, {1e21, "1e+21"},
        {0.000001, "0.000001"}, {1e-7, "1e-7"}, {-12.5, "-12.5"}, {1700000000000, "1700000000000"},
    };
    for (const auto& [v, want] : cases) EXPECT_EQ(util::FormatJSONNumber(v), want) << want;
    EXPECT_EQ(util::FormatPlainShortest(1e2), "100");
    EXPECT_EQ(util::FormatPlainShortest(1.5e-7), "0.00000015");
}

TEST(DumpJSON, KeysInByteOrderAndHtmlCharactersEscaped) {
    util::Json v = util::Json::parse(R"({"b": 1, "a": "<x> & y", "B": [], "c": {}, "d": 2.5, "e": "\u2028\n"})");
    EXPECT_EQ(util::DumpJSON(v),
              R"({"B":[],"a":"\u003cx\u003e \u0026 y","b":1,"c":{},"d":2.5,"e":"\u2028\n"})");
    EXPECT_EQ(util::DumpJSONIndented(util::Json::parse(R"({"z": [1, {"k": null}], "e": []})")),
              "{\n  \"e\": [],\n  \"z\": [\n    1,\n    {\n      \"k\": null\n    }\n  ]\n}");
}

TEST(DumpJSON, InvalidUtf8BecomesReplacementCharacter) {
    EXPECT_EQ(util::QuoteJSON("a\xFF" "b"), "\"a\xEF\xBF\xBD" "b\"");
    EXPECT_EQ(util::QuoteJSON("\x01"), "\"\\u0001\"");
}

TEST(ParseJSONFloats, EveryNumberBecomesADouble) {
    auto v = util::ParseJSONFloats(R"({"a": 3, "b": [1, -2, 1.5]})");
    ASSERT_TRUE(v.ok());
    EXPECT_TRUE((*v)["a"].is_number_float());
    EXPECT_TRUE((*v)["b"][1].is_number_float());
    EXPECT_EQ((*v)["b"][1].get<double>(), -2.0);
}

TEST(FindKey, ExactFirstThenWithoutCase) {
    auto v = util::Json::parse(R"({"Deployment": "a", "deployment": "b", "Other": 1})");
    EXPECT_EQ(util::FindKey(v, "deployment")->get<std::string>(), "b");
    EXPECT_EQ(util::FindKey(v, "other")->get<int>(), 1);
    EXPECT_EQ(util::FindKey(v, "missing"), nullptr);
}

TEST(Unicode, TrimAndCase) {
    EXPECT_EQ(util::TrimSpace("\u00A0\u3000 a b \t\u2029"), "a b");
    EXPECT_EQ(util::TrimSpace("\xFF "), "\xFF");
    EXPECT_EQ(util::ToLower("ÄBÇ"), "äbç");
    EXPECT_EQ(util::ToUpper("straße"), "STRAßE");  // simple mapping keeps ß
    EXPECT_EQ(util::CodePointCount("añ中😀"), 4u);
}

TEST(Paths, JoinRelBase) {
    EXPECT_EQ(util::JoinPath("/a/b", "../c"), "/a/c");
    EXPECT_EQ(util::JoinPath("", "x"), "x");
    EXPECT_EQ(*util::RelPath("/t", "/t/a/b"), "a/b");
    EXPECT_EQ(*util::RelPath("/t", "/x"), "../x");
    EXPECT_FALSE(util::RelPath("/t", "x").has_value());
    EXPECT_EQ(util::BaseName("/a/b/"), "b");
    EXPECT_EQ(util::DirName("/a"), "/");
}

TEST(WriteFileAtomic, ReplacesWholeAndLeavesNoTemporaryFiles) {
    const auto dir = std::filesystem::temp_directory_path() / ("vmp-util-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "a.xml").string();
    ASSERT_EQ(util::WriteFileAtomic(path, "old").message(), "");
    ASSERT_EQ(util::WriteFileAtomic(path, "new content").message(), "");
    EXPECT_EQ(*util::ReadFile(path), "new content");
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "a.xml");
    }
    EXPECT_EQ(entries, 1);
    if (::geteuid() != 0) {  // root ignores folder permissions
        ::chmod(dir.c_str(), 0555);
        EXPECT_NE(util::WriteFileAtomic(path, "lost?").message(), "");
        EXPECT_EQ(*util::ReadFile(path), "new content");
        ::chmod(dir.c_str(), 0755);
    }
    std::filesystem::remove_all(dir);
}

// File failures carry a code beside their text: callers tell a missing entry
// from a refused one without reading the message.
TEST(FileStatus, CodesTellMissingFromRefused) {
    const auto dir = std::filesystem::temp_directory_path() / ("vmp-status-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sub");
    const std::string missing = (dir / "missing.xml").string();
    const std::string sub = (dir / "sub").string();
    struct Case {
        const char* what;
        util::Status status;
        util::Status::Code code;
        std::string message;
    };
    const Case cases[] = {
        {"read of a missing file", util::ReadFile(missing).status(), util::Status::Code::kNotFound,
         "open " + missing + ": No such file or directory"},
        {"removal of a missing file", util::RemoveFile(missing), util::Status::Code::kOk, ""},
        {"removal of a folder", util::RemoveFile(sub), util::Status::Code::kIOError, "remove " + sub + ": Is a directory"},
        {"nested folders", util::MakeDirs(sub + "/x/y"), util::Status::Code::kOk, ""},
        {"write onto a folder", util::WriteFileAtomic(sub, "x"), util::Status::Code::kIOError,
         "rename " + sub + ": Is a directory"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.status.code(), c.code) << c.what;
        EXPECT_EQ(c.status.message(), c.message) << c.what;
        EXPECT_EQ(c.status.ok(), c.message.empty()) << c.what;
    }
    std::filesystem::remove_all(dir);
}

// A failure is never read as success, whatever it was built from.
TEST(FileStatus, AFailureWithoutTextStillFails) {
    const util::Result<int> fromOk = util::Status::OK();
    EXPECT_FALSE(fromOk.ok());
    EXPECT_EQ(fromOk.error(), "unknown error");
    EXPECT_EQ(util::Result<int>::Fail(std::string()).error(), "unknown error");
    EXPECT_EQ(util::Status::IOError("").message(), "unknown error");
    EXPECT_TRUE(util::Result<int>(3).ok());
}

}  // namespace
