#pragma once
// The interface string catalogs: one catalog per language, each a table from
// string id to text. A CatalogSet is built once from locale XML files and is
// read-only afterwards, so it can be shared between threads without locks.
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/embedded.h"
#include "util/json.h"
#include "util/result.h"

namespace i18n {

// A map of texts keyed by string id (or by field name, for the option and
// prompt rows handed to the page).
using StringMap = std::map<std::string, std::string>;

// One parsed locale file.
struct Catalog {
    std::string code;   // trimmed, lower-cased, never empty
    std::string label;  // the language's own name; the code when the file has none
    StringMap strings;  // id -> text, trimmed
};

// Decodes one locale XML document. Fails with "locale xml requires code
// attribute" when the root's code is blank, or with the XML reader's error
// when the document is malformed, not UTF-8, or declares entities.
util::Result<Catalog> parseLocaleXML(std::string_view xml);

// The id every string table handed out carries in addition to the catalog's.
inline constexpr std::string_view kLanguageLabelId = "settings.languageLabel";

class CatalogSet {
public:
    // No catalogs: every operation answers its documented fallback.
    CatalogSet() = default;

    // Builds the set from a tree of files: those whose path matches
    // locales/*.xml, in byte order of their paths. Files the parser refuses
    // are left out without a message.
    static CatalogSet FromFiles(std::span<const util::EmbeddedFile> files);

    const std::vector<Catalog>& catalogs() const { return catalogs_; }
    bool Has(const std::string& code) const { return codes_.count(code) != 0; }

    // The code of the catalog that serves a request: the preferred language
    // when it is a string naming a loaded catalog, else its primary subtag,
    // with "auto" or an empty value deferring to the hint; "en" as the last
    // resort.
    std::string ResolveUILocale(const util::Json& preferred, std::string_view hint) const;

    // The language value worth storing: a loaded catalog's code or "auto".
    std::string ResolveDisplayLanguage(const util::Json& value) const;

    // A fresh copy of the resolved catalog's table, plus settings.languageLabel.
    StringMap GetUIStrings(const util::Json& preferred, std::string_view hint) const;

    // "auto" (labelled in the resolved language) followed by every catalog's
    // code and label, each row with the keys value and label.
    std::vector<StringMap> DisplayLanguageOptions(const util::Json& preferred,
                                                  std::string_view hint) const;

    // One row per catalog that has prompt texts, with the keys code, flag and
    // text; the fixed language order first, then the others in load order.
    std::vector<StringMap> LanguagePromptLines() const;

private:
    std::string LanguageLabel() const;
    std::vector<Catalog> catalogs_;
    std::set<std::string> codes_;
};

// The flag shown beside a language in the first-run prompt: a pair of
// regional-indicator symbols, or the white flag for an unknown code.
std::string FlagForCode(std::string_view code);

}  // namespace i18n
