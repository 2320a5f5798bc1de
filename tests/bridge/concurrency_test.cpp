#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <set>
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

// Page calls that read the catalog overlap calls that change it: every
// answer is a whole list as one load saw it (the records lists share are
// never changed under a reader), and the last one has every food.
TEST_F(BridgeFixture, OverlappingReadsAndSavesSeeWholeLists) {
    AddFood("1", "Apple", 52);
    RecordingBinding binding;
    ASSERT_EQ(bridge::bindAPI(binding, *bridge_).message(), "");
    constexpr int kSaves = 20;
    std::map<std::string, std::string> nameOf;  // call id -> page name
    for (int i = 0; i < 3 * kSaves; ++i) {
        const std::string id = std::to_string(i);
        if (i % 3 == 0) {
            const util::Json food{{"id", std::to_string(100 + i)}, {"name_en", "Food " + id}, {"kcal", i}};
            nameOf[id] = "save_food";
            binding.Call(id, "save_food", "[" + util::DumpJSON(food) + ", \"\"]");
        } else {
            nameOf[id] = i % 3 == 1 ? "get_foods" : "get_menus";
            binding.Call(id, nameOf[id], "[]");
        }
    }
    ASSERT_TRUE(bridge_->WaitForCalls(std::chrono::seconds(60)));
    const auto answers = binding.Answers();
    ASSERT_EQ(answers.size(), 3u * kSaves);
    for (const auto& [id, answer] : answers) {
        ASSERT_EQ(answer.status, 0) << nameOf[id] << " " << answer.json;
        const util::Json value = util::Json::parse(answer.json);
        if (nameOf[id] != "get_foods") continue;
        ASSERT_TRUE(value.is_array()) << answer.json;
        EXPECT_GE(value.size(), 1u);
        EXPECT_LE(value.size(), 1u + kSaves);
        std::set<std::string> ids;
        for (const auto& food : value) {
            const std::string foodId = food["id"].get<std::string>();
            EXPECT_TRUE(ids.insert(foodId).second) << answer.json;
            EXPECT_EQ(food["name_en"], foodId == "1" ? "Apple" : "Food " + std::to_string(std::stoi(foodId) - 100));
        }
    }
    EXPECT_EQ(Value("get_foods", "[]").size(), 1u + kSaves);
}

// The hosts are handed the get_foods answer the bridge keeps, not a copy of
// it: the window host through the binding, the test host through
// InvokeShared.
TEST_F(BridgeFixture, HostsGetTheKeptFoodsAnswerItself) {
    AddFood("1", "Apple", 52);
    // Files written in the last seconds are read again at every load; older
    // ones keep their parse, and with it the answer.
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(FoodsDir())) {
        fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::seconds(10));
    }
    const std::shared_ptr<const std::string> kept = bridge_->GetFoodsJSON();
    const bridge::SharedAnswer answer = bridge::InvokeShared(*bridge_, "get_foods", "[]");
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.json, kept);

    class AddressBinding : public bridge::Binding {
    public:
        util::Status Bind(const std::string& name, Handler handler) override {
            if (name == "get_foods") handler_ = std::move(handler);
            return {};
        }
        void Return(const std::string&, int, const std::string& json) override { answered = &json; }
        Handler handler_;
        std::atomic<const std::string*> answered{nullptr};
    } binding;
    ASSERT_EQ(bridge::bindAPI(binding, *bridge_).message(), "");
    binding.handler_("1", "[]");
    ASSERT_TRUE(bridge_->WaitForCalls(std::chrono::seconds(60)));
    EXPECT_EQ(binding.answered.load(), kept.get());
}

}  // namespace
