#pragma once
// Interface languages: the ten string catalogs compiled into the executable,
// the choice of language for a request, and the error results native
// operations hand to the page.
//
// The catalogs are loaded on the first call of any function below except
// APIError, exactly once per process, whichever thread comes first; other
// callers wait for that load. Afterwards everything is read-only.
//
// Language arguments are JSON values because the page may send anything:
// only a string counts, any other value reads as the empty string. Native
// callers pass a std::string (converted implicitly). A hint is the language
// the caller believes the system uses ("" when it has none).
#include <string>
#include <string_view>
#include <vector>

#include "i18n/catalogs.h"
#include "util/json.h"

namespace i18n {

// The compiled-in catalogs, loaded on first use.
const CatalogSet& LoadedCatalogs();

// The code of a loaded catalog, or "en".
std::string ResolveUILocale(const util::Json& preferred, std::string_view hint);

// A loaded catalog's code, or "auto". There is no cut at a hyphen here.
std::string ResolveDisplayLanguage(const util::Json& value);

// The string table of the resolved language, with settings.languageLabel.
StringMap GetUIStrings(const util::Json& preferred, std::string_view hint);

// List of {value, label}: "auto" first, then one per catalog in load order.
std::vector<StringMap> DisplayLanguageOptions(const util::Json& preferred,
                                              std::string_view hint);

// List of {code, flag, text} rows of the first-run prompt.
std::vector<StringMap> LanguagePromptLines();

// The error result of a native operation: "ERROR:<code>", followed by ":"
// and the parameters as compact JSON (keys in byte order, < > & escaped)
// when params is an object with at least one member. Any other params value
// (null, an empty object) adds nothing.
std::string APIError(std::string_view code, const util::Json& params = util::Json());

}  // namespace i18n
