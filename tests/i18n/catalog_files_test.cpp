// The ten shipped catalogs, read from the tree compiled into the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "expected_ids.h"
#include "i18n/catalogs.h"

std::span<const util::EmbeddedFile> vmp_i18n_locale_files();

namespace {

const char* const kCodes[] = {"ar", "de", "en", "es", "fr", "hi", "it", "pt", "ru", "zh"};

const util::EmbeddedFile* FindFile(const std::string& path) {
    for (const util::EmbeddedFile& f : vmp_i18n_locale_files()) {
        if (f.path == path) return &f;
    }
    return nullptr;
}

std::string PathOf(const std::string& code) { return "locales/" + code + ".xml"; }

// The ids in the order the file writes them (our files put one string
// element per line with the id attribute first).
std::vector<std::string> IdsInFileOrder(std::string_view text) {
    static const std::regex kId("<string id=\"([^\"]*)\"");
    std::vector<std::string> ids;
    std::string s(text);
    for (auto it = std::sregex_iterator(s.begin(), s.end(), kId); it != std::sregex_iterator();
         ++it) {
        ids.push_back((*it)[1]);
    }
    return ids;
}

std::vector<std::string> Placeholders(const std::string& text) {
    static const std::regex kPlaceholder("\\{[A-Za-z][A-Za-z0-9_]*\\}");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder);
         it != std::sregex_iterator(); ++it) {
        names.push_back(it->str());
    }
    std::sort(names.begin(), names.end());
    return names;
}

i18n::Catalog Parse(const std::string& code) {
    const util::EmbeddedFile* f = FindFile(PathOf(code));
    if (f == nullptr) return {};
    auto c = i18n::parseLocaleXML(f->data);
    EXPECT_TRUE(c.ok()) << PathOf(code) << ": " << c.error();
    return c.ok() ? std::move(c).value() : i18n::Catalog{};
}

// True when the text has no letters outside its placeholders, such as
// "{detail}" or "{language} · {nations}": there is nothing to translate.
bool OnlyPlaceholders(const std::string& text) {
    static const std::regex kPlaceholder("\\{[A-Za-z][A-Za-z0-9_]*\\}");
    const std::string rest = std::regex_replace(text, kPlaceholder, "");
    return std::none_of(rest.begin(), rest.end(),
                        [](unsigned char ch) { return std::isalpha(ch) != 0; });
}

// Texts that may read the same as English: product names, the universal
// "OK", and words that the language spells exactly as English does.
bool MayMatchEnglish(const std::string& code, const std::string& id) {
    static const std::set<std::string> kNames = {
        "theme.group.bootstrap", "theme.group.windows", "theme.group.macos", "theme.xp",
        "theme.vista",           "theme.win7",          "theme.macos",       "common.ok",
    };
    static const std::set<std::pair<std::string, std::string>> kCognates = {
        {"de", "foods.col.vegan"},                               // German "Vegan"
        {"de", "about.version"},    {"fr", "about.version"},     // "Version {version}"
        {"fr", "menus.title"},      {"fr", "menus.col.date"},    // French "Menus", "Date"
        {"es", "common.no"},        {"es", "common.false"},      // Spanish "No"
        {"it", "common.no"},        {"it", "common.false"},      // Italian "No"
        {"pt", "home.itemsCount.one"},                           // Portuguese "{count} item"
        // "{kcal} kcal · {percent} %": the unit and the sign are the same there.
        {"it", "week.kcalPercent"}, {"fr", "week.kcalPercent"}, {"de", "week.kcalPercent"},
        {"es", "week.kcalPercent"}, {"pt", "week.kcalPercent"},
        // "{amount} kcal" of a planner's reason: the same unit there.
        {"it", "plan.reason.amountEnergy"}, {"fr", "plan.reason.amountEnergy"}, {"de", "plan.reason.amountEnergy"},
        {"es", "plan.reason.amountEnergy"}, {"pt", "plan.reason.amountEnergy"},
        // "Menu": the same word in French, Italian and Portuguese.
        {"fr", "menu.copyMeal.menu"}, {"it", "menu.copyMeal.menu"}, {"pt", "menu.copyMeal.menu"},
        // "{count} menu(s)": the same word in French, Italian and Portuguese.
        {"fr", "confirm.foodUsage.menus.zero"}, {"fr", "confirm.foodUsage.menus.one"},
        {"fr", "confirm.foodUsage.menus.two"},  {"fr", "confirm.foodUsage.menus.few"},
        {"fr", "confirm.foodUsage.menus.many"}, {"fr", "confirm.foodUsage.menus.other"},
        {"pt", "confirm.foodUsage.menus.zero"}, {"pt", "confirm.foodUsage.menus.one"},
        {"pt", "confirm.foodUsage.menus.two"},  {"pt", "confirm.foodUsage.menus.few"},
        {"pt", "confirm.foodUsage.menus.many"}, {"pt", "confirm.foodUsage.menus.other"},
        {"it", "confirm.foodUsage.menus.one"},
        {"de", "settings.diet.vegan"},                           // German "Vegan"
        // Nutrient names spelt as in English: German vitamins and minerals,
        // Spanish "Alcohol", "Zinc", French "Calcium", "Sodium"...
        {"de", "extra.vitamin_a"}, {"de", "extra.vitamin_d"}, {"de", "extra.vitamin_e"}, {"de", "extra.vitamin_k"},
        {"de", "extra.vitamin_c"}, {"de", "extra.vitamin_b6"}, {"de", "extra.vitamin_b12"}, {"de", "extra.thiamin"},
        {"de", "extra.riboflavin"}, {"de", "extra.niacin"}, {"de", "extra.biotin"}, {"de", "extra.calcium"},
        {"de", "extra.magnesium"}, {"es", "extra.alcohol"}, {"es", "extra.zinc"}, {"fr", "extra.calcium"},
        {"fr", "extra.polyols"}, {"fr", "extra.potassium"}, {"fr", "extra.sodium"}, {"fr", "extra.zinc"},
        {"it", "extra.manganese"}, {"it", "food.price.per"},
        // "Total: {total}" in Spanish and Portuguese.
        {"es", "shopping.total"}, {"pt", "shopping.total"},
        {"de", "nutrients.col.status"},                          // German "Status"
        {"es", "nutrients.col.total"},  {"fr", "nutrients.col.total"}, {"pt", "nutrients.col.total"},  // "Total"
    };
    return kNames.count(id) != 0 || kCognates.count({code, id}) != 0;
}

