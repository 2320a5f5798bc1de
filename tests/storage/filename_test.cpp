#include "storage/filename.h"

#include <gtest/gtest.h>

namespace storage {
namespace {

TEST(FileNames, SanitizeFileStem) {
    const std::string hundred(100, 'a');
    const std::string eighty(80, 'a');
    const std::pair<std::string, std::string> cases[] = {
        {"", "item"},
        {" \t ", "item"},
        {"...", "item"},
        {"___", "item"},
        {"/", "item"},
        {"Breakfast:Lunch", "Breakfast_Lunch"},
        {"Breakfast \t/ //Lunch", "Breakfast_Lunch"},
        {"a__b___c", "a_b_c"},
        {"a_ _b", "a_b"},
        {"con", "_con"},
        {"COM1", "_COM1"},
        {"lpt9", "_lpt9"},
        {"COM10", "COM10"},
        {"Menu.", "Menu"},
        {"._Menu_. ", "Menu"},
        {hundred, eighty},
        {std::string(79, 'a') + "_bcd", std::string(79, 'a')},  // trimmed again after the cut
        {"Pão de queijo (2)", "Pão_de_queijo_(2)"},
        {"दाल मखनी", "दाल_मखनी"},
        {"a\u3000b\u00a0c\u2028d", "a_b_c_d"},
        {"a<>:\"|?*\\b", "a_b"},
        {"x\x01y\x7fz", "x_y_z"},
        {"bad\xff", "bad\uFFFD"},
        {"It's-[ok]", "It's-[ok]"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(SanitizeFileStem(in), want) << in;
    // A stem cut inside a multi-byte character keeps the cut bytes.
    const std::string cyrillic = "ж" + std::string(40, 'x') + std::string(40, 'y');  // 82 bytes
    EXPECT_EQ(SanitizeFileStem(cyrillic).size(), 80u);
}

TEST(FileNames, FingerprintAndMenuFileName) {
    EXPECT_EQ(NameFingerprint("Menu"), "99af6606");
    EXPECT_EQ(NameFingerprint("  Menu \n"), "99af6606");
    EXPECT_NE(NameFingerprint("menu"), "99af6606");
    EXPECT_EQ(EntityFileBaseName("Menu"), "Menu_99af6606.xml");
    EXPECT_EQ(EntityFileBaseName(" Menu "), "Menu_99af6606.xml");
    EXPECT_EQ(EntityFileBaseName("Week 1"), "Week_1_" + NameFingerprint("Week 1") + ".xml");
    EXPECT_NE(EntityFileBaseName("a/b"), EntityFileBaseName("a:b"));  // same stem, other fingerprint
}

TEST(FileNames, FoodFileBaseName) {
    EXPECT_EQ(FoodFileBaseName("Apple", "42"), "Apple_42.xml");
    EXPECT_EQ(FoodFileBaseName("Apple", "  "), "Apple.xml");
    EXPECT_EQ(FoodFileBaseName("Apple pie", " a/b "), "Apple_pie_a_b.xml");
    EXPECT_EQ(FoodFileBaseName("", "7"), "item_7.xml");
}

TEST(FileNames, FoodIDFromFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"Apple_42.xml", "42"},       {"Apple_42.XML", "42"},    {"/some/dir/Pie_a_7.xml", "7"},
        {"Apple.xml", ""},            {"Apple_.xml", ""},        {"Apple_x1.xml", ""},
        {"Apple_12.bak.xml", ""},     {"_5.xml", "5"},           {"Apple_42", "42"},
        {"Apple_٤٢.xml", ""},  // digits of other scripts do not count
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(FoodIDFromFileName(in), want) << in;
}

TEST(FileNames, LegacyMenuFileName) {
    EXPECT_EQ(LegacyMenuFileName(" Week 1 "), std::optional<std::string>("Week 1.xml"));
    EXPECT_EQ(LegacyMenuFileName("a/b"), std::nullopt);
    EXPECT_EQ(LegacyMenuFileName(std::string("a\0b", 3)), std::nullopt);
    EXPECT_EQ(FileStem("dir/Breakfast plan.xml"), "Breakfast plan");
    EXPECT_EQ(FileStem(".xml"), "");
}

}  // namespace
}  // namespace storage
