#include "themes/catalog.h"

#include "util/json.h"

namespace themes {

namespace {

using util::Json;

// Each reader answers false when the value has the wrong JSON type; null is
// accepted everywhere and leaves the target empty.
bool readString(const Json* v, std::string& out) {
    if (!v || v->is_null()) return true;
    if (!v->is_string()) return false;
    out = v->get<std::string>();
    return true;
}

bool readTable(const Json* v, std::map<std::string, std::string>& out) {
    if (!v || v->is_null()) return true;
    if (!v->is_object()) return false;
    for (const auto& [key, value] : v->items()) {
        std::string text;
        if (!readString(&value, text)) return false;
        out[key] = text;
    }
    return true;
}

bool readOptions(const Json* v, std::vector<Option>& out) {
    if (!v || v->is_null()) return true;
    if (!v->is_array()) return false;
    for (const auto& element : *v) {
        Option o;
        if (!element.is_null()) {
            if (!element.is_object()) return false;
            if (!readString(util::FindKey(element, "value"), o.Value) ||
                !readString(util::FindKey(element, "label"), o.Label) ||
                !readString(util::FindKey(element, "group"), o.Group)) {
                return false;
            }
        }
        out.push_back(std::move(o));
    }
    return true;
}

}  // namespace

util::Result<Catalog> ParseCatalog(std::string_view text) {
    auto parsed = util::ParseJSON(text);
    if (!parsed.ok()) return util::Result<Catalog>::Fail("themes: " + parsed.error());
    const Json& doc = *parsed;
    if (!doc.is_object()) return util::Result<Catalog>::Fail("themes: catalog is not a JSON object");
    Catalog c;
    const bool ok = readString(util::FindKey(doc, "default_theme"), c.DefaultTheme) &&
                    readString(util::FindKey(doc, "default_look"), c.DefaultLook) &&
                    readTable(util::FindKey(doc, "app_defaults"), c.AppDefaults) &&
                    readTable(util::FindKey(doc, "app_look_defaults"), c.AppLookDefaults) &&
                    readOptions(util::FindKey(doc, "themes"), c.Themes) &&
                    readOptions(util::FindKey(doc, "looks"), c.Looks);
    if (!ok) return util::Result<Catalog>::Fail("themes: catalog member of the wrong type");
    return c;
}

Catalog FallbackCatalog() {
    Catalog c;
    c.DefaultTheme = "registry-dark";
    c.DefaultLook = "bootstrap5";
    return c;
}

Catalog ParseCatalogOrFallback(std::string_view text) {
    auto parsed = ParseCatalog(text);
    return parsed.ok() ? std::move(parsed).value() : FallbackCatalog();
}

}  // namespace themes
