// The rows of the first-run language prompt: each language's invitation in
// its own words, beside its flag.
#include <array>
#include <utility>

#include "i18n/catalogs.h"
#include "util/unicode.h"

namespace i18n {
namespace {

// The order in which the prompt lists the known languages; catalogs with
// other codes follow in load order.
constexpr std::array<std::string_view, 10> kPromptOrder = {
    "en", "it", "fr", "de", "es", "pt", "ru", "hi", "ar", "zh"};

// The region whose flag stands for each known language.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kFlagRegions = {{
    {"ar", "SA"}, {"de", "DE"}, {"en", "GB"}, {"es", "ES"}, {"fr", "FR"},
    {"hi", "IN"}, {"it", "IT"}, {"pt", "BR"}, {"ru", "RU"}, {"zh", "CN"},
}};

std::string PromptText(const Catalog& c) {
    std::string text;
    for (const char* id : {"languagePrompt.intro", "languagePrompt.settingsNote"}) {
        auto it = c.strings.find(id);
        if (it == c.strings.end()) continue;
        std::string part = util::TrimSpace(it->second);
        if (part.empty()) continue;
        if (!text.empty()) text += ' ';
        text += part;
    }
    return text;
}

}  // namespace

std::string FlagForCode(std::string_view code) {
    for (const auto& [lang, region] : kFlagRegions) {
        if (lang != code) continue;
        std::string flag;
        for (char letter : region) {
            util::AppendUTF8(flag, U'\U0001F1E6' + static_cast<char32_t>(letter - 'A'));
        }
        return flag;
    }
    std::string white;
    util::AppendUTF8(white, U'\U0001F3F3');
    util::AppendUTF8(white, U'\uFE0F');
    return white;
}

std::vector<StringMap> CatalogSet::LanguagePromptLines() const {
    std::vector<const Catalog*> ordered;
    for (std::string_view code : kPromptOrder) {
        for (const Catalog& c : catalogs_) {
            if (c.code == code) {
                ordered.push_back(&c);
                break;
            }
        }
    }
    for (const Catalog& c : catalogs_) {
        bool known = false;
        for (std::string_view code : kPromptOrder) known = known || c.code == code;
        if (!known) ordered.push_back(&c);
    }

    std::vector<StringMap> rows;
    for (const Catalog* c : ordered) {
        std::string text = PromptText(*c);
        if (text.empty()) continue;
        rows.push_back({{"code", c->code}, {"flag", FlagForCode(c->code)}, {"text", text}});
    }
    return rows;
}

}  // namespace i18n
