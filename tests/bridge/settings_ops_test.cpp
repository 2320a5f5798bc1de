#include <gtest/gtest.h>

#include "bridge/values.h"
#include "fixture.h"
#include "util/files.h"

namespace {

using bridgetest::BridgeFixture;
using testsupport::ReadText;
using testsupport::WriteText;

TEST_F(BridgeFixture, FirstRunSettingsAreDefaultsAndWriteNothing) {
    EXPECT_EQ(Value("get_app_settings", "[]"),
              util::Json::parse(R"({"display_language": "auto", "language_prompt_done": false, "working_nation_codes": ["380"]})"));
    EXPECT_FALSE(util::PathExists(SettingsPath()));
}

TEST_F(BridgeFixture, OlderSettingsFileNeverLeadsToTheLanguageQuestion) {
    WriteText(SettingsPath(), R"({"look_and_feel": "xp"})");
    EXPECT_EQ(Value("get_app_settings", "[]")["language_prompt_done"], true);
    EXPECT_EQ(Settings()["language_prompt_done"], true);
    EXPECT_EQ(Settings()["look_and_feel"], "xp");
}

TEST(LanguagePromptDone, Readings) {
    const std::pair<const char*, bool> cases[] = {
        {R"({})", false},           {R"({"language_prompt_done": null})", false},
        {R"({"language_prompt_done": true})", true}, {R"({"language_prompt_done": " YES "})", true},
        {R"({"language_prompt_done": "no"})", false}, {R"({"language_prompt_done": "2.5"})", false},
        {R"({"language_prompt_done": 2})", true},    {R"({"language_prompt_done": 0})", false},
        {R"({"language_prompt_done": "1"})", true},   {R"({"language_prompt_done": [true]})", false},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(bridge::languagePromptDone(util::Json::parse(text)), want) << text;
}

TEST_F(BridgeFixture, SaveAppSettingsNormalisesOrRefuses) {
    WriteText(SettingsPath(), "{\"keep\": 1}\n");
    const std::string before = ReadText(SettingsPath());
    EXPECT_EQ(Value("save_app_settings", R"([{"working_nation_codes": ["xx", ""], "display_language": "it"}])"),
              "ERROR:select_at_least_one_nation");
    EXPECT_EQ(Value("save_app_settings", "[null]"), "ERROR:select_at_least_one_nation");
    EXPECT_EQ(ReadText(SettingsPath()), before);

    EXPECT_EQ(Value("save_app_settings", R"([{"working_nation_codes": ["it", 250, "380"], "display_language": "xx"}])"), "OK");
    const util::Json s = Settings();
    EXPECT_EQ(s["working_nation_codes"], util::Json::parse(R"(["250", "380"])"));
    EXPECT_EQ(s["display_language"], "auto");
    EXPECT_EQ(s["language_prompt_done"], true);
    EXPECT_EQ(s["keep"], 1);

    EXPECT_EQ(Value("complete_language_prompt", R"([" DE "])"), "OK");
    EXPECT_EQ(Settings()["display_language"], "de");
    EXPECT_EQ(Value("get_app_settings", "[]")["display_language"], "de");
}

TEST_F(BridgeFixture, LookAndFeelIsValidatedAgainstTheCatalog) {
    EXPECT_EQ(Value("set_look_and_feel", R"([" XP "])"), "OK");
    EXPECT_EQ(Settings()["look_and_feel"], "xp");
    EXPECT_EQ(Value("set_look_and_feel", R"([" Aero"])"), "ERROR:invalid_theme:{\"value\":\" Aero\"}");
    EXPECT_EQ(Settings()["look_and_feel"], "xp");
    EXPECT_EQ(Value("get_ui_preferences", "[]")["look_and_feel"], "xp");
}

TEST_F(BridgeFixture, RecentListsAreNormalisedAndCapped) {
    util::Json fifty = util::Json::array();
    for (int i = 0; i < 50; ++i) fifty.push_back("id" + std::to_string(i));
    EXPECT_EQ(Value("save_recent_lists", "[" + util::DumpJSON(fifty) + R"(, [" a", "a", "", null, "b", 12, 1000000]])"), "OK");
    const util::Json s = Settings();
    ASSERT_EQ(s["recent_food_ids"].size(), 40u);
    EXPECT_EQ(s["recent_food_ids"][39], "id39");
    EXPECT_EQ(s["recent_menu_names"], util::Json::parse(R"(["a", "b", "12", "1e+06"])"));
    EXPECT_EQ(Value("save_recent_lists", R"([["x"], null])"), "OK");
    EXPECT_EQ(Settings()["recent_menu_names"], util::Json::array());
    EXPECT_EQ(Value("get_ui_preferences", "[]")["recent_food_ids"], util::Json::parse(R"(["x"])"));
}

TEST_F(BridgeFixture, PreferencesFollowTheDebugOption) {
    util::Json prefs = Value("get_ui_preferences", "[]");
    EXPECT_EQ(prefs.size(), 20u);
    EXPECT_EQ(prefs["debug_mode"], false);
    EXPECT_EQ(prefs["donation_banner_interval_ms"], 1800000);
    EXPECT_EQ(prefs["look_and_feel"], "vivaldi");
    Open(true);
    prefs = Value("get_ui_preferences", "[]");
    EXPECT_EQ(prefs["debug_mode"], true);
    EXPECT_EQ(prefs["donation_banner_interval_ms"], 180000);
    EXPECT_EQ(prefs["donation_banner_visible_ms"], 60000);
}

TEST_F(BridgeFixture, StringsAndOptionsFollowTheStoredLanguage) {
    EXPECT_EQ(Value("get_ui_strings", R"(["", ""])")["settings.language"], "Language");
    Value("complete_language_prompt", R"(["it"])");
    EXPECT_EQ(Value("get_ui_strings", R"(["", ""])")["settings.language"], "Lingua");
    EXPECT_EQ(Value("get_ui_strings", R"(["auto", "de-AT"])")["settings.language"], "Sprache");
    EXPECT_EQ(Value("get_display_language_options", R"(["", ""])").size(), 11u);
    EXPECT_EQ(Value("get_language_prompt_lines", "[]").size(), 10u);
    EXPECT_EQ(Value("get_shared_ui_paths", "[]")["app_icon"], "./app-icon.svg");
    EXPECT_GT(Value("get_nations", "[]").size(), 200u);
}

// The data folder's nations file, read when the bridge is built, is the
// catalog of every call: the list the page gets, the settings' codes, and
// the codes of foods saved from the page and read back from their files.
TEST_F(BridgeFixture, NationsFileOfTheDataFolderIsTheCatalog) {
    WriteText(app_ / "Nations.json",
              R"([{"code": "380", "name": "Italy", "alpha2": "IT"}, {"code": "250", "name": "France", "alpha2": "FR"}])");
    Open(false);
    EXPECT_EQ(Value("get_nations", "[]").size(), 2u);
    EXPECT_EQ(Value("save_app_settings", R"([{"working_nation_codes": ["IT", "DE", 250], "display_language": "en"}])"),
              "OK");
    EXPECT_EQ(Settings()["working_nation_codes"], util::Json::parse(R"(["250", "380"])"));

    util::Json food{{"id", "7"}, {"name_en", "Bread"}, {"nation_codes", {"fr", "276", "380"}}};
    EXPECT_EQ(Value("save_food", "[" + util::DumpJSON(food) + ", \"\"]"), "7");
    EXPECT_EQ(Value("get_foods", "[]")[0]["nation_codes"], util::Json::parse(R"(["250", "380"])"));

    // A file that yields no nation leaves the compiled-in list in force.
    WriteText(app_ / "Nations.json", "[]");
    Open(false);
    EXPECT_GT(Value("get_nations", "[]").size(), 200u);
}

}  // namespace
