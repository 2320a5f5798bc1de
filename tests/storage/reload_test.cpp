#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "storage/file_cache.h"
#include "storage/food_files.h"
#include "storage/food_format.h"
#include "storage/listing.h"
#include "storage/menu_files.h"
#include "storage/parallel.h"
#include "temp_folder.h"

namespace storage {
namespace {

using testing::TempFolder;

model::FoodItem named(std::string id, std::string en, double kcal = 0) {
    model::FoodItem f;
    f.Id = std::move(id);
    f.NameEN = std::move(en);
    f.Kcal = kcal;
    f.DefaultQuantity = 100;
    return f;
}

// Sets a file's modification time `seconds` into the past.
void age(const std::string& path, int seconds) {
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Rewrites a file in place (same inode), keeping its modification time.
void rewriteKeepingMtime(const std::string& path, const std::string& content) {
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out) << content;
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

std::string firstName(const std::string& folder) {
    auto foods = LoadFoodsFromDir(folder);
    return foods.ok() && !foods->empty() ? foods->front().NameEN : "<none>";
}

std::shared_ptr<const std::string> keepContent(std::string_view, const std::string_view* content, const util::Error&) {
    return std::make_shared<const std::string>(content ? std::string(*content) : "<unreadable>");
}

// The values of a snapshot in file-name order.
std::vector<std::string> contents(const FolderCache<std::string>::Snapshot& snap) {
    std::vector<std::pair<std::string, std::string>> byName;
    for (size_t i = 0; i < snap.names->size(); ++i) byName.emplace_back((*snap.names)[i], *(*snap.values)[i]);
    std::sort(byName.begin(), byName.end());
    std::vector<std::string> out;
    for (auto& [name, value] : byName) out.push_back(value);
    return out;
}

// A listing given the previous names either repeats them without copying
// or gives the folder's names exactly as a plain listing does.
TEST(Listing, RepeatsThePreviousNamesOnlyWhileTheyHold) {
    TempFolder dir;
    for (const char* name : {"a.xml", "b.XML", "c.xml", "d.txt"}) dir.write(name, "x");
    ASSERT_EQ(::mkdir(dir.file("sub.xml").c_str(), 0755), 0);
    const auto plain = [&] { return ListXMLFiles(dir.path(), nullptr, /*sorted=*/false)->names; };
    const std::vector<std::string> before = plain();
    ASSERT_EQ(before.size(), 3u);

    const struct {
        const char* what;
        std::function<void()> change;
        bool unchanged;
    } steps[] = {
        {"nothing changed", [] {}, true},
        {"content changed", [&] { dir.write("a.xml", "longer"); }, true},
        {"file added", [&] { dir.write("e.xml", "x"); }, false},
        {"file removed", [&] { ASSERT_EQ(::unlink(dir.file("b.XML").c_str()), 0); }, false},
        {"file renamed", [&] { ASSERT_EQ(::rename(dir.file("c.xml").c_str(), dir.file("f.xml").c_str()), 0); }, false},
        {"other file added", [&] { dir.write("g.json", "x"); }, true},
    };
    std::vector<std::string> previous = before;
    for (const auto& step : steps) {
        step.change();
        auto listing = ListXMLFiles(dir.path(), nullptr, /*sorted=*/false, &previous);
        ASSERT_TRUE(listing.ok()) << step.what;
        EXPECT_EQ(listing->unchanged, step.unchanged) << step.what;
        const std::vector<std::string> names = listing->unchanged ? previous : listing->names;
        EXPECT_EQ(names, plain()) << step.what;
        EXPECT_EQ(listing->regular.size(), names.size()) << step.what;
        if (listing->unchanged) {
            EXPECT_TRUE(listing->names.empty()) << step.what;
        }
        previous = names;
    }

    TempFolder other;
    const std::string gone = other.file("gone");
    auto missing = ListXMLFiles(gone, nullptr, /*sorted=*/false, &previous);
    ASSERT_TRUE(missing.ok());
    EXPECT_TRUE(missing->missing);
    EXPECT_FALSE(missing->unchanged);
    EXPECT_TRUE(missing->names.empty());
}

TEST(Reload, SameSizeEditRightAfterLoadIsSeen) {
    TempFolder dir;
    dir.write("a.xml", FoodFileContent(named("1", "Apple")));
    EXPECT_EQ(firstName(dir.path()), "Apple");
    std::ofstream(dir.file("a.xml"), std::ios::binary | std::ios::trunc) << FoodFileContent(named("1", "Apric"));
    EXPECT_EQ(firstName(dir.path()), "Apric");
}

TEST(Reload, OldUnchangedFilesAreReusedAndChangesAreSeen) {
    TempFolder dir;
    FolderCache<std::string> cache;
    dir.write("a.xml", "one");
    dir.write("b.xml", "two");
    age(dir.file("a.xml"), 3600);
    age(dir.file("b.xml"), 3600);
    auto first = cache.Load(dir.path(), keepContent);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first->parsed, 2u);
    auto again = cache.Load(dir.path(), keepContent);
    EXPECT_EQ(again->parsed, 0u);
    EXPECT_EQ(again->version, first->version);
    EXPECT_EQ(contents(*again), (std::vector<std::string>{"one", "two"}));

    // Same size, same mtime: only the status-change time tells.
    rewriteKeepingMtime(dir.file("a.xml"), "ONE");
    dir.write("c.xml", "new");  // a new file, modified just now
    ASSERT_EQ(::unlink(dir.file("b.xml").c_str()), 0);
    auto changed = cache.Load(dir.path(), keepContent);
    EXPECT_EQ(contents(*changed), (std::vector<std::string>{"ONE", "new"}));
    EXPECT_EQ(changed->parsed, 2u);
    EXPECT_NE(changed->version, first->version);
    // c.xml is younger than two seconds, so it is read at every load.
    EXPECT_EQ(cache.Load(dir.path(), keepContent)->parsed, 1u);

    // A file renamed over another is new content under the old name.
    ASSERT_EQ(::rename(dir.file("c.xml").c_str(), dir.file("a.xml").c_str()), 0);
    auto renamed = cache.Load(dir.path(), keepContent);
    EXPECT_EQ(contents(*renamed), std::vector<std::string>{"new"});

    // Removing a file changes the version even though nothing is parsed.
    age(dir.file("a.xml"), 3600);
    dir.write("b.xml", "two");
    age(dir.file("b.xml"), 3600);
    const uint64_t both = cache.Load(dir.path(), keepContent)->version;
    EXPECT_EQ(cache.Load(dir.path(), keepContent)->version, both);
    ASSERT_EQ(::unlink(dir.file("b.xml").c_str()), 0);
    auto removed = cache.Load(dir.path(), keepContent);
    EXPECT_EQ(removed->parsed, 0u);
    EXPECT_NE(removed->version, both);
    EXPECT_EQ(contents(*removed), std::vector<std::string>{"new"});
}

TEST(Reload, ConcurrentLoadsAndSaves) {
    TempFolder dir;
    for (int i = 0; i < 40; ++i) dir.write("f" + std::to_string(i) + ".xml", FoodFileContent(named(std::to_string(i), "Food")));
    std::atomic<bool> bad{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 30; ++i) {
                auto foods = LoadFoodsFromDir(dir.path());
                if (!foods.ok() || foods->size() < 40 || foods->size() > 41) bad = true;
            }
        });
    }
    threads.emplace_back([&] {
        for (int i = 0; i < 30; ++i) {
            if (!SaveFoodItemToDir(dir.path(), "en", named("1000", "Saved", i)).empty()) bad = true;
        }
    });
    for (auto& t : threads) t.join();
    EXPECT_FALSE(bad);
    auto foods = LoadFoodsFromDir(dir.path());
    ASSERT_TRUE(foods.ok());
    EXPECT_EQ(foods->size(), 41u);
}

