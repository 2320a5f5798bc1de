// The process-wide catalogs compiled into the executable, and the error
// result format shared by every native operation.
#include "i18n/i18n.h"

// Defined by the embedded locale tree (see this folder's CMakeLists.txt).
std::span<const util::EmbeddedFile> vmp_i18n_locale_files();

namespace i18n {

const CatalogSet& LoadedCatalogs() {
    // A function-local static is initialised exactly once; concurrent first
    // callers block until it is ready.
    static const CatalogSet loaded = CatalogSet::FromFiles(vmp_i18n_locale_files());
    return loaded;
}

std::string ResolveUILocale(const util::Json& preferred, std::string_view hint) {
    return LoadedCatalogs().ResolveUILocale(preferred, hint);
}

std::string ResolveDisplayLanguage(const util::Json& value) {
    return LoadedCatalogs().ResolveDisplayLanguage(value);
}

StringMap GetUIStrings(const util::Json& preferred, std::string_view hint) {
    return LoadedCatalogs().GetUIStrings(preferred, hint);
}

std::vector<StringMap> DisplayLanguageOptions(const util::Json& preferred,
                                              std::string_view hint) {
    return LoadedCatalogs().DisplayLanguageOptions(preferred, hint);
}

std::vector<StringMap> LanguagePromptLines() {
    return LoadedCatalogs().LanguagePromptLines();
}

std::string APIError(std::string_view code, const util::Json& params) {
    std::string result = "ERROR:";
    result += code;
    if (params.is_object() && !params.empty()) {
        result += ':';
        result += util::DumpJSON(params);
    }
    return result;
}

}  // namespace i18n
