#include "storage/filename.h"

#include <openssl/evp.h>

#include <array>

#include "util/unicode.h"

namespace storage {

namespace {

constexpr size_t kMaxStemBytes = 80;

bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool isUnsafe(char32_t c) {
    if (c < 32 || c == 127) return true;
    switch (c) {
        case '<': case '>': case ':': case '"': case '/': case '\\': case '|': case '?': case '*':
            return true;
        default:
            return isWhiteSpace(c);
    }
}

bool isEdge(char c) { return c == ' ' || c == '.' || c == '_'; }

void trimEdges(std::string& s) {
    size_t b = 0;
    while (b < s.size() && isEdge(s[b])) ++b;
    size_t e = s.size();
    while (e > b && isEdge(s[e - 1])) --e;
    s = s.substr(b, e - b);
}

bool isReservedDeviceName(const std::string& stem) {
    static const std::array<std::string_view, 22> reserved = {
        "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
        "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
    const std::string upper = util::ToUpper(stem);
    for (std::string_view r : reserved) {
        if (upper == r) return true;
    }
    return false;
}

std::string sha256Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &len, EVP_sha256(), nullptr) != 1) return {};
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0xF]);
    }
    return out;
}

}  // namespace

std::string SanitizeFileStem(std::string_view text) {
    const std::string trimmed = util::TrimSpace(text);
    if (trimmed.empty()) return "item";
    std::string out;
    out.reserve(trimmed.size());
    bool inUnsafeRun = false;
    for (size_t i = 0; i < trimmed.size();) {
        const size_t start = i;
        const char32_t c = util::DecodeUTF8(trimmed, i);
        if (isUnsafe(c)) {
            if (!inUnsafeRun) out.push_back('_');
            inUnsafeRun = true;
            continue;
        }
        inUnsafeRun = false;
        if (c == 0xFFFD && i - start == 1) {
            util::AppendUTF8(out, 0xFFFD);  // an invalid byte
        } else {
            out.append(trimmed, start, i - start);
        }
    }
    trimEdges(out);
    std::string collapsed;
    collapsed.reserve(out.size());
    for (char c : out) {
        if (c == '_' && !collapsed.empty() && collapsed.back() == '_') continue;
        collapsed.push_back(c);
    }
    trimEdges(collapsed);
    if (collapsed.empty()) return "item";
    if (isReservedDeviceName(collapsed)) collapsed.insert(0, "_");
    if (collapsed.size() > kMaxStemBytes) {
        collapsed.resize(kMaxStemBytes);
        while (!collapsed.empty() && isEdge(collapsed.back())) collapsed.pop_back();
        if (collapsed.empty()) return "item";
    }
    return collapsed;
}

std::string NameFingerprint(std::string_view text) {
    return sha256Hex(util::TrimSpace(text)).substr(0, 8);
}

std::string EntityFileBaseName(std::string_view name) {
    return SanitizeFileStem(name) + "_" + NameFingerprint(name) + ".xml";
}

std::string FoodFileBaseName(std::string_view name, std::string_view id) {
    std::string cleanID = util::TrimSpace(id);
    for (char& c : cleanID) {
        if (c == '/') c = '_';
    }
    if (cleanID.empty()) return SanitizeFileStem(name) + ".xml";
    return SanitizeFileStem(name) + "_" + cleanID + ".xml";
}

std::string FileStem(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const size_t slash = path.rfind('/');
    std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = base.rfind('.');
    if (dot != std::string_view::npos) base = base.substr(0, dot);
    return std::string(base);
}

bool FileNameMarksID(std::string_view name, std::string_view id) {
    const std::string suffix = "_" + std::string(id) + ".xml";
    return name.ends_with(suffix) || FoodIDFromFileName(name) == id;
}

std::string FoodIDFromFileName(std::string_view path) {
    const std::string stem = FileStem(path);
    const size_t underscore = stem.rfind('_');
    if (underscore == std::string::npos || underscore + 1 == stem.size()) return {};
    const std::string digits = stem.substr(underscore + 1);
    for (char c : digits) {
        if (c < '0' || c > '9') return {};
    }
    return digits;
}

std::optional<std::string> LegacyMenuFileName(std::string_view name) {
    const std::string trimmed = util::TrimSpace(name);
    if (trimmed.find('/') != std::string::npos || trimmed.find('\0') != std::string::npos) return std::nullopt;
    return trimmed + ".xml";
}

}  // namespace storage
