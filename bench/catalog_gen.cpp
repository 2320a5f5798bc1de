#include "catalog_gen.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cmath>
#include <ctime>
#include <fstream>
#include <random>
#include <string_view>
#include <vector>

#include "model/menu.h"
#include "storage/filename.h"
#include "storage/food_format.h"
#include "storage/menu_format.h"
#include "util/files.h"
#include "util/paths.h"

namespace bench {

namespace {

template <size_t N>
std::string_view pick(std::mt19937& rng, const std::array<std::string_view, N>& words) {
    return words[std::uniform_int_distribution<size_t>(0, N - 1)(rng)];
}

constexpr std::array<std::string_view, 8> kItalian = {"Mela", "Pane integrale", "Formaggio", "Pomodoro",
                                                      "Riso", "Pasta di semola", "Yogurt", "Zucchine"};
constexpr std::array<std::string_view, 8> kEnglish = {"Apple", "Wholemeal bread", "Cheese", "Tomato",
                                                      "Rice", "Semolina pasta", "Yogurt", "Courgette"};
constexpr std::array<std::string_view, 8> kFrench = {"Pomme", "Pain complet", "Fromage", "Tomate",
                                                     "Riz", "Pâtes de semoule", "Yaourt", "Courgette"};
constexpr std::array<std::string_view, 8> kGerman = {"Apfel", "Vollkornbrot", "Käse", "Tomate",
                                                     "Reis", "Hartweizennudeln", "Joghurt", "Zucchini"};
constexpr std::array<std::string_view, 8> kChinese = {"苹果", "全麦面包", "奶酪", "番茄", "米饭", "意大利面", "酸奶", "西葫芦"};
constexpr std::array<std::string_view, 8> kJapanese = {"りんご", "全粒粉パン", "チーズ", "トマト", "ご飯", "パスタ", "ヨーグルト", "ズッキーニ"};
constexpr std::array<std::string_view, 8> kArabic = {"تفاح", "خبز أسمر", "جبن", "طماطم", "أرز", "معكرونة", "زبادي", "كوسة"};
constexpr std::array<std::string_view, 8> kHindi = {"सेब", "गेहूं की रोटी", "पनीर", "टमाटर", "चावल", "पास्ता", "दही", "तोरी"};
constexpr std::array<std::string_view, 8> kRussian = {"Яблоко", "Цельнозерновой хлеб", "Сыр", "Помидор",
                                                      "Рис", "Макароны", "Йогурт", "Кабачок"};
constexpr std::array<std::string_view, 6> kBrands = {"", "", "Generic", "Fattoria Rossi", "Nordic & Co", "N/A"};
constexpr std::array<std::string_view, 10> kNations = {"380", "250", "276", "724", "840",
                                                       "156", "392", "356", "643", "076"};
constexpr std::array<std::string_view, 4> kNotes = {
    "", "Values per 100 g of edible portion.",
    "Source: household recipe.\nCooked weight includes water taken up while boiling.",
    "Check the label: sodium varies by producer & season <approx.>"};

double value(std::mt19937& rng, double max) {
    return std::round(std::uniform_real_distribution<double>(0, max)(rng) * 10) / 10;
}

model::FoodItem makeFood(std::mt19937& rng, int i) {
    model::FoodItem f;
    f.Id = std::to_string(1767225600001LL + i);
    const std::string n = " " + std::to_string(i);
    f.NameIT = std::string(pick(rng, kItalian)) + n;
    f.NameEN = std::string(pick(rng, kEnglish)) + n;
    f.NameFR = std::string(pick(rng, kFrench)) + n;
    f.NameDE = std::string(pick(rng, kGerman)) + n;
    f.NameSP = i % 3 ? "" : f.NameIT;
    f.NameZH = std::string(pick(rng, kChinese)) + n;
    f.NameJA = std::string(pick(rng, kJapanese)) + n;
    f.NameAR = std::string(pick(rng, kArabic)) + n;
    f.NamePT = i % 4 ? "" : f.NameFR;
    f.NameHI = std::string(pick(rng, kHindi)) + n;
    f.NameRU = std::string(pick(rng, kRussian)) + n;
    f.Brand = std::string(pick(rng, kBrands));
    f.Kcal = value(rng, 900);
    f.TotalFat = value(rng, 100);
    f.SaturatedFat = value(rng, 30);
    f.Proteins = value(rng, 40);
    f.TotalCarbs = value(rng, 90);
    f.Sugars = value(rng, 50);
    f.Fibers = value(rng, 15);
    f.Salt = value(rng, 3);
    f.Validated = i % 5 == 0;
    f.Vegan = i % 3 == 0;
    f.Vegetarian = i % 2 == 0;
    f.VegetarianFish = i % 2 == 0 || i % 7 == 0;
    f.DefaultQuantity = 50 + 10 * (i % 20);
    f.Notes = std::string(pick(rng, kNotes));
    for (int k = std::uniform_int_distribution<int>(0, 3)(rng); k > 0; --k) {
        f.NationCodes.emplace_back(pick(rng, kNations));
    }
    return f;
}

// Writes a file (no fsync: generation speed matters here, not durability)
// and sets its modification time an hour into the past.
util::Error writeAged(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out) return "cannot write " + path;
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) return "cannot age " + path;
    return {};
}

}  // namespace

util::Error GenerateCatalog(const std::string& root, const CatalogSize& size) {
    const std::string foodsDir = util::JoinPath(root, "Foods");
    const std::string menusDir = util::JoinPath(root, "Menus");
    for (const std::string& dir : {foodsDir, menusDir}) {
        if (util::Status err = util::MakeDirs(dir); !err.ok()) return err.message();
    }
    std::mt19937 rng(20260101u + static_cast<unsigned>(size.foods));
    std::vector<model::FoodItem> foods;
    foods.reserve(static_cast<size_t>(size.foods));
    for (int i = 0; i < size.foods; ++i) {
        foods.push_back(makeFood(rng, i));
        const model::FoodItem& f = foods.back();
        const std::string name = storage::FoodFileBaseName(f.LocalizedName("en"), f.Id);
        if (util::Error err = writeAged(util::JoinPath(foodsDir, name), storage::FoodFileContent(f, nations::BuiltinCatalog())); !err.empty()) {
            return err;
        }
    }
    std::uniform_int_distribution<size_t> anyFood(0, foods.size() - 1);
    for (int m = 0; m < size.menus; ++m) {
        model::Menu menu = model::NewMenu();
        menu.Name = "Menu " + std::to_string(m + 1) + " " + std::string(pick(rng, kRussian));
        for (int k = 0; k < size.itemsPerMenu; ++k) {
            const model::FoodItem& f = foods[anyFood(rng)];
            const std::string_view meal = model::kMealTypes[static_cast<size_t>(k) % model::kMealTypes.size()];
            menu.Meals.find(meal)->second.push_back({f.Id, f.DefaultQuantity + k});
            menu.UpsertFood(f);
        }
        menu.PruneFoods();
        const std::string path = util::JoinPath(menusDir, storage::EntityFileBaseName(menu.Name));
        if (util::Error err = writeAged(path, storage::MenuFileContent(menu, nations::BuiltinCatalog())); !err.empty()) return err;
    }
    return {};
}

}  // namespace bench
