#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

std::string repeated(std::string_view piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// Text nested `depth` levels deep: arrays, or objects with one member each.
std::string nestedJSON(size_t depth, bool objects) {
    std::string text;
    for (size_t i = 0; i < depth; ++i) text += objects ? "{\"k\":" : "[";
    text += "1";
    for (size_t i = 0; i < depth; ++i) text += objects ? "}" : "]";
    return text;
}

TEST(ParseJSON, NestingBeyondTheLimitIsMalformed) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        {"arrays at the limit", nestedJSON(util::kMaxJSONDepth, false), true},
        {"objects at the limit", nestedJSON(util::kMaxJSONDepth, true), true},
        {"arrays one level deeper", nestedJSON(util::kMaxJSONDepth + 1, false), false},
        {"objects one level deeper", nestedJSON(util::kMaxJSONDepth + 1, true), false},
        {"arrays 200,000 deep", nestedJSON(200000, false), false},
        {"objects 200,000 deep", nestedJSON(200000, true), false},
        {"brackets inside strings do not count",
         "[\"" + std::string(100000, '[') + "\\\"" + std::string(100000, '{') + "\"]", true},
        {"deep after a long flat part", "[" + repeated("0,", 100000) + nestedJSON(util::kMaxJSONDepth, false) + "]",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool floats : {false, true}) {
            auto parsed = floats ? util::ParseJSONFloats(c.text) : util::ParseJSON(c.text);
            EXPECT_EQ(parsed.ok(), c.ok) << (parsed.ok() ? "" : parsed.error());
        }
    }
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

// A fresh folder for one test, removed with its content afterwards.
struct ScratchFolder {
    std::filesystem::path path;
    explicit ScratchFolder(const std::string& tag)
        : path(std::filesystem::temp_directory_path() / ("vmp-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path)) out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }
};

// A batch replaces and adds whole files; a file that cannot be written or
// cannot take its name fails alone, leaves its name as it was and leaves no
// temporary file; a later file of the same name wins.
TEST(WriteFilesAtomic, WritesEveryFileItCanAndFailsTheOthersAlone) {
    ScratchFolder dir("batch");
    ASSERT_EQ(util::WriteFileAtomic(dir.file("old.xml"), "old").message(), "");
    std::filesystem::create_directory(dir.file("folder.xml"));  // a folder at a target name, even for root
    const std::string tooLong(250, 'n');  // fits a name, but not its temporary name
    const std::vector<util::FileContent> files = {
        {"old.xml", "new"}, {"folder.xml", "lost"}, {tooLong, "lost"}, {"b.xml", "bee"}, {"old.xml", "newer"},
    };
    std::vector<size_t> placed;
    const auto results = util::WriteFilesAtomic(dir.path, files, 0600, [&](size_t i) { placed.push_back(i); });

    ASSERT_EQ(results.size(), files.size());
    EXPECT_EQ(results[0].message(), "");
    EXPECT_EQ(results[1].message(), "rename " + dir.file("folder.xml") + ": Is a directory");
    EXPECT_EQ(results[2].code(), util::Status::Code::kIOError);
    EXPECT_EQ(results[2].message().rfind("open " + dir.file("." + tooLong + "."), 0), 0u) << results[2].message();
    EXPECT_TRUE(results[2].message().ends_with(": File name too long")) << results[2].message();
    EXPECT_EQ(results[3].message(), "");
    EXPECT_EQ(results[4].message(), "");
    EXPECT_EQ(placed, (std::vector<size_t>{0, 3, 4}));

    EXPECT_EQ(dir.names(), (std::vector<std::string>{"b.xml", "folder.xml", "old.xml"}));
    EXPECT_EQ(*util::ReadFile(dir.file("old.xml")), "newer");
    EXPECT_EQ(*util::ReadFile(dir.file("b.xml")), "bee");
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("folder.xml")));
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("b.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const auto missing = util::WriteFilesAtomic(dir.file("missing"), {{"a.xml", "a"}}, 0644,
                                                [](size_t) { ADD_FAILURE() << "nothing can be placed"; });
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].code(), util::Status::Code::kNotFound);
    EXPECT_EQ(missing[0].message(), "open " + dir.file("missing") + ": No such file or directory");
}

// While a batch runs, no new content shows under a name before it is placed,
// and the files not yet placed wait under the temporary names of a crash's
// leftovers: the sweep spares them while their writer runs and removes them
// once it is gone.
TEST(WriteFilesAtomic, UnplacedFilesWaitUnderSweepableTemporaryNames) {
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    const std::string me = "." + std::to_string(::getpid()) + ".";

    ScratchFolder dir("batch-temps");
    const std::vector<util::FileContent> files = {{"a.xml", "A"}, {"b.xml", "B"}, {"c.xml", "C"}};
    std::vector<std::string> midway;
    size_t sweptLive = 99, sweptDead = 99;
    const auto results = util::WriteFilesAtomic(dir.path, files, 0644, [&](size_t i) {
        if (i != 0) return;
        midway = dir.names();
        sweptLive = util::RemoveDeadWritersTempFiles(dir.path);
        // The same leftovers from a writer that died.
        for (const std::string& name : midway) {
            const size_t at = name.find(me);
            if (at == std::string::npos) continue;
            std::filesystem::copy_file(dir.file(name),
                                       dir.file(name.substr(0, at) + "." + std::to_string(dead) + "." +
                                                name.substr(at + me.size())));
        }
        sweptDead = util::RemoveDeadWritersTempFiles(dir.path);
    });
    for (const auto& r : results) EXPECT_EQ(r.message(), "");
    // "." + target + "." + this process + "." + counter + ".tmp"
    const auto isTempOf = [&](const std::string& name, const std::string& target) {
        const std::string head = "." + target + me;
        if (!name.starts_with(head) || !name.ends_with(".tmp")) return false;
        const std::string counter = name.substr(head.size(), name.size() - head.size() - 4);
        return !counter.empty() && counter.find_first_not_of("0123456789") == std::string::npos;
    };
    ASSERT_EQ(midway.size(), 3u);
    EXPECT_TRUE(isTempOf(midway[0], "b.xml")) << midway[0];
    EXPECT_TRUE(isTempOf(midway[1], "c.xml")) << midway[1];
    EXPECT_EQ(midway[2], "a.xml");
    EXPECT_EQ(sweptLive, 0u);
    EXPECT_EQ(sweptDead, 2u);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"a.xml", "b.xml", "c.xml"}));
    EXPECT_EQ(*util::ReadFile(dir.file("c.xml")), "C");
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