TEST(Reload, ManyFilesParsedOnSeveralThreads) {
    std::vector<std::atomic<int>> calls(300);
    RunJobs(calls.size(), 1, [&](size_t i) { ++calls[i]; });
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].load(), 1) << i;
    EXPECT_THROW(RunJobs(300, 1,
                         [](size_t i) {
                             if (i == 150) throw std::runtime_error("job failed");
                         }),
                 std::runtime_error);
    // The helpers serve the next call after a failed one.
    std::atomic<int> after{0};
    RunJobs(300, 1, [&](size_t) { ++after; });
    EXPECT_EQ(after.load(), 300);

    // Enough bytes for a load to parse them on several threads.
    TempFolder dir;
    constexpr int kFiles = 600;
    for (int i = 0; i < kFiles; ++i) {
        dir.write("f" + std::to_string(i) + ".xml",
                  FoodFileContent(named(std::to_string(1000 + i), "Food " + std::to_string(1000 + i))));
    }
    dir.write("broken.xml", "<Food>");
    auto foods = LoadFoodsFromDir(dir.path());
    ASSERT_TRUE(foods.ok());
    ASSERT_EQ(foods->size(), static_cast<size_t>(kFiles));
    for (int i = 0; i < kFiles; ++i) {
        EXPECT_EQ((*foods)[static_cast<size_t>(i)].Id, std::to_string(1000 + i));
        EXPECT_EQ((*foods)[static_cast<size_t>(i)].NameEN, "Food " + std::to_string(1000 + i));
    }
}

// Lowers the process's file size limit for the life of the object, so that
// writing a file fails the way a full disk makes it fail.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        struct rlimit lim = old_;
        lim.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, old_handler_);
    }

private:
    struct rlimit old_ {};
    sighandler_t old_handler_;
};

TEST(CrashSafety, FailedWritesKeepOldFilesAndLeaveNoTemporaries) {
    TempFolder dir;
    const model::FoodItem apple = named("42", "Apple", 52);
    ASSERT_EQ(SaveFoodItemToDir(dir.path(), "en", apple), "");
    const std::string before = dir.read("Apple_42.xml");
    dir.write("Older_42.xml", before);
    dir.write("Plan.xml", "<Menu><Name>Plan</Name></Menu>");
    model::Menu plan = model::NewMenu();
    plan.Name = "Plan";
    {
        FileSizeLimit limit(64);
        EXPECT_NE(SaveFoodItemToDir(dir.path(), "en", named("42", "Apple", 99)), "");
        EXPECT_NE(SaveMenuToDir(dir.path(), plan), "");
    }
    EXPECT_EQ(dir.read("Apple_42.xml"), before);
    EXPECT_TRUE(dir.exists("Older_42.xml"));  // a failed save removes nothing
    EXPECT_TRUE(dir.exists("Plan.xml"));      // nor the legacy menu file
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"Apple_42.xml", "Older_42.xml", "Plan.xml"}));

    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(SaveFoodItemToDir(dir.path(), "en", named("42", "Apple", i)), "");
        ASSERT_EQ(SaveMenuToDir(dir.path(), plan), "");
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (const std::string& name : dir.names()) {
        EXPECT_EQ(name.substr(name.size() - 4), ".xml") << name;
        struct stat st {};
        ASSERT_EQ(::stat(dir.file(name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u & ~mask) << name;
    }
}

}  // namespace
}  // namespace storage
