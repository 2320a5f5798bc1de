// Every character the page can show from the string catalogs, and every flag
// of the first-run language prompt, has a font on this machine: the fonts
// fontconfig offers for the page's font stack in that language (the web view
// falls back through the same sorted list) must together cover it.
//
// Without Debian's Noto fonts (scripts/install-deps.sh installs them and the
// package recommends them) Hindi, Chinese and the flags fail here.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "i18n/catalogs.h"
#include "i18n/i18n.h"

namespace {

// The families of the page's --app-font stack (ui/css/base.css) that
// fontconfig knows by name; system-ui and -apple-system are browser aliases.
const char* const kPageFamilies[] = {"Segoe UI", "Liberation Sans", "DejaVu Sans", "sans-serif"};

std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Characters that need no glyph of their own: controls, and the joiners and
// variation selectors that only shape their neighbours.
bool NeedsGlyph(char32_t c) {
    if (c < 0x20 || c == 0x7F) return false;
    if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)) return false;
    return true;
}

std::string Hex(char32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

// The union of the character sets of the fonts fontconfig sorts for the
// page's stack in `lang`, i.e. every character some fallback font can draw.
class Coverage {
public:
    explicit Coverage(const std::string& lang) {
        FcPattern* pattern = FcPatternCreate();
        for (const char* family : kPageFamilies) {
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        }
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, &charset_, &result);
        fonts_ = sorted ? sorted->nfont : 0;
        if (sorted) FcFontSetDestroy(sorted);
        FcPatternDestroy(pattern);
    }
    ~Coverage() {
        if (charset_) FcCharSetDestroy(charset_);
    }
    Coverage(const Coverage&) = delete;
    Coverage& operator=(const Coverage&) = delete;

    int fonts() const { return fonts_; }
    bool Has(char32_t c) const { return charset_ && FcCharSetHasChar(charset_, c); }

private:
    FcCharSet* charset_ = nullptr;
    int fonts_ = 0;
};

TEST(FontCoverage, EveryCatalogTextHasAFontForEachCharacter) {
    ASSERT_TRUE(FcInit());
    const auto& catalogs = i18n::LoadedCatalogs().catalogs();
    ASSERT_EQ(catalogs.size(), 10u);
    for (const i18n::Catalog& catalog : catalogs) {
        Coverage coverage(catalog.code);
        ASSERT_GT(coverage.fonts(), 0) << catalog.code;
        std::set<char32_t> missing;
        std::string firstText;
        size_t checked = 0;
        std::vector<std::string> texts{catalog.label};
        for (const auto& [id, text] : catalog.strings) texts.push_back(text);
        for (const std::string& text : texts) {
            for (char32_t c : CodePoints(text)) {
                if (!NeedsGlyph(c)) continue;
                ++checked;
                if (!coverage.Has(c) && missing.insert(c).second && firstText.empty()) firstText = text;
            }
        }
        std::string list;
        for (char32_t c : missing) list += Hex(c) + " ";
        EXPECT_GT(checked, 1000u) << catalog.code;
        EXPECT_TRUE(missing.empty()) << catalog.code << ": " << missing.size() << " characters without a font: " << list
                                     << "(first in \"" << firstText << "\")";
    }
}

// The prompt shows each language beside its flag, a pair of regional
// indicators that a colour emoji font draws as one picture. Fontconfig can
// only say that a font has both indicators; the page test of the prompt
// checks that they come out as one coloured glyph.
TEST(FontCoverage, PromptFlagsHaveAFont) {
    ASSERT_TRUE(FcInit());
    const auto rows = i18n::LanguagePromptLines();
    ASSERT_EQ(rows.size(), 10u);
    for (const auto& row : rows) {
        Coverage coverage(row.at("code"));
        const std::string& flag = row.at("flag");
        const auto points = CodePoints(flag);
        ASSERT_EQ(points.size(), 2u) << row.at("code") << " flag " << flag;
        for (char32_t c : points) {
            EXPECT_TRUE(c >= 0x1F1E6 && c <= 0x1F1FF) << Hex(c);
            EXPECT_TRUE(coverage.Has(c)) << row.at("code") << ": no font for " << Hex(c);
        }
        for (char32_t c : CodePoints(row.at("text"))) {
            if (NeedsGlyph(c)) {
                EXPECT_TRUE(coverage.Has(c)) << row.at("code") << ": no font for " << Hex(c);
            }
        }
    }
}

// The check above can fail: a character that no font draws reads as missing.
TEST(FontCoverage, CoverageTellsMissingCharactersApart) {
    ASSERT_TRUE(FcInit());
    Coverage coverage("en");
    EXPECT_TRUE(coverage.Has(U'A'));
    EXPECT_FALSE(coverage.Has(0x10FFFD)) << "a private-use character no font should have";
}

}  // namespace
