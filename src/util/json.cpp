#include "util/json.h"

#include <strings.h>

#include <vector>

#include "util/numfmt.h"
#include "util/unicode.h"

namespace util {

namespace {

// Whether text nests arrays and objects deeper than kMaxJSONDepth. Brackets
// are counted outside strings only, so for JSON text the count is the
// nesting the parser would build; text that is not JSON may be counted
// wrongly, but the parser refuses that text anyway.
bool nestsTooDeep(std::string_view text) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJSONDepth) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

void appendQuoted(std::string& out, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '<': out += "\\u003c"; break;
                case '>': out += "\\u003e"; break;
                case '&': out += "\\u0026"; break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out += hex[c >> 4];
                        out += hex[c & 0xF];
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            continue;
        }
        const size_t start = i;
        const char32_t cp = DecodeUTF8(s, i);
        if (cp == 0x2028) {
            out += "\\u2028";
        } else if (cp == 0x2029) {
            out += "\\u2029";
        } else if (cp == 0xFFFD && !(i - start == 3 && s.substr(start, 3) == "\xEF\xBF\xBD")) {
            out += "\xEF\xBF\xBD";  // an invalid byte
        } else {
            out.append(s.substr(start, i - start));
        }
    }
    out += '"';
}

void appendNumber(std::string& out, const Json& v) {
    if (v.is_number_unsigned()) {
        out += std::to_string(v.get<uint64_t>());
    } else if (v.is_number_integer()) {
        out += std::to_string(v.get<int64_t>());
    } else {
        out += FormatJSONNumber(v.get<double>());
    }
}

void write(std::string& out, const Json& v, int indent, int depth) {
    auto newline = [&](int d) {
        if (indent < 0) return;
        out += '\n';
        out.append(static_cast<size_t>(d * indent), ' ');
    };
    switch (v.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded: out += "null"; break;
        case Json::value_t::boolean: out += v.get<bool>() ? "true" : "false"; break;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: appendNumber(out, v); break;
        case Json::value_t::string: appendQuoted(out, v.get_ref<const std::string&>()); break;
        case Json::value_t::binary: out += "null"; break;
        case Json::value_t::array: {
            if (v.empty()) {
                out += "[]";
                break;
            }
            out += '[';
            bool first = true;
            for (const auto& item : v) {
                if (!first) out += ',';
                first = false;
                newline(depth + 1);
                write(out, item, indent, depth + 1);
            }
            newline(depth);
            out += ']';
            break;
        }
        case Json::value_t::object: {
            if (v.empty()) {
                out += "{}";
                break;
            }
            out += '{';
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!first) out += ',';
                first = false;
                newline(depth + 1);
                appendQuoted(out, it.key());
                out += indent < 0 ? ":" : ": ";
                write(out, it.value(), indent, depth + 1);
            }
            newline(depth);
            out += '}';
            break;
        }
    }
}

}  // namespace

std::string DumpJSON(const Json& value) {
    std::string out;
    write(out, value, -1, 0);
    return out;
}

std::string DumpJSONIndented(const Json& value) {
    std::string out;
    write(out, value, 2, 0);
    return out;
}

void AppendQuotedJSON(std::string& out, std::string_view s) { appendQuoted(out, s); }

std::string QuoteJSON(std::string_view s) {
    std::string out;
    appendQuoted(out, s);
    return out;
}

Result<Json> ParseJSON(std::string_view text) {
    if (nestsTooDeep(text)) {
        return Result<Json>::Fail("json: arrays and objects nested deeper than " + std::to_string(kMaxJSONDepth) +
                                  " levels");
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        return Result<Json>::Fail(e.what());
    }
}

void NumbersToFloat(Json& value) {
    // A list of values still to visit rather than recursion: the stack stays
    // flat however deep a value built in code may be.
    std::vector<Json*> pending{&value};
    while (!pending.empty()) {
        Json& v = *pending.back();
        pending.pop_back();
        if (v.is_number_integer() || v.is_number_unsigned()) {
            v = v.get<double>();
        } else if (v.is_array() || v.is_object()) {
            for (auto& item : v) pending.push_back(&item);
        }
    }
}

Result<Json> ParseJSONFloats(std::string_view text) {
    auto parsed = ParseJSON(text);
    if (parsed.ok()) NumbersToFloat(*parsed);
    return parsed;
}

const Json* FindKey(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto exact = object.find(key);
    if (exact != object.end()) return &*exact;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& k = it.key();
        if (k.size() == key.size() && ::strncasecmp(k.data(), key.data(), k.size()) == 0) return &it.value();
    }
    return nullptr;
}

}  // namespace util
