#include "state/repository.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "util/files.h"

namespace state {
namespace {

class RepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/vmp-state-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = dir_ + "/data/VantrelMealPlanner.settings.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void writeRaw(const std::string& text) {
        ASSERT_EQ(util::MakeDirs(dir_ + "/data").message(), "");
        ASSERT_EQ(util::WriteFileAtomic(path_, text).message(), "");
    }
    std::string readRaw(const std::string& path) {
        auto data = util::ReadFile(path);
        EXPECT_TRUE(data.ok()) << data.error();
        return data.ok() ? *data : std::string();
    }
    std::vector<std::string> folderEntries() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_ + "/data")) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir_;
    std::string path_;
};

TEST_F(RepositoryTest, FirstUpdateCreatesFolderAndFileWithOnlyThatKey) {
    Repository repo(path_);
    EXPECT_EQ(repo.LoadState(), util::Json::object());
    ASSERT_EQ(repo.UpdateState({{"display_language", "it"}}).message(), "");
    EXPECT_EQ(readRaw(path_), "{\n  \"display_language\": \"it\"\n}\n");
    struct stat st {};
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777 & ~0022u, 0644u & ~0022u);
    // The write went through a temporary file that must not be left behind.
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"VantrelMealPlanner.settings.json"});
}

TEST_F(RepositoryTest, FileFormatBytes) {
    Repository repo(path_);
    auto patch = util::ParseJSON(R"({
        "zeta": {"b": [], "a": {}, "c": [1, 2.5, "x"]},
        "Alpha": "<b>&amp;</b> \"q\"",
        "alpha": true,
        "count": 40,
        "none": null,
        "ratio": 0.1,
        "ünïcode": "日本"
    })");
    ASSERT_TRUE(patch.ok());
    ASSERT_EQ(repo.UpdateState(*patch).message(), "");
    const std::string expected =
        "{\n"
        "  \"Alpha\": \"\\u003cb\\u003e\\u0026amp;\\u003c/b\\u003e \\\"q\\\"\",\n"
        "  \"alpha\": true,\n"
        "  \"count\": 40,\n"
        "  \"none\": null,\n"
        "  \"ratio\": 0.1,\n"
        "  \"zeta\": {\n"
        "    \"a\": {},\n"
        "    \"b\": [],\n"
        "    \"c\": [\n"
        "      1,\n"
        "      2.5,\n"
        "      \"x\"\n"
        "    ]\n"
        "  },\n"
        "  \"ünïcode\": \"日本\"\n"
        "}\n";
    EXPECT_EQ(readRaw(path_), expected);
}

TEST_F(RepositoryTest, UpdateKeepsKeysItDoesNotName) {
    writeRaw(R"({"display_language":"de","future_key":{"z":1.0,"a":[true,null]},"recent_food_ids":["1","2"]})");
    Repository repo(path_);
    ASSERT_EQ(repo.UpdateState({{"look_and_feel", "xp"}, {"recent_food_ids", util::Json::array()}}).message(), "");
    EXPECT_EQ(readRaw(path_),
              "{\n"
              "  \"display_language\": \"de\",\n"
              "  \"future_key\": {\n"
              "    \"a\": [\n"
              "      true,\n"
              "      null\n"
              "    ],\n"
              "    \"z\": 1\n"
              "  },\n"
              "  \"look_and_feel\": \"xp\",\n"
              "  \"recent_food_ids\": []\n"
              "}\n");
    const util::Json loaded = repo.LoadState();
    EXPECT_TRUE(loaded["future_key"]["z"].is_number_float()) << "numbers read as 64-bit floats";
}

TEST_F(RepositoryTest, UndecodableFileReadsEmptyAndIsKeptBesideItsReplacement) {
    const char* damaged[] = {"{\"display_language\": \"it\",", "[\"a\", \"b\"]", "\"just text\"", ""};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        writeRaw(text);
        Repository repo(path_);
        EXPECT_EQ(repo.LoadState(), util::Json::object());
        ASSERT_EQ(repo.UpdateState({{"language_prompt_done", true}}).message(), "");
        EXPECT_EQ(readRaw(path_), "{\n  \"language_prompt_done\": true\n}\n");
        EXPECT_EQ(readRaw(path_ + kDamagedSuffix), text);
        std::filesystem::remove(path_ + kDamagedSuffix);
    }
}

TEST_F(RepositoryTest, FileNestedTooDeepIsUndecodable) {
    // A settings object holding arrays nested `depth` levels below it.
    const auto nested = [](size_t depth) {
        return "{\"display_language\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    const std::pair<const char*, std::string> cases[] = {
        {"one level past the limit", nested(util::kMaxJSONDepth)},
        {"200,000 levels", nested(200000)},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        writeRaw(text);
        Repository repo(path_);
        EXPECT_TRUE(repo.LoadState().empty()) << "read as an empty object";
        ASSERT_EQ(repo.UpdateState({{"language_prompt_done", true}}).message(), "");
        EXPECT_TRUE(readRaw(path_) == "{\n  \"language_prompt_done\": true\n}\n") << "replaced by the update alone";
        EXPECT_TRUE(readRaw(path_ + kDamagedSuffix) == text) << "the damaged copy keeps the file as it was";
        std::filesystem::remove(path_ + kDamagedSuffix);
    }
}

