// The store opened on its two folders: when it runs the folder preparation,
// and the rename it does on its own.
#include "storage/store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include "storage/filename.h"
#include "storage/food_files.h"
#include "temp_folder.h"

namespace storage {
namespace {

using testing::TempFolder;

std::shared_ptr<const nations::Catalog> builtinNations() {
    return std::make_shared<const nations::Catalog>(testing::Nations());
}

model::Menu menuNamed(const std::string& name) {
    model::Menu m = model::NewMenu();
    m.Name = name;
    return m;
}

struct OpenStore {
    TempFolder root;
    int prepared = 0;
    util::Status failWith;
    std::unique_ptr<Store> store;

    OpenStore() {
        ::mkdir(root.file("Foods").c_str(), 0755);
        ::mkdir(root.file("Menus").c_str(), 0755);
        auto opened = Open({root.file("Foods"), root.file("Menus"), root.file("Recipes"), root.file("Portions")},
                           builtinNations(), [this] {
            ++prepared;
            return failWith;
        });
        if (opened.ok()) store = std::move(*opened);
    }
};

TEST(Store, OpenPreparesOnceAndFailsWhenPreparingFails) {
    OpenStore s;
    ASSERT_NE(s.store, nullptr);
    EXPECT_EQ(s.prepared, 1);

    TempFolder root;
    auto failed = Open({root.file("Foods"), root.file("Menus"), root.file("Recipes"), root.file("Portions")},
                       builtinNations(), [] { return util::Status::IOError("no room"); });
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error(), "no room");
}

// Loads, saves and name lookups prepare the folders first and stop at a
// preparation error; deletes never prepare.
TEST(Store, PreparesBeforeLoadsSavesAndLookupsButNotDeletes) {
    OpenStore s;
    ASSERT_NE(s.store, nullptr);
    model::FoodItem apple;
    apple.Id = "1";
    apple.NameEN = "Apple";
    struct Case {
        const char* what;
        bool prepares;
        std::function<util::Status(Store&)> call;
    };
    const Case cases[] = {
        {"Load", true, [](Store& st) { auto r = st.Load(); return r.status(); }},
        {"SaveFoodItem", true, [&](Store& st) { return st.SaveFoodItem(apple, "en"); }},
        {"SaveMenu", true, [](Store& st) { auto m = menuNamed("Week"); return st.SaveMenu(m); }},
        {"RenameMenu", true, [](Store& st) { auto m = menuNamed("Month"); return st.RenameMenu(m, "Week"); }},
        {"UniqueMenuName", true,
         [](Store& st) { auto r = st.UniqueMenuName("Week"); return r.status(); }},
        {"DeleteFood", false, [](Store& st) { return st.DeleteFood("1"); }},
        {"DeleteMenu", false, [](Store& st) { return st.DeleteMenu("Month"); }},
    };
    for (const Case& c : cases) {
        s.failWith = util::Status::OK();
        const int before = s.prepared;
        EXPECT_EQ(c.call(*s.store).message(), "") << c.what;
        EXPECT_EQ(s.prepared - before, c.prepares ? 1 : 0) << c.what;
        if (!c.prepares) continue;
        s.failWith = util::Status::IOError("cannot prepare");
        const util::Status failed = c.call(*s.store);
        EXPECT_EQ(failed.message(), "cannot prepare") << c.what;
        EXPECT_EQ(failed.code(), util::Status::Code::kIOError) << c.what;
    }
}

TEST(Store, RenameTakesAFreeNameAndRemovesTheOldFiles) {
    OpenStore s;
    ASSERT_NE(s.store, nullptr);
    const std::string menus = s.root.file("Menus");
    for (const char* name : {"Week", "Month", "Month_1"}) {
        model::Menu m = menuNamed(name);
        ASSERT_EQ(s.store->SaveMenu(m).message(), "") << name;
    }
    // Onto another menu's name: the first free suffix, never its file.
    model::Menu week = menuNamed("month");
    ASSERT_EQ(s.store->RenameMenu(week, "Week").message(), "");
    EXPECT_EQ(week.Name, "month_2");
    EXPECT_EQ(UniqueMenuNameInDir(menus, "Week", testing::Nations()).value(), "Week");  // the old files are gone
    EXPECT_EQ(listMenuDisplayNames(menus, testing::Nations()).value(), (std::set<std::string>{"month", "month_1", "month_2"}));

    // The menu's own previous name does not count, so a change of letter
    // case keeps the name and the file just written survives the clean-up.
    model::Menu upper = menuNamed("MONTH_2");
    ASSERT_EQ(s.store->RenameMenu(upper, "month_2").message(), "");
    EXPECT_EQ(upper.Name, "MONTH_2");
    auto loaded = s.store->Load();
    ASSERT_TRUE(loaded.ok());
    std::vector<std::string> names;
    for (const auto& m : *loaded->menus) names.push_back(m->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Month", "Month_1", "MONTH_2"}));
}

// Rename avoids the names of the menus that load; a new menu's name avoids
// the name of any menu file, loadable or not.
TEST(Store, RenameAvoidsLoadableMenusOnly) {
    OpenStore s;
    ASSERT_NE(s.store, nullptr);
    s.root.write("Menus/Plan.xml", "<?xml version=\"1.0\"?>");  // no element: named after the file, never loads
    EXPECT_EQ(s.store->UniqueMenuName("Plan").value(), "Plan_1");
    model::Menu m = menuNamed("Plan");
    ASSERT_EQ(s.store->RenameMenu(m, "Draft").message(), "");
    EXPECT_EQ(m.Name, "Plan");
}

// Parsed files are kept between loads, but not across catalogs: the same
// unchanged files read against another catalog give that catalog's codes.
TEST(Store, FilesReadAgainstAnotherCatalogGiveItsCodes) {
    TempFolder dir;
    model::FoodItem bread;
    bread.Id = "1";
    bread.NameEN = "Bread";
    bread.NationCodes = {"250", "380"};
    ASSERT_EQ(SaveFoodItemToDir(dir.path(), "en", bread, testing::Nations()).message(), "");
    model::Menu day = menuNamed("Day");
    day.Foods.push_back(bread);
    day.Meals["mtBreakfast"].push_back({"1", 50});
    const std::string menus = dir.file("Menus");
    ASSERT_EQ(::mkdir(menus.c_str(), 0755), 0);
    ASSERT_EQ(SaveMenuToDir(menus, day, testing::Nations()).message(), "");

    // Old enough for the cache to keep them.
    for (const std::string& folder : {dir.path(), menus}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::filesystem::last_write_time(entry.path(),
                                             std::filesystem::last_write_time(entry.path()) - std::chrono::hours(1));
        }
    }
    const nations::Catalog italyOnly(nations::ParseNationsJSON(R"([{"code": "380", "name": "Italy"}])"));
    for (int round = 0; round < 2; ++round) {
        auto all = LoadFoodsFromDir(dir.path(), testing::Nations());
        ASSERT_TRUE(all.ok());
        ASSERT_EQ(all->size(), 1u);
        EXPECT_EQ(all->front().NationCodes, (std::vector<std::string>{"250", "380"})) << round;
        auto italian = LoadFoodsFromDir(dir.path(), italyOnly);
        ASSERT_TRUE(italian.ok());
        ASSERT_EQ(italian->size(), 1u);
        EXPECT_EQ(italian->front().NationCodes, std::vector<std::string>{"380"}) << round;
        auto loaded = LoadMenusFromDir(menus, {}, italyOnly);
        ASSERT_TRUE(loaded.ok());
        ASSERT_EQ(loaded->size(), 1u);
        ASSERT_EQ(loaded->front()->Foods.size(), 1u);
        EXPECT_EQ(loaded->front()->Foods.front().NationCodes, std::vector<std::string>{"380"}) << round;
    }
}

// A save cut short by a crash leaves ".<file>.<pid>.<n>.tmp" behind. Opening
// the store removes those of writers that no longer run and nothing else.
// The id of a process that has exited and been reaped: nobody runs it.
pid_t deadProcessId() {
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    if (dead > 0) ::waitpid(dead, nullptr, 0);
    return dead;
}

TEST(Store, OpenRemovesTempFilesOfDeadWritersOnly) {
    const pid_t dead = deadProcessId();
    ASSERT_GT(dead, 0);
    const std::string deadId = std::to_string(dead);
    const std::string liveId = std::to_string(::getppid());

    TempFolder root;
    ::mkdir(root.file("Foods").c_str(), 0755);
    ::mkdir(root.file("Menus").c_str(), 0755);
    struct Entry {
        std::string name;
        bool removed;
    };
    const std::vector<Entry> foods = {
        {".Apple.xml." + deadId + ".0.tmp", true},
        {".Apple.xml." + deadId + ".17.tmp", true},
        {".Apple.xml." + liveId + ".0.tmp", false},      // its writer still runs
        {"Apple.xml." + deadId + ".0.tmp", false},       // no leading dot
        {".Apple.xml." + deadId + ".tmp", false},        // no counter
        {".Apple.xml." + deadId + ".0.tmp.xml", false},  // another name
        {"." + deadId + ".0.tmp", false},                // no file name part
        {".Apple.xml.x" + deadId + ".0.tmp", false},     // not a process id
        {"Apple.xml", false},
    };
    for (const Entry& e : foods) root.write("Foods/" + e.name, "<partial");
    root.write("Menus/.Week.xml." + deadId + ".3.tmp", "<partial");
    // A folder with the name of a leftover is not a file the store wrote.
    ::mkdir(root.file("Menus/.Day.xml." + deadId + ".4.tmp").c_str(), 0755);

    auto opened = Open({root.file("Foods"), root.file("Menus"), root.file("Recipes"), root.file("Portions")},
                       builtinNations(), nullptr);
    ASSERT_TRUE(opened.ok()) << opened.error();
    for (const Entry& e : foods) {
        EXPECT_EQ(std::filesystem::exists(root.file("Foods/" + e.name)), !e.removed) << e.name;
    }
    EXPECT_FALSE(std::filesystem::exists(root.file("Menus/.Week.xml." + deadId + ".3.tmp")));
    EXPECT_TRUE(std::filesystem::is_directory(root.file("Menus/.Day.xml." + deadId + ".4.tmp")));
}

// The recipe and portion folders are swept by the same rule when the store
// is opened.
TEST(Store, OpeningItRemovesTempFilesOfDeadRecipeAndPortionWriters) {
    const pid_t dead = deadProcessId();
    ASSERT_GT(dead, 0);
    const std::string deadId = std::to_string(dead);
    const std::string liveId = std::to_string(::getppid());
    TempFolder root;
    ::mkdir(root.file("Recipes").c_str(), 0755);
    ::mkdir(root.file("Portions").c_str(), 0755);
    root.write("Recipes/.Soup_50.xml." + deadId + ".0.tmp", "<partial");
    root.write("Recipes/.Soup_50.xml." + liveId + ".1.tmp", "<partial");
    root.write("Portions/.portions_42.xml." + deadId + ".2.tmp", "<partial");
    auto opened = Open({root.file("Foods"), root.file("Menus"), root.file("Recipes"), root.file("Portions")},
                       builtinNations(), nullptr);
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_FALSE(std::filesystem::exists(root.file("Recipes/.Soup_50.xml." + deadId + ".0.tmp")));
    EXPECT_TRUE(std::filesystem::exists(root.file("Recipes/.Soup_50.xml." + liveId + ".1.tmp")));
    EXPECT_FALSE(std::filesystem::exists(root.file("Portions/.portions_42.xml." + deadId + ".2.tmp")));
}

// The extras folder is swept like the others, and a store opened without
// one keeps no extras.
TEST(Store, TheExtrasFolderIsSweptAtOpenAndHoldsEachFoodsExtras) {
    const pid_t dead = deadProcessId();
    ASSERT_GT(dead, 0);
    TempFolder root;
    ::mkdir(root.file("Extras").c_str(), 0755);
    const std::string leftover = "Extras/.extras_42.xml." + std::to_string(dead) + ".0.tmp";
    root.write(leftover, "<partial");
    auto opened = Open({root.file("Foods"), root.file("Menus"), root.file("Recipes"), root.file("Portions"),
                        root.file("Extras")},
                       builtinNations(), nullptr);
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_FALSE(std::filesystem::exists(root.file(leftover)));

    model::FoodExtras iron;
    iron.Values[*model::ExtraNutrientIndex("iron")] = 2.5;
    iron.Price = model::FoodPrice{1.5, 500};
    ASSERT_TRUE((*opened)->SaveExtras("42", iron).ok());
    auto all = (*opened)->LoadAllExtras();
    ASSERT_TRUE(all.ok()) << all.error();
    ASSERT_EQ(all->size(), 1u);
    EXPECT_EQ(*all->at("42"), iron);
    ASSERT_TRUE((*opened)->SaveExtras("42", model::FoodExtras{}).ok());
    EXPECT_TRUE((*opened)->LoadAllExtras()->empty());

    auto without = Open({root.file("Foods"), root.file("Menus"), root.file("Recipes"), root.file("Portions")},
                        builtinNations(), nullptr);
    ASSERT_TRUE(without.ok()) << without.error();
    EXPECT_TRUE((*without)->LoadAllExtras()->empty());
    EXPECT_FALSE((*without)->SaveExtras("42", iron).ok());
}

}  // namespace
}  // namespace storage
