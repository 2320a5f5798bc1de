#pragma once
// The look catalog in force for this process: the compiled-in themes.json,
// decoded once (the fallback catalog when it cannot be decoded) and read-only
// afterwards. The page receives the same document as themes-catalog.js,
// generated from themes.json when the program is built.
#include <string>
#include <string_view>
#include <vector>

#include "themes/catalog.h"
#include "util/json.h"

namespace themes {

// This program's identifier in the catalog's application tables.
inline constexpr const char* kAppIdentifier = "VantrelMealPlanner";

// Decodes the compiled-in catalog; call at process start, before the command
// line is handled. Later calls, and any use of Current() before it, share the
// same one decoding.
void ParseCatalogAtStart();
const Catalog& Current();

// The compiled-in themes.json text.
std::string_view EmbeddedCatalogJSON();

struct LookFields {
    std::string Look;             // the look in force
    std::vector<Option> Options;  // labels resolved, options without a value left out
};

// The look in force and the options the page may offer. requested comes
// already trimmed and lower-cased; it wins only when it is a catalog look.
// Otherwise the application's entry in app_look_defaults, else the catalog's
// default_look, else "bootstrap5" (these defaults are not checked against
// the looks).
LookFields AppLookFields(const Catalog& catalog, std::string_view application, std::string_view requested);
LookFields AppLookFields(std::string_view application, std::string_view requested);

// Options as the page reads them: maps with "value", "label" and, only when
// set, "group".
util::Json OptionsToJSON(const std::vector<Option>& options);

// The values a stored look may take: the value of every catalog look, in
// catalog order. IsValidLook compares byte for byte.
std::vector<std::string> LookValues();
bool IsValidLook(std::string_view value);

}  // namespace themes
