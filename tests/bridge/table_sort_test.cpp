#include <gtest/gtest.h>

#include "fixture.h"

namespace {

using bridgetest::BridgeFixture;

TEST_F(BridgeFixture, TableSortsStartEmptyAndAreKeptPerTable) {
    EXPECT_EQ(Value("get_table_sorts", "[]"), util::Json::object());
    EXPECT_EQ(Value("save_table_sort", R"(["foods", "proteins", "desc"])"), "OK");
    EXPECT_EQ(Value("save_table_sort", R"([" Menus ", "name", " ASC "])"), "OK");
    const util::Json both = Value("get_table_sorts", "[]");
    EXPECT_EQ(both["foods"], (util::Json{{"column", "proteins"}, {"direction", "desc"}}));
    EXPECT_EQ(both["menus"], (util::Json{{"column", "name"}, {"direction", "asc"}}));
    // The settings file holds them beside the other keys; a new bridge (a
    // restart) reads them back.
    EXPECT_EQ(Settings()["table_sorts"], both);
    Open(false);
    EXPECT_EQ(Value("get_table_sorts", "[]"), both);
    // An empty direction goes back to the catalog order of that table only.
    EXPECT_EQ(Value("save_table_sort", R"(["foods", "", ""])"), "OK");
    EXPECT_EQ(Value("get_table_sorts", "[]"), (util::Json{{"menus", both["menus"]}}));
}

TEST_F(BridgeFixture, TableSortRefusesUnknownTablesColumnsAndDirections) {
    const struct {
        const char* args;
        const char* answer;
    } cases[] = {
        {R"(["recipes", "name", "asc"])", R"("ERROR:invalid_table_sort:{\"value\":\"recipes\"}")"},
        {R"(["foods", "name", "up"])", R"("ERROR:invalid_table_sort:{\"value\":\"up\"}")"},
        {R"(["foods", "Name!", "asc"])", R"("ERROR:invalid_table_sort:{\"value\":\"Name!\"}")"},
        {R"(["foods", "", "desc"])", R"("ERROR:invalid_table_sort:{\"value\":\"\"}")"},
    };
    for (const auto& c : cases) {
        const auto answer = Call("save_table_sort", c.args);
        EXPECT_EQ(answer.status, 0) << c.args;
        EXPECT_EQ(answer.json, c.answer) << c.args;
    }
    EXPECT_EQ(Call("save_table_sort", R"(["foods", "name"])").status, -1);
    EXPECT_EQ(Value("get_table_sorts", "[]"), util::Json::object());
}

}  // namespace
