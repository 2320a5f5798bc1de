// The process-wide catalogs as the bridge sees them, and error results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_ids.h"
#include "i18n/i18n.h"

namespace {

using util::Json;

TEST(LoadedCatalogs, TenLanguagesInFileOrder) {
    std::vector<std::string> codes;
    for (const auto& c : i18n::LoadedCatalogs().catalogs()) codes.push_back(c.code);
    EXPECT_EQ(codes, (std::vector<std::string>{"ar", "de", "en", "es", "fr", "hi", "it", "pt",
                                               "ru", "zh"}));
}

TEST(GetUIStrings, GermanTableAndLanguageLabel) {
    const i18n::StringMap de = i18n::GetUIStrings(Json("de"), "");
    // Every catalog id (the first 227 and those added after them) and settings.languageLabel.
    EXPECT_EQ(de.size(), i18n_test::ExpectedIds().size() + 1);
    EXPECT_GE(de.size(), 228u);
    EXPECT_EQ(de.at("settings.language"), "Sprache");
    EXPECT_EQ(de.at("settings.languageLabel"),
              "اللغة / Sprache / Language / Idioma / Langue / भाषा / Lingua / Язык / 语言");
    // The hint decides for "auto"; the table is the same whichever way it is reached.
    EXPECT_EQ(i18n::GetUIStrings(Json("auto"), "de-AT"), de);
}

TEST(ResolveLanguage, LoadedCatalogs) {
    EXPECT_EQ(i18n::ResolveUILocale(Json("auto"), "pt-br"), "pt");
    EXPECT_EQ(i18n::ResolveUILocale(Json("auto"), "ja"), "en");
    EXPECT_EQ(i18n::ResolveUILocale(Json("zh-Hant-TW"), ""), "zh");
    EXPECT_EQ(i18n::ResolveDisplayLanguage(Json(" FR ")), "fr");
    EXPECT_EQ(i18n::ResolveDisplayLanguage(Json("pt-BR")), "auto");
}

TEST(DisplayLanguageOptions, ElevenInOrder) {
    const auto options = i18n::DisplayLanguageOptions(Json("it"), "");
    const std::vector<i18n::StringMap> want = {
        {{"value", "auto"}, {"label", "Automatica (sistema)"}},
        {{"value", "ar"}, {"label", "العربية"}},
        {{"value", "de"}, {"label", "Deutsch"}},
        {{"value", "en"}, {"label", "English"}},
        {{"value", "es"}, {"label", "Español"}},
        {{"value", "fr"}, {"label", "Français"}},
        {{"value", "hi"}, {"label", "हिन्दी"}},
        {{"value", "it"}, {"label", "Italiano"}},
        {{"value", "pt"}, {"label", "Português"}},
        {{"value", "ru"}, {"label", "Русский"}},
        {{"value", "zh"}, {"label", "中文"}},
    };
    EXPECT_EQ(options, want);
}

TEST(LanguagePromptLines, TenRowsEnglishFirstChineseLast) {
    const auto rows = i18n::LanguagePromptLines();
    std::vector<std::string> codes;
    for (const auto& r : rows) codes.push_back(r.at("code"));
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "it", "fr", "de", "es", "pt", "ru", "hi",
                                               "ar", "zh"}));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().at("flag"), "\U0001F1EC\U0001F1E7");
    EXPECT_EQ(rows.front().at("text"),
              "Select the language for the application interface. You can change this language "
              "later in Settings.");
    EXPECT_EQ(rows.back().at("flag"), "\U0001F1E8\U0001F1F3");
    EXPECT_EQ(rows.back().at("text"), "请选择应用程序界面的语言。 之后可在“设置”中更改此语言。");
}

TEST(APIError, CodesAndParameters) {
    const struct {
        const char* code;
        Json params;
        const char* want;
    } cases[] = {
        {"name_required", Json(), "ERROR:name_required"},
        {"name_required", Json::object(), "ERROR:name_required"},
        {"generic", Json::object({{"detail", "storage is not open"}}),
         "ERROR:generic:{\"detail\":\"storage is not open\"}"},
        {"menu_not_found", Json::object({{"name", "<Tom & Jerry>"}}),
         "ERROR:menu_not_found:{\"name\":\"\\u003cTom \\u0026 Jerry\\u003e\"}"},
        {"x", Json::object({{"b", 1.5}, {"a", true}, {"B", "é"}}),
         "ERROR:x:{\"B\":\"é\",\"a\":true,\"b\":1.5}"},
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(i18n::APIError(tc.code, tc.params), tc.want) << tc.code;
    }
    EXPECT_EQ(i18n::APIError("no_window_available"), "ERROR:no_window_available");
}

}  // namespace
