// The compiled-in list and the rules for choosing and reading a nations file.
#include <gtest/gtest.h>

#include <set>

#include "nations/catalog.h"
#include "util/json.h"

namespace nations {
namespace {

TEST(BuiltinNations, HoldsEveryIsoEntryOnceInStoredForm) {
    const auto list = ParseNationsJSON(BuiltinNationsJSON());
    ASSERT_EQ(list.size(), 249u);
    std::set<std::string> codes, alphas, names;
    for (const auto& n : list) {
        SCOPED_TRACE(n.Name);
        ASSERT_EQ(n.Code.size(), 3u);
        EXPECT_EQ(n.Code.find_first_not_of("0123456789"), std::string::npos);
        ASSERT_EQ(n.Alpha2.size(), 2u);
        EXPECT_EQ(n.Alpha2.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
        EXPECT_FALSE(n.Name.empty());
        codes.insert(n.Code);
        alphas.insert(n.Alpha2);
        names.insert(n.Name);
    }
    EXPECT_EQ(codes.size(), 249u);
    EXPECT_EQ(alphas.size(), 249u);
    EXPECT_EQ(names.size(), 249u);
}

TEST(BuiltinNations, UsesTheStandardsInvertedShortNames) {
    const Catalog catalog(ParseNationsJSON(BuiltinNationsJSON()));
    std::map<std::string, Nation> byCode;
    for (const auto& n : catalog.Nations()) byCode[n.Code] = n;
    const struct {
        const char* code;
        const char* alpha2;
        const char* name;
    } cases[] = {
        {"410", "KR", "Korea, Republic of"},
        {"528", "NL", "Netherlands, Kingdom of the"},
        {"826", "GB", "United Kingdom of Great Britain and Northern Ireland"},
        {"792", "TR", "T\xC3\xBCrkiye"},
        {"068", "BO", "Bolivia, Plurinational State of"},
        {"004", "AF", "Afghanistan"},
        {"380", "IT", "Italy"},
        {"248", "AX", "\xC3\x85land Islands"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(byCode.count(c.code)) << c.code;
        EXPECT_EQ(byCode[c.code].Alpha2, c.alpha2);
        EXPECT_EQ(byCode[c.code].Name, c.name);
    }
}

TEST(NationsFile, UnusableFilesLeaveTheBuiltinListInForce) {
    const std::optional<std::string> files[] = {
        std::nullopt,                                   // no path, or unreadable
        R"({"code":"380","alpha2":"IT","name":"Italy"})",  // an object, not an array
        "[]",
        "[{\"code\":\"380\",",                          // malformed
        R"([{"code":"380","name":"Italy"}, "x"])",        // an element of the wrong kind
        R"([{"code":"abc","name":"Nowhere"}, {"code":"1"}, null])",  // nothing usable
        // An entry nested past the JSON depth limit, and far past it.
        R"([{"code":"380","name":"Italy","x":)" + std::string(util::kMaxJSONDepth, '[') +
            std::string(util::kMaxJSONDepth, ']') + "}]",
        "[" + std::string(200000, '[') + std::string(200000, ']') + "]",
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.value_or("<none>").substr(0, 60));
        const auto catalog = Catalog::FromSources(file, BuiltinNationsJSON());
        EXPECT_EQ(catalog.Nations().size(), 249u);
    }
}

TEST(NationsFile, ASingleUsableEntryReplacesTheWholeList) {
    const auto catalog = Catalog::FromSources(std::string(R"([{"code": 4, "name": "Afghanistan"}])"),
                                              BuiltinNationsJSON());
    ASSERT_EQ(catalog.Nations().size(), 1u);
    EXPECT_EQ(catalog.Nations()[0].Code, "004");
    EXPECT_EQ(catalog.Nations()[0].Alpha2, "");
    EXPECT_EQ(catalog.NormalizeCode("AF"), "");
    EXPECT_EQ(catalog.NormalizeCode("4"), "004");
    EXPECT_EQ(catalog.NormalizeCode("380"), "");
    EXPECT_EQ(catalog.NormalizeCodes(util::Json::parse(R"(["380", "004", "IT"])")),
              std::vector<std::string>{"004"});
}

TEST(NationsFile, EntriesAreReadLeniently) {
    const auto list = ParseNationsJSON(R"([
        null,
        {"code": 380, "alpha2": " it ", "name": "  Italy  ", "extra": [1]},
        {"CODE": " 040 ", "Alpha2": "at", "NAME": "Austria"},
        {"code": "0", "alpha2": null, "name": 7},
        {"code": 4.0, "alpha2": true, "name": "Four"},
        {"code": "-1", "name": "Negative"},
        {"code": "12.0", "name": "Decimal"},
        {"code": "300", "name": "   "},
        {"code": "300"},
        {"code": "99999999999999999999", "name": "Too long"},
        {"code": [300], "name": "Listed"}
    ])");
    const std::vector<std::vector<std::string>> want = {
        {"380", "IT", "Italy"}, {"040", "AT", "Austria"}, {"000", "", "7"}, {"004", "TRUE", "Four"}};
    ASSERT_EQ(list.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ((std::vector<std::string>{list[i].Code, list[i].Alpha2, list[i].Name}), want[i]) << i;
    }
}

TEST(NationsFile, RepeatedCodesStayListedAndTheLaterEntryWinsLookups) {
    const auto catalog = Catalog::FromSources(std::string(R"([
        {"code": "380", "alpha2": "IT", "name": "Italy"},
        {"code": "300", "alpha2": "IT", "name": "Greece under an old code"},
        {"code": "380", "alpha2": "XI", "name": "Italy again"}
    ])"),
                                              BuiltinNationsJSON());
    EXPECT_EQ(catalog.Nations().size(), 3u);
    EXPECT_EQ(catalog.NormalizeCode("it"), "300");
    EXPECT_EQ(catalog.NormalizeCode("XI"), "380");
}

TEST(NationsFile, BrokenBuiltinListFallsBackToTheLastResortList) {
    const auto catalog = Catalog::FromSources(std::string("[]"), "not json");
    const std::vector<std::string> want = {"380/IT/Italy", "300/GR/Greece", "276/DE/Germany"};
    std::vector<std::string> got;
    for (const auto& n : catalog.Nations()) got.push_back(n.Code + "/" + n.Alpha2 + "/" + n.Name);
    EXPECT_EQ(got, want);
}

TEST(NationsToJSON, GivesThePageOneStringMapPerNationInOrder) {
    const auto json = NationsToJSON({{"380", "IT", "Italy"}, {"004", "", "Afghanistan"}});
    EXPECT_EQ(util::DumpJSON(json),
              R"([{"alpha2":"IT","code":"380","name":"Italy"},{"alpha2":"","code":"004","name":"Afghanistan"}])");
}

}  // namespace
}  // namespace nations
