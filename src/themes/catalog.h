#pragma once
// The look catalog document (themes.json) as a record. The document also
// carries colour themes and tables of other applications that share it; they
// are kept here so the record mirrors the document, though this program's
// native side only uses the looks and the look defaults.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "util/result.h"

namespace themes {

struct Option {
    std::string Value;  // identifier; an option with an empty value is ignored
    std::string Label;  // shown name; empty means "show the value"
    std::string Group;  // optional grouping; empty means none
};

struct Catalog {
    std::string DefaultTheme;
    std::string DefaultLook;
    std::map<std::string, std::string> AppDefaults;      // application -> colour theme
    std::map<std::string, std::string> AppLookDefaults;  // application -> look
    std::vector<Option> Themes;
    std::vector<Option> Looks;
};

// Decodes a catalog document. Keys match exactly or else without regard to
// letter case; unknown keys are ignored; a null leaves a member empty. A
// document that is not a JSON object, or a member of the wrong JSON type,
// fails the whole decoding.
util::Result<Catalog> ParseCatalog(std::string_view text);

// The record used when the compiled-in document cannot be decoded:
// "registry-dark", "bootstrap5", empty tables, no themes, no looks.
Catalog FallbackCatalog();

// ParseCatalog, or the fallback catalog on any error.
Catalog ParseCatalogOrFallback(std::string_view text);

}  // namespace themes
