// Building a CatalogSet and choosing a language for a request.
#include <algorithm>

#include "i18n/catalogs.h"
#include "util/unicode.h"

namespace i18n {
namespace {

// A language value from the page: only a string counts; trimmed, lower-cased.
std::string NormalizeLanguage(const util::Json& value) {
    if (!value.is_string()) return "";
    return util::ToLower(util::TrimSpace(value.get_ref<const std::string&>()));
}

// True when path is "locales/<name>.xml" with no further folder in <name>.
bool IsLocaleFile(std::string_view path) {
    constexpr std::string_view kDir = "locales/";
    constexpr std::string_view kExt = ".xml";
    if (path.size() < kDir.size() + kExt.size()) return false;
    if (!path.starts_with(kDir) || !path.ends_with(kExt)) return false;
    std::string_view name = path.substr(kDir.size());
    return name.find('/') == std::string_view::npos;
}

}  // namespace

CatalogSet CatalogSet::FromFiles(std::span<const util::EmbeddedFile> files) {
    std::vector<const util::EmbeddedFile*> locales;
    for (const util::EmbeddedFile& f : files) {
        if (IsLocaleFile(f.path)) locales.push_back(&f);
    }
    std::sort(locales.begin(), locales.end(),
              [](const util::EmbeddedFile* a, const util::EmbeddedFile* b) { return a->path < b->path; });

    CatalogSet set;
    for (const util::EmbeddedFile* f : locales) {
        util::Result<Catalog> parsed = parseLocaleXML(f->data);
        if (parsed.ok()) set.catalogs_.push_back(std::move(parsed).value());
    }
    for (const Catalog& c : set.catalogs_) set.codes_.insert(c.code);
    return set;
}

std::string CatalogSet::ResolveUILocale(const util::Json& preferred,
                                        std::string_view hint) const {
    std::string candidate = NormalizeLanguage(preferred);
    if (candidate.empty() || candidate == "auto") {
        candidate = util::ToLower(util::TrimSpace(hint));
        if (candidate.empty()) candidate = "en";
    }
    if (Has(candidate)) return candidate;

    // zh-hant-tw is served by zh; a leading hyphen names no language.
    const size_t hyphen = candidate.find('-');
    if (hyphen != std::string::npos && hyphen > 0) {
        std::string primary = candidate.substr(0, hyphen);
        if (Has(primary)) return primary;
    }
    if (Has("en") || catalogs_.empty()) return "en";
    return catalogs_.front().code;
}

std::string CatalogSet::ResolveDisplayLanguage(const util::Json& value) const {
    std::string code = NormalizeLanguage(value);
    if (code != "auto" && Has(code)) return code;
    return "auto";
}

std::string CatalogSet::LanguageLabel() const {
    std::vector<std::string> words;
    for (const Catalog& c : catalogs_) {
        auto it = c.strings.find("settings.language");
        if (it == c.strings.end()) continue;
        std::string word = util::TrimSpace(it->second);
        if (word.empty() || std::find(words.begin(), words.end(), word) != words.end()) continue;
        words.push_back(std::move(word));
    }
    std::string joined;
    for (const std::string& w : words) {
        if (!joined.empty()) joined += " / ";
        joined += w;
    }
    return joined;
}

StringMap CatalogSet::GetUIStrings(const util::Json& preferred, std::string_view hint) const {
    const std::string code = ResolveUILocale(preferred, hint);
    StringMap table;
    // Catalogs are never merged: a missing id stays missing, so the page can
    // apply its own fallback.
    for (const Catalog& c : catalogs_) {
        if (c.code == code) {
            table = c.strings;
            break;
        }
    }
    table[std::string(kLanguageLabelId)] = LanguageLabel();
    return table;
}

std::vector<StringMap> CatalogSet::DisplayLanguageOptions(const util::Json& preferred,
                                                          std::string_view hint) const {
    const std::string code = ResolveUILocale(preferred, hint);
    const StringMap table = GetUIStrings(util::Json(code), hint);
    auto autoLabel = table.find("language.auto");

    std::vector<StringMap> options;
    options.push_back({{"value", "auto"},
                       {"label", autoLabel == table.end() ? "" : autoLabel->second}});
    for (const Catalog& c : catalogs_) {
        options.push_back({{"value", c.code}, {"label", c.label}});
    }
    return options;
}

}  // namespace i18n
