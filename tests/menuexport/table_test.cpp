// Cells, rows and numbers of the export table.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "menuexport/menuexport.h"
#include "util/unicode.h"

namespace menuexport {
namespace {

TEST(FormatCell, CutsAndPadsByCodePoints) {
    const std::string thirtyOne = "abcdefghijklmnopqrstuvwxyz01234";  // 31 code points
    const std::string chinese = "\xE7\x89\x9B\xE5\xA5\xB6";           // two characters
    const struct {
        std::string text;
        int width;
        bool right;
        std::string want;
    } cases[] = {
        {"Milk", 8, false, "Milk    "},
        {"128", 7, true, "    128"},
        {"", 3, true, "   "},
        {thirtyOne, 30, false, thirtyOne.substr(0, 30)},
        {"123456.7", 7, true, "123456."},
        {chinese, 4, false, chinese + "  "},
        {chinese, 1, true, "\xE7\x89\x9B"},
        {"\xC3\xA9t\xC3\xA9", 3, false, "\xC3\xA9t\xC3\xA9"},
        {"a\xFF" "b", 4, false, "a\xEF\xBF\xBD" "b "},  // an invalid byte becomes U+FFFD
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatCell(c.text, c.width, c.right), c.want) << c.text << " / " << c.width;
    }
}

TEST(WriteRow, FillsMissingCellsAndIgnoresExtraOnes) {
    const std::string empty = writeRow({}, {});
    EXPECT_EQ(empty.size(), 159u);
    EXPECT_EQ(empty.find_first_not_of("| "), std::string::npos);

    std::vector<std::string> eleven(11, "x");
    const std::string row = writeRow(eleven, {false, true});
    EXPECT_EQ(row.size(), 159u);
    EXPECT_EQ(row.substr(0, 58), "|x           |                             x|x           |");
    EXPECT_EQ(std::count(row.begin(), row.end(), 'x'), 10);

    const std::string wide = writeRow({"", std::string(40, '\xE4') /* invalid bytes */}, {});
    EXPECT_EQ(util::CodePointCount(wide), 159u);
}

TEST(LineSep, SpansTheTenColumns) {
    const std::string sep = lineSep();
    EXPECT_EQ(sep.size(), 159u);
    EXPECT_EQ(sep.substr(0, 15), "+------------+-");
    EXPECT_EQ(std::count(sep.begin(), sep.end(), '+'), 11);
}

TEST(FormatFixed, RoundsTheExactBinaryValue) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int decimals;
        const char* want;
    } cases[] = {
        {126.5, 0, "126"},  // ties go to the even neighbour
        {127.5, 0, "128"},
        {148.8, 0, "149"},
        {0.15, 1, "0.1"},   // 0.1499999999999999944...
        {0.25, 1, "0.2"},   // an exact tie
        {0.35, 1, "0.3"},   // 0.3499999999999999778...
        {33.28, 1, "33.3"},
        {-2.25, 1, "-2.2"},
        {-64, 0, "-64"},
        {0, 1, "0.0"},
        {1e21, 1, "1000000000000000000000.0"},
        {std::nan(""), 0, "NaN"},
        {-std::nan(""), 1, "NaN"},
        {inf, 1, "+Inf"},
        {-inf, 0, "-Inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.want) << c.value;
    }
}

TEST(FormatFixed, IgnoresTheProcessLocale) {
    // The program sets the environment's locale at start; a locale with a
    // decimal comma must not leak into the file.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
#ifdef VMP_TEST_LOCPATH
    setenv("LOCPATH", VMP_TEST_LOCPATH, 1);
#endif
    const char* set = nullptr;
    for (const char* name : {"de_DE.UTF-8", "it_IT.UTF-8", "fr_FR.UTF-8"}) {
        if ((set = std::setlocale(LC_ALL, name))) break;
    }
    if (!set) GTEST_SKIP() << "no locale with a decimal comma available";
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.1f", 1234.5);
    const std::string got = FormatFixed(1234.5, 1);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_STREQ(printed, "1234,5") << "the locale in use has no decimal comma";
    EXPECT_EQ(got, "1234.5");
}

}  // namespace
}  // namespace menuexport
