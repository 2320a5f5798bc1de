// Turning what files and the page supply into stored nation codes.
#include <gtest/gtest.h>

#include <thread>

#include "nations/catalog.h"
#include "nations/nations.h"

namespace nations {
namespace {

using util::Json;

class BuiltinCatalog : public ::testing::Test {
protected:
    const Catalog catalog = Catalog::FromSources(std::nullopt, BuiltinNationsJSON());
};

TEST_F(BuiltinCatalog, NormalizesOneValue) {
    const struct {
        Json value;
        const char* want;
    } cases[] = {
        {"380", "380"},
        {380, "380"},
        {380.0, "380"},
        {" 0380 ", "380"},
        {"\xC2\xA0" "380\xE2\x80\x83", "380"},  // no-break space, em space
        {"it", "380"},
        {"IT", "380"},
        {" gr\t", "300"},
        {4, "004"},
        {4.0, "004"},
        {"4", "004"},
        {"004", "004"},
        {"ITA", ""},
        {"Italy", ""},
        {"999", ""},
        {"-380", ""},
        {"+380", ""},
        {"380.0", ""},
        {"3 80", ""},
        {"\xD9\xA3\xD9\xA8\xD9\xA0", ""},  // 380 in Arabic-Indic digits
        {"000000000000000000000000380", "380"},
        {"99999999999999999999380", ""},
        {380.5, ""},
        {-380, ""},
        {Json(), ""},
        {"", ""},
        {"   ", ""},
        {true, ""},
        {Json::array({"380"}), ""},
        {Json::object({{"code", "380"}}), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(catalog.NormalizeCode(c.value), c.want) << c.value.dump();
    }
}

TEST_F(BuiltinCatalog, NormalizesListsToDistinctSortedKnownCodes) {
    const struct {
        Json value;
        std::vector<std::string> want;
    } cases[] = {
        {Json::array({"it", 380, 300, "xx", 300}), {"300", "380"}},
        {Json::array({"DE", "004", " gr ", 4.0}), {"004", "276", "300"}},
        {Json::array({Json(), "", Json::array()}), {}},
        {Json::array(), {}},
        {"380", {}},  // a single value is not a list
        {380, {}},
        {Json(), {}},
        {Json::object({{"a", "380"}}), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(catalog.NormalizeCodes(c.value), c.want) << c.value.dump();
    }
}

// The compiled-in catalog is built once per process, consistently, even
// when its first callers race, and reads the same from every thread.
TEST(ProcessCatalog, ConcurrentFirstCallersSeeOneConsistentCatalog) {
    std::vector<std::vector<Nation>> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen) {
        threads.emplace_back([&slot] { slot = ::nations::BuiltinCatalog().Nations(); });
    }
    for (auto& t : threads) t.join();
    ASSERT_FALSE(seen[0].empty());
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), seen[0].size());
        for (size_t i = 0; i < s.size(); ++i) EXPECT_EQ(s[i].Code, seen[0][i].Code);
    }
    Json codes = Json::array();
    for (const auto& n : seen[0]) {
        EXPECT_EQ(::nations::BuiltinCatalog().NormalizeCode(n.Code), n.Code);
        codes.push_back(n.Code);
    }
    const auto normalized = ::nations::BuiltinCatalog().NormalizeCodes(codes);
    EXPECT_FALSE(normalized.empty());
    EXPECT_TRUE(std::is_sorted(normalized.begin(), normalized.end()));
    EXPECT_EQ(NationsToJSON(seen[0]).size(), seen[0].size());
}

}  // namespace
}  // namespace nations