TEST(ShippedCatalogs, AllTenArePresent) {
    std::vector<std::string> missing;
    for (const char* code : kCodes) {
        if (FindFile(PathOf(code)) == nullptr) missing.push_back(PathOf(code));
    }
    std::string list;
    for (const auto& m : missing) list += " " + m;
    EXPECT_TRUE(missing.empty()) << "missing catalog files:" << list;
}

TEST(ShippedCatalogs, SameIdsInSameOrder) {
    for (const char* code : kCodes) {
        const util::EmbeddedFile* f = FindFile(PathOf(code));
        if (f == nullptr) continue;  // reported by AllTenArePresent
        EXPECT_EQ(IdsInFileOrder(f->data), i18n_test::ExpectedIds()) << PathOf(code);
        EXPECT_EQ(Parse(code).strings.size(), i18n_test::ExpectedIds().size()) << PathOf(code);
    }
}

TEST(ShippedCatalogs, TranslationsKeepPlaceholdersAndDifferFromEnglish) {
    const i18n::Catalog en = Parse("en");
    ASSERT_EQ(en.strings.size(), i18n_test::ExpectedIds().size());
    for (const char* code : kCodes) {
        if (std::string(code) == "en" || FindFile(PathOf(code)) == nullptr) continue;
        const i18n::Catalog c = Parse(code);
        for (const auto& [id, english] : en.strings) {
            auto it = c.strings.find(id);
            if (it == c.strings.end()) continue;  // reported by SameIdsInSameOrder
            EXPECT_FALSE(it->second.empty()) << code << " " << id;
            EXPECT_EQ(Placeholders(it->second), Placeholders(english)) << code << " " << id;
            if (!MayMatchEnglish(code, id) && !OnlyPlaceholders(english)) {
                EXPECT_NE(it->second, english) << code << " " << id << " is still English";
            }
        }
    }
}

// A counted text is a family of ids `<base>.<category>`, one per plural
// category of CLDR; the page picks the id for the count's category in the
// display language. Answers, per base, its texts by category.
std::map<std::string, std::map<std::string, std::string>> CountedFamilies(const i18n::Catalog& c) {
    static const std::set<std::string> kCategories = {"zero", "one", "two", "few", "many", "other"};
    std::map<std::string, std::map<std::string, std::string>> families;
    for (const auto& [id, text] : c.strings) {
        const size_t dot = id.rfind('.');
        if (dot == std::string::npos || kCategories.count(id.substr(dot + 1)) == 0) continue;
        families[id.substr(0, dot)][id.substr(dot + 1)] = text;
    }
    return families;
}

