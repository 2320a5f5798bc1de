#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "fixture.h"

namespace {

using bridgetest::BridgeFixture;

// Records what the bridge answers, as the page's promises would see it.
class RecordingBinding : public bridge::Binding {
public:
    util::Status Bind(const std::string& name, Handler handler) override {
        std::lock_guard lock(mu_);
        if (handlers_.count(name)) return util::Status::Failed("function name already bound");
        handlers_[name] = std::move(handler);
        return {};
    }
    void Return(const std::string& id, int status, const std::string& json) override {
        std::lock_guard lock(mu_);
        answers_[id] = {status, json};
    }
    void Call(const std::string& id, const std::string& name, const std::string& args) {
        Handler h;
        {
            std::lock_guard lock(mu_);
            h = handlers_.at(name);
        }
        h(id, args);
    }
    std::map<std::string, bridge::CallAnswer> Answers() {
        std::lock_guard lock(mu_);
        return answers_;
    }

private:
    std::mutex mu_;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, bridge::CallAnswer> answers_;
};

TEST_F(BridgeFixture, SecondBindingOfANameStopsTheTable) {
    RecordingBinding binding;
    ASSERT_EQ(binding.Bind("get_menus", [](const std::string&, const std::string&) {}).message(), "");
    EXPECT_EQ(bridge::bindAPI(binding, *bridge_).message(), "bind get_menus: function name already bound");
}

TEST_F(BridgeFixture, OverlappingSettingsUpdatesKeepEveryKey) {
    RecordingBinding binding;
    ASSERT_EQ(bridge::bindAPI(binding, *bridge_).message(), "");
    for (int i = 0; i < 200; ++i) {
        const std::string id = std::to_string(i);
        if (i % 2 == 0) {
            binding.Call(id, "save_recent_lists", R"([["f)" + id + R"("], ["m)" + id + R"("]])");
        } else {
            binding.Call(id, "save_app_settings", R"([{"working_nation_codes": ["380", "250"], "display_language": "fr"}])");
        }
    }
    ASSERT_TRUE(bridge_->WaitForCalls(std::chrono::seconds(60)));
    const auto answers = binding.Answers();
    ASSERT_EQ(answers.size(), 200u);
    for (const auto& [id, answer] : answers) EXPECT_EQ(answer.json, "\"OK\"") << id;
    const util::Json s = Settings();
    for (const char* key : {"recent_food_ids", "recent_menu_names", "working_nation_codes", "display_language",
                            "language_prompt_done"}) {
        EXPECT_TRUE(s.contains(key)) << key;
    }
    EXPECT_EQ(s["display_language"], "fr");
}

}  // namespace
