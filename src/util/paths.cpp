#include "util/paths.h"

#include <vector>

namespace util {

namespace {

std::vector<std::string_view> splitComponents(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t i = 0;
    while (i < path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string_view::npos) j = path.size();
        if (j > i) parts.push_back(path.substr(i, j - i));
        i = j + 1;
    }
    return parts;
}

}  // namespace

bool IsAbsPath(std::string_view path) { return !path.empty() && path[0] == '/'; }

std::string CleanPath(std::string_view path) {
    const bool rooted = IsAbsPath(path);
    std::vector<std::string_view> out;
    size_t leadingDotDots = 0;  // ".." kept at the start of a relative path
    for (std::string_view part : splitComponents(path)) {
        if (part == ".") continue;
        if (part == "..") {
            if (out.size() > leadingDotDots) {
                out.pop_back();
            } else if (!rooted) {
                out.push_back(part);
                ++leadingDotDots;
            }
            continue;
        }
        out.push_back(part);
    }
    std::string result = rooted ? "/" : "";
    for (size_t i = 0; i < out.size(); ++i) {
        if (i > 0) result += '/';
        result += out[i];
    }
    if (result.empty()) return ".";
    return result;
}

std::string JoinPath(std::string_view a, std::string_view b) {
    if (a.empty() && b.empty()) return "";
    if (a.empty()) return CleanPath(b);
    if (b.empty()) return CleanPath(a);
    std::string joined(a);
    joined += '/';
    joined += b;
    return CleanPath(joined);
}

std::string JoinPath(std::string_view a, std::string_view b, std::string_view c) {
    return JoinPath(JoinPath(a, b), c);
}

std::string BaseName(std::string_view path) {
    if (path.empty()) return ".";
    const std::string cleaned = CleanPath(path);
    if (cleaned == "/") return "/";
    const size_t slash = cleaned.rfind('/');
    return slash == std::string::npos ? cleaned : cleaned.substr(slash + 1);
}

std::string DirName(std::string_view path) {
    const std::string cleaned = CleanPath(path);
    const size_t slash = cleaned.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return cleaned.substr(0, slash);
}

std::optional<std::string> RelPath(std::string_view base, std::string_view target) {
    const std::string b = CleanPath(base);
    const std::string t = CleanPath(target);
    if (IsAbsPath(b) != IsAbsPath(t)) return std::nullopt;
    if (b == t) return ".";
    auto bp = splitComponents(b == "." ? "" : std::string_view(b));
    auto tp = splitComponents(t == "." ? "" : std::string_view(t));
    size_t common = 0;
    while (common < bp.size() && common < tp.size() && bp[common] == tp[common]) ++common;
    // A ".." left in the base after the common prefix cannot be undone.
    for (size_t i = common; i < bp.size(); ++i) {
        if (bp[i] == "..") return std::nullopt;
    }
    std::string rel;
    for (size_t i = common; i < bp.size(); ++i) {
        if (!rel.empty()) rel += '/';
        rel += "..";
    }
    for (size_t i = common; i < tp.size(); ++i) {
        if (!rel.empty()) rel += '/';
        rel += tp[i];
    }
    return rel.empty() ? "." : rel;
}

}  // namespace util
