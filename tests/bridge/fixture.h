#pragma once
// A bridge over a fresh portable data folder, with helpers to call it the
// way the page does (JSON arguments through the call table).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../paths/support.h"
#include "bridge/bridge.h"
#include "bridge/calltable.h"
#include "meta/meta.h"
#include "paths/apppaths.h"
#include "util/json.h"

namespace bridgetest {

class BridgeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::WriteText(app_ / "VantrelMealPlanner", "");
        paths::detail::SetExecutablePathForTesting(app_ / "VantrelMealPlanner");
        Open(false);
    }
    void TearDown() override {
        bridge_.reset();
        paths::detail::SetExecutablePathForTesting("");
    }
    void Open(bool debug) {
        bridge_.reset();
        auto b = bridge::Bridge::newBridge(meta::DefaultMeta(), debug, nullptr);
        ASSERT_TRUE(b.ok()) << b.error();
        bridge_ = std::move(*b);
    }

    // Calls a page name with a JSON array of arguments; the answer's JSON.
    bridge::CallAnswer Call(const std::string& name, const std::string& args) {
        return bridge::Invoke(*bridge_, name, args);
    }
    // The resolved value of a call that must resolve.
    util::Json Value(const std::string& name, const std::string& args) {
        const auto answer = Call(name, args);
        EXPECT_EQ(answer.status, 0) << name << " " << args << " -> " << answer.json;
        return util::Json::parse(answer.json);
    }

    std::string SettingsPath() const { return app_ / "VantrelMealPlanner.settings.json"; }
    util::Json Settings() const { return util::Json::parse(testsupport::ReadText(SettingsPath())); }
    std::string FoodsDir() const { return app_ / "Foods"; }
    std::string MenusDir() const { return app_ / "Menus"; }

    // Saves a new food with an id and an English name; returns the saved id.
    std::string AddFood(const std::string& id, const std::string& name, double kcal) {
        return SaveFood(id, name, kcal, "");
    }
    // Saves the food being edited under `id`, replacing it.
    std::string UpdateFood(const std::string& id, const std::string& name, double kcal) {
        return SaveFood(id, name, kcal, id);
    }
    std::string SaveFood(const std::string& id, const std::string& name, double kcal, const std::string& edited) {
        util::Json food{{"id", id}, {"name_en", name}, {"kcal", kcal}, {"default_quantity", 100.0}};
        return Value("save_food", "[" + util::DumpJSON(food) + ", " + util::QuoteJSON(edited) + "]").get<std::string>();
    }

    testsupport::TempDir app_;
    std::unique_ptr<bridge::Bridge> bridge_;
};

}  // namespace bridgetest
