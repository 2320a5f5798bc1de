#include "nations/catalog.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <set>

#include "util/numfmt.h"
#include "util/unicode.h"

namespace nations {

namespace {

std::string numericForm(std::string_view text) {
    const std::string trimmed = util::TrimSpace(text);
    if (trimmed.empty()) return {};
    for (const char c : trimmed) {
        if (c < '0' || c > '9') return {};
    }
    // Read as a 64-bit integer, as any overflowing text is no code at all.
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), n);
    if (ec != std::errc() || end != trimmed.data() + trimmed.size()) return {};
    std::string digits = std::to_string(n);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return digits;
}

std::string keyText(const util::Json& object, std::string_view key) {
    const util::Json* v = util::FindKey(object, key);
    return v ? ValueText(*v) : std::string();
}

}  // namespace

std::string ValueText(const util::Json& value) {
    switch (value.type()) {
        case util::Json::value_t::string: return value.get<std::string>();
        case util::Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case util::Json::value_t::number_integer: return std::to_string(value.get<int64_t>());
        case util::Json::value_t::number_unsigned: return std::to_string(value.get<uint64_t>());
        case util::Json::value_t::number_float: return util::FormatPlainShortest(value.get<double>());
        default: return {};
    }
}

std::string FormatNumericCode(const util::Json& value) { return numericForm(ValueText(value)); }

std::vector<Nation> ParseNationsJSON(std::string_view text) {
    auto parsed = util::ParseJSONFloats(text);
    if (!parsed.ok() || !parsed->is_array()) return {};
    for (const auto& element : *parsed) {
        if (!element.is_object() && !element.is_null()) return {};
    }
    std::vector<Nation> out;
    for (const auto& element : *parsed) {
        if (element.is_null()) continue;  // an empty entry: no code, no name
        Nation n;
        const util::Json* code = util::FindKey(element, "code");
        n.Code = code ? FormatNumericCode(*code) : std::string();
        n.Alpha2 = util::ToUpper(util::TrimSpace(keyText(element, "alpha2")));
        n.Name = util::TrimSpace(keyText(element, "name"));
        if (n.Code.empty() || n.Name.empty()) continue;
        out.push_back(std::move(n));
    }
    return out;
}

std::vector<Nation> LastResortNations() {
    return {{"380", "IT", "Italy"}, {"300", "GR", "Greece"}, {"276", "DE", "Germany"}};
}

Catalog::Catalog(std::vector<Nation> list) : list_(std::move(list)) {
    static std::atomic<uint64_t> built{0};
    serial_ = ++built;
    for (size_t i = 0; i < list_.size(); ++i) {
        byCode_[list_[i].Code] = i;
        if (!list_[i].Alpha2.empty()) byAlpha2_[list_[i].Alpha2] = list_[i].Code;
    }
}

Catalog Catalog::FromSources(const std::optional<std::string>& fileText, std::string_view builtinText) {
    if (fileText) {
        auto fromFile = ParseNationsJSON(*fileText);
        if (!fromFile.empty()) return Catalog(std::move(fromFile));
    }
    auto builtin = ParseNationsJSON(builtinText);
    if (!builtin.empty()) return Catalog(std::move(builtin));
    return Catalog(LastResortNations());
}

std::string Catalog::NormalizeCode(const util::Json& value) const {
    const std::string text = util::TrimSpace(ValueText(value));
    if (text.empty()) return {};
    const std::string numeric = numericForm(text);
    if (!numeric.empty() && byCode_.count(numeric)) return numeric;
    const auto alpha = byAlpha2_.find(util::ToUpper(text));
    return alpha == byAlpha2_.end() ? std::string() : alpha->second;
}

std::vector<std::string> Catalog::NormalizeCodes(const util::Json& value) const {
    if (!value.is_array()) return {};
    std::set<std::string> seen;
    for (const auto& element : value) {
        std::string code = NormalizeCode(element);
        if (!code.empty()) seen.insert(std::move(code));
    }
    // std::set keeps its texts in ascending byte order already.
    return {seen.begin(), seen.end()};
}

}  // namespace nations
