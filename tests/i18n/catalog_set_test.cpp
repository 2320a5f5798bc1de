// Building catalog sets from given files and choosing languages, on small
// hand-made catalogs so each rule shows on its own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "i18n/catalogs.h"

namespace {

using i18n::CatalogSet;
using i18n::StringMap;
using util::Json;

using FileList = std::vector<std::pair<std::string, std::string>>;

CatalogSet Build(const FileList& files) {
    std::vector<util::EmbeddedFile> tree;
    for (const auto& [path, text] : files) tree.push_back({path, text});
    return CatalogSet::FromFiles(tree);
}

std::string Doc(const std::string& code, const std::string& label, const StringMap& strings) {
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<locale code=\"" + code +
                      "\" label=\"" + label + "\">\n";
    for (const auto& [id, text] : strings) {
        doc += "  <string id=\"" + id + "\">" + text + "</string>\n";
    }
    return doc + "</locale>\n";
}

std::vector<std::string> Codes(const CatalogSet& set) {
    std::vector<std::string> codes;
    for (const auto& c : set.catalogs()) codes.push_back(c.code);
    return codes;
}

// Ten catalogs with the interface's codes, in the order of their file names.
CatalogSet TenLanguages() {
    FileList files;
    for (const char* code : {"ar", "de", "en", "es", "fr", "hi", "it", "pt", "ru", "zh"}) {
        files.push_back({std::string("locales/") + code + ".xml",
                         Doc(code, std::string("L-") + code,
                             {{"language.auto", std::string("auto-") + code}})});
    }
    return Build(files);
}

TEST(CatalogSetFromFiles, TakesLocaleFilesInPathOrderAndSkipsBadOnes) {
    const FileList files = {
        {"locales/zz.xml", Doc("zz", "Zed", {})},
        {"locales/blank.xml", Doc("  ", "Blank", {{"languagePrompt.intro", "Hi"}})},
        {"locales/broken.xml", "<locale code=\"br\"><string id=\"a\">x</locale>"},
        {"locales/aa.xml", Doc("AA", "Aa", {})},
        {"locales/sub/nested.xml", Doc("ne", "Nested", {})},
        {"other/xx.xml", Doc("xx", "Other", {})},
        {"locales/notes.json", Doc("js", "Json", {})},
        {"locales/mm.xml", Doc("mm", "Mm", {})},
    };
    const CatalogSet set = Build(files);
    EXPECT_EQ(Codes(set), (std::vector<std::string>{"aa", "mm", "zz"}));
    EXPECT_FALSE(set.Has(""));
    EXPECT_FALSE(set.Has("br"));
}

TEST(CatalogSetFromFiles, BlankCodeCatalogIsOfferedNowhere) {
    const CatalogSet set = Build({
        {"locales/a.xml", Doc(" ", "Ghost", {{"languagePrompt.intro", "Ghost intro"},
                                             {"settings.language", "Ghostword"}})},
        {"locales/en.xml", Doc("en", "English", {{"languagePrompt.intro", "Pick one."},
                                                 {"settings.language", "Language"}})},
    });
    ASSERT_EQ(Codes(set), std::vector<std::string>{"en"});
    for (const StringMap& option : set.DisplayLanguageOptions(Json("auto"), "")) {
        EXPECT_NE(option.at("label"), "Ghost");
    }
    const auto rows = set.LanguagePromptLines();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("code"), "en");
    EXPECT_EQ(set.GetUIStrings(Json("en"), "").at("settings.languageLabel"), "Language");
}

TEST(CatalogSetResolve, UILocaleTable) {
    const CatalogSet set = TenLanguages();
    const struct {
        Json preferred;
        const char* hint;
        const char* want;
    } cases[] = {
        {Json("auto"), "pt-br", "pt"},
        {Json("auto"), "ja", "en"},
        {Json("auto"), "", "en"},
        {Json(" AUTO "), " IT ", "it"},
        {Json(""), "fr", "fr"},
        {Json(" DE "), "fr", "de"},
        {Json("zh-Hant-TW"), "", "zh"},
        {Json("fr-CA"), "de", "fr"},
        {Json("-de"), "fr", "en"},
        {Json("ja"), "de", "en"},
        {Json("ja-JP"), "de", "en"},
        {Json(42), "es", "es"},
        {Json(true), "ru", "ru"},
        {Json(nullptr), "", "en"},
        {Json::object({{"code", "de"}}), "hi", "hi"},
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(set.ResolveUILocale(tc.preferred, tc.hint), tc.want)
            << tc.preferred.dump() << " hint=" << tc.hint;
    }
}

TEST(CatalogSetResolve, UILocaleWithoutEnglish) {
    const CatalogSet noEnglish = Build({{"locales/de.xml", Doc("de", "Deutsch", {})},
                                        {"locales/fr.xml", Doc("fr", "Fran", {})}});
    EXPECT_EQ(noEnglish.ResolveUILocale(Json("ja"), ""), "de");
    EXPECT_EQ(noEnglish.ResolveUILocale(Json("auto"), "fr-BE"), "fr");
    EXPECT_EQ(CatalogSet().ResolveUILocale(Json("de"), "fr"), "en");
}