TEST_F(RepositoryTest, SoundFileLeavesNoDamagedCopy) {
    writeRaw("{}\n");
    Repository repo(path_);
    ASSERT_EQ(repo.UpdateState({{"a", 1}}).message(), "");
    EXPECT_FALSE(util::PathExists(path_ + kDamagedSuffix));
}

TEST_F(RepositoryTest, FailuresLeaveTheFileAlone) {
    writeRaw("{\"keep\": 1}\n");
    Repository repo(path_);
    // A number JSON cannot carry fails serialisation.
    EXPECT_EQ(repo.UpdateState({{"bad", std::nan("")}}).message(), "json: unsupported value: NaN");
    EXPECT_EQ(repo.UpdateState({{"bad", util::Json::array({-INFINITY})}}).message(), "json: unsupported value: -Inf");
    EXPECT_EQ(readRaw(path_), "{\"keep\": 1}\n");
    // A patch that is not an object is refused.
    EXPECT_NE(repo.UpdateState(util::Json::array({1})).message(), "");
    EXPECT_EQ(readRaw(path_), "{\"keep\": 1}\n");
}

TEST_F(RepositoryTest, UnreadableFileIsNotReplaced) {
    // A folder where the file should be exists but cannot be read as a file.
    ASSERT_EQ(util::MakeDirs(path_).message(), "");
    Repository repo(path_);
    EXPECT_EQ(repo.LoadState(), util::Json::object());
    EXPECT_NE(repo.UpdateState({{"a", 1}}).message(), "");
    EXPECT_TRUE(util::IsDir(path_));
}

TEST_F(RepositoryTest, FolderThatCannotBeCreatedIsAnError) {
    writeRaw("{}");
    Repository repo(path_ + "/below/VantrelMealPlanner.settings.json");
    const util::Error err = repo.UpdateState({{"a", 1}}).message();
    EXPECT_EQ(err.rfind("mkdir ", 0), 0u) << err;
    EXPECT_NE(err.find("Not a directory"), std::string::npos) << err;
}

TEST_F(RepositoryTest, OverlappingUpdatesKeepEveryKey) {
    constexpr int kUpdates = 200;
    // Two repository objects over the same file, as a second owner would be.
    const Repository first(path_), second(path_);
    std::vector<std::thread> threads;
    std::vector<util::Error> errors(kUpdates);
    for (int i = 0; i < kUpdates; ++i) {
        threads.emplace_back([&, i] {
            const Repository& repo = i % 2 == 0 ? first : second;
            errors[i] = repo.UpdateState({{"key_" + std::to_string(i), i}}).message();
        });
    }
    for (auto& t : threads) t.join();
    for (int i = 0; i < kUpdates; ++i) EXPECT_EQ(errors[i], "") << i;

    auto parsed = util::ParseJSON(readRaw(path_));
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    ASSERT_TRUE(parsed->is_object());
    EXPECT_EQ(parsed->size(), static_cast<size_t>(kUpdates));
    for (int i = 0; i < kUpdates; ++i) EXPECT_EQ((*parsed)["key_" + std::to_string(i)], i) << i;
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"VantrelMealPlanner.settings.json"});
}

// A read is kept for as long as the file stays as it was; any write to it,
// in place, by rename or by another repository, is seen at the next read.
TEST_F(RepositoryTest, KeptReadGivesWayToEveryChange) {
    writeRaw(R"({"display_language": "it"})");
    // Let the file's times settle so the read is kept.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    Repository repo(path_);
    EXPECT_EQ(repo.LoadState(), (util::Json{{"display_language", "it"}}));
    EXPECT_EQ(repo.LoadState(), (util::Json{{"display_language", "it"}}));

    // Same size, same inode, written in place.
    { std::ofstream(path_, std::ios::binary | std::ios::in | std::ios::out) << R"({"display_language": "de"})"; }
    EXPECT_EQ(repo.LoadState(), (util::Json{{"display_language", "de"}}));

    ASSERT_EQ(Repository(path_).UpdateState({{"look_and_feel", "dark"}}).message(), "");
    EXPECT_EQ(repo.LoadState(), (util::Json{{"display_language", "de"}, {"look_and_feel", "dark"}}));

    std::filesystem::remove(path_);
    EXPECT_EQ(repo.LoadState(), util::Json::object());
}

TEST(SettingsFolderTest, TextBeforeTheLastSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {"/data/VantrelMealPlanner.settings.json", "/data"},
        {"C:\\Users\\me\\settings.json", "C:\\Users\\me"},
        {"a/b\\c.json", "a/b"},
        {"a\\b/c.json", "a\\b"},
        {"settings.json", "."},
    };
    for (const auto& [path, folder] : cases) EXPECT_EQ(SettingsFolder(path), folder) << path;
}

}  // namespace
}  // namespace state