// Every family carries all six categories, so the set of ids is the same in
// every language and no count falls back to another form; and its forms name
// the same placeholders, so no form drops the number or a value.
TEST(ShippedCatalogs, CountedTextsHaveAllSixCategories) {
    for (const char* code : kCodes) {
        if (FindFile(PathOf(code)) == nullptr) continue;
        const auto families = CountedFamilies(Parse(code));
        EXPECT_EQ(families.count("home.nationsCount"), 1u) << code;
        for (const auto& [base, forms] : families) {
            for (const char* category : {"zero", "one", "two", "few", "many", "other"}) {
                EXPECT_EQ(forms.count(category), 1u) << code << " " << base << "." << category;
            }
            auto other = forms.find("other");
            if (other == forms.end()) continue;
            for (const auto& [category, text] : forms) {
                EXPECT_EQ(Placeholders(text), Placeholders(other->second)) << code << " " << base << "." << category;
                EXPECT_NE(text.find("{count}"), std::string::npos) << code << " " << base << "." << category;
            }
        }
    }
}

TEST(ShippedCatalogs, ExportLinesKeepTheirLeadingBlanksInTheFile) {
    for (const char* code : kCodes) {
        const util::EmbeddedFile* f = FindFile(PathOf(code));
        if (f == nullptr) continue;
        const i18n::Catalog c = Parse(code);
        for (const char* id : {"export.mealItem", "export.mealItemNoFood"}) {
            const std::string open = std::string("<string id=\"") + id + "\">  ";
            const size_t at = std::string_view(f->data).find(open);
            ASSERT_NE(at, std::string::npos) << code << " " << id;
            EXPECT_NE(f->data[at + open.size()], ' ') << code << " " << id;
            ASSERT_TRUE(c.strings.count(id)) << code << " " << id;
            EXPECT_TRUE(c.strings.at(id).starts_with("{name}")) << code << " " << id;
        }
    }
}

TEST(ShippedCatalogs, FixedLanguageRows) {
    const struct {
        const char* code;
        const char* label;
        const char* language;
        const char* automatic;
        const char* intro;
        const char* note;
    } rows[] = {
        {"ar", "العربية", "اللغة", "تلقائي (النظام)", "حدد لغة واجهة التطبيق.",
         "يمكنك تغيير هذه اللغة لاحقًا من الإعدادات."},
        {"de", "Deutsch", "Sprache", "Automatisch (System)",
         "Wählen Sie die Sprache der Benutzeroberfläche.",
         "Sie können diese Sprache später in den Einstellungen ändern."},
        {"en", "English", "Language", "Automatic (system)",
         "Select the language for the application interface.",
         "You can change this language later in Settings."},
        {"es", "Español", "Idioma", "Automático (sistema)",
         "Seleccione el idioma de la interfaz gráfica.",
         "Podrá cambiar este idioma más adelante en Ajustes."},
        {"fr", "Français", "Langue", "Automatique (système)",
         "Sélectionnez la langue de l'interface graphique.",
         "Vous pourrez modifier cette langue plus tard dans les Paramètres."},
        {"hi", "हिन्दी", "भाषा", "स्वचालित (सिस्टम)", "एप्लिकेशन इंटरफ़ेस की भाषा चुनें।",
         "बाद में सेटिंग्स से इस भाषा को बदल सकते हैं।"},
        {"it", "Italiano", "Lingua", "Automatica (sistema)",
         "Seleziona la lingua dell'interfaccia grafica.",
         "Potrai cambiare questa lingua in seguito dalle Impostazioni."},
        {"pt", "Português", "Idioma", "Automático (sistema)",
         "Selecione o idioma da interface do aplicativo.",
         "Você pode alterar este idioma mais tarde nas Configurações."},
        {"ru", "Русский", "Язык", "Автоматически (система)", "Выберите язык интерфейса приложения.",
         "Этот язык можно изменить позже в Настройках."},
        {"zh", "中文", "语言", "自动（系统）", "请选择应用程序界面的语言。",
         "之后可在“设置”中更改此语言。"},
    };
    for (const auto& row : rows) {
        if (FindFile(PathOf(row.code)) == nullptr) continue;
        const i18n::Catalog c = Parse(row.code);
        EXPECT_EQ(c.code, row.code);
        EXPECT_EQ(c.label, row.label) << row.code;
        const std::map<std::string, std::string> want = {
            {"settings.language", row.language},
            {"language.auto", row.automatic},
            {"languagePrompt.intro", row.intro},
            {"languagePrompt.settingsNote", row.note},
        };
        for (const auto& [id, text] : want) {
            auto it = c.strings.find(id);
            ASSERT_NE(it, c.strings.end()) << row.code << " " << id;
            EXPECT_EQ(it->second, text) << row.code << " " << id;
        }
    }
}

}  // namespace