TEST(CatalogSetResolve, DisplayLanguageTable) {
    const CatalogSet set = TenLanguages();
    const struct {
        Json value;
        const char* want;
    } cases[] = {
        {Json("pt-BR"), "auto"}, {Json(""), "auto"},      {Json("AUTO"), "auto"},
        {Json("ja"), "auto"},    {Json(" FR "), "fr"},    {Json("zh-hant"), "auto"},
        {Json(7), "auto"},       {Json(nullptr), "auto"}, {Json("\tzh\n"), "zh"},
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(set.ResolveDisplayLanguage(tc.value), tc.want) << tc.value.dump();
    }
}

TEST(CatalogSetStrings, ChosenCatalogOnlyWithLanguageLabel) {
    const CatalogSet set = Build({
        {"locales/a.xml", Doc("de", "Deutsch", {{"settings.language", "Sprache"},
                                                {"only.de", "nur"}})},
        {"locales/b.xml", Doc("en", "English", {{"settings.language", " Language "},
                                                {"only.en", "english"}})},
        {"locales/c.xml", Doc("es", "Espanol", {{"settings.language", "Idioma"}})},
        {"locales/d.xml", Doc("pt", "Portugues", {{"settings.language", "Idioma"}})},
        {"locales/e.xml", Doc("xx", "Blank", {{"settings.language", "  "}})},
    });
    const StringMap de = set.GetUIStrings(Json("de"), "");
    const StringMap want = {{"settings.language", "Sprache"},
                            {"only.de", "nur"},
                            {"settings.languageLabel", "Sprache / Language / Idioma"}};
    EXPECT_EQ(de, want);
    // A language without a catalog falls back to English, never to a mix.
    EXPECT_FALSE(set.GetUIStrings(Json("ja"), "").count("only.de"));
    EXPECT_EQ(set.GetUIStrings(Json("ja"), "").at("only.en"), "english");

    const StringMap none = CatalogSet().GetUIStrings(Json("de"), "");
    EXPECT_EQ(none, (StringMap{{"settings.languageLabel", ""}}));
}

TEST(CatalogSetOptions, AutoLabelFollowsResolvedLanguage) {
    const CatalogSet set = TenLanguages();
    const auto viaHint = set.DisplayLanguageOptions(Json("auto"), "fr-CA");
    ASSERT_EQ(viaHint.size(), 11u);
    EXPECT_EQ(viaHint[0], (StringMap{{"value", "auto"}, {"label", "auto-fr"}}));
    EXPECT_EQ(viaHint[1], (StringMap{{"value", "ar"}, {"label", "L-ar"}}));
    EXPECT_EQ(viaHint[10], (StringMap{{"value", "zh"}, {"label", "L-zh"}}));
    EXPECT_EQ(set.DisplayLanguageOptions(Json("ja"), "de")[0].at("label"), "auto-en");

    const auto none = CatalogSet().DisplayLanguageOptions(Json("auto"), "");
    EXPECT_EQ(none, (std::vector<StringMap>{{{"value", "auto"}, {"label", ""}}}));
}

TEST(CatalogSetPrompt, OrderTextsAndFlags) {
    const CatalogSet set = Build({
        {"locales/1.xml", Doc("qq", "Q", {{"languagePrompt.settingsNote", "Q note."}})},
        {"locales/2.xml", Doc("zh", "Z", {{"languagePrompt.intro", "Z intro."},
                                          {"languagePrompt.settingsNote", "  "}})},
        {"locales/3.xml", Doc("de", "D", {})},
        {"locales/4.xml", Doc("en", "E", {{"languagePrompt.intro", " E intro. "},
                                          {"languagePrompt.settingsNote", "E note."}})},
        {"locales/5.xml", Doc("aa", "A", {{"languagePrompt.intro", "A intro."}})},
    });
    const std::vector<StringMap> want = {
        {{"code", "en"}, {"flag", "\U0001F1EC\U0001F1E7"}, {"text", "E intro. E note."}},
        {{"code", "zh"}, {"flag", "\U0001F1E8\U0001F1F3"}, {"text", "Z intro."}},
        {{"code", "qq"}, {"flag", "\U0001F3F3\uFE0F"}, {"text", "Q note."}},
        {{"code", "aa"}, {"flag", "\U0001F3F3\uFE0F"}, {"text", "A intro."}},
    };
    EXPECT_EQ(set.LanguagePromptLines(), want);
    EXPECT_TRUE(CatalogSet().LanguagePromptLines().empty());
}

TEST(FlagForCode, RegionalIndicatorPairs) {
    const struct {
        const char* code;
        const char* flag;
    } cases[] = {
        {"ar", "\U0001F1F8\U0001F1E6"}, {"de", "\U0001F1E9\U0001F1EA"},
        {"en", "\U0001F1EC\U0001F1E7"}, {"es", "\U0001F1EA\U0001F1F8"},
        {"fr", "\U0001F1EB\U0001F1F7"}, {"hi", "\U0001F1EE\U0001F1F3"},
        {"it", "\U0001F1EE\U0001F1F9"}, {"pt", "\U0001F1E7\U0001F1F7"},
        {"ru", "\U0001F1F7\U0001F1FA"}, {"zh", "\U0001F1E8\U0001F1F3"},
        {"ja", "\U0001F3F3\uFE0F"},     {"", "\U0001F3F3\uFE0F"},
    };
    for (const auto& tc : cases) {
        const std::string flag = i18n::FlagForCode(tc.code);
        EXPECT_EQ(flag, tc.flag) << tc.code;
        if (std::string(tc.code) == "en") {
            EXPECT_EQ(flag.size(), 8u);
        }
    }
}

}  // namespace
