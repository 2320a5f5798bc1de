#include "themes/first_paint.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace themes {

namespace {

// Kept equal to each look's --app-bg (ui/css/base.css for "bootstrap5",
// the look files under ui/lib/ui/themes); a test compares them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kBackgrounds{{
    {"bootstrap5", "#eef1f5"},
    {"bootstrap5-pure", "#ffffff"},
    {"xp", "#ece9d8"},
    {"vista", "#dce8f3"},
    {"win7", "#eef3fa"},
    {"macos", "#ececec"},
    {"vivaldi", "#17181c"},
    {"vivaldi-light", "#f1f1f3"},
}};

bool plainValue(std::string_view look) {
    if (look.empty()) return false;
    for (char c : look) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return false;
    }
    return true;
}

// The start tag `<name` followed by white space or '>', as [begin, end)
// with end just past its '>'; npos begin when there is none.
std::pair<size_t, size_t> startTag(const std::string& html, std::string_view name) {
    const std::string open = "<" + std::string(name);
    for (size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        const size_t next = at + open.size();
        if (next < html.size() && (html[next] == '>' || html[next] == ' ' || html[next] == '\n' || html[next] == '\t')) {
            const size_t close = html.find('>', next);
            if (close == std::string::npos) break;
            return {at, close + 1};
        }
    }
    return {std::string::npos, std::string::npos};
}

// Sets attribute `name` of the start tag at `tag` to `value` (our own
// markup: attributes in double quotes). Answers the tag's new end.
size_t setAttribute(std::string& html, std::pair<size_t, size_t> tag, std::string_view name, std::string_view value) {
    const std::string key = " " + std::string(name) + "=\"";
    const size_t found = html.find(key, tag.first);
    if (found != std::string::npos && found < tag.second) {
        const size_t from = found + key.size();
        const size_t to = html.find('"', from);
        html.replace(from, to - from, value);
        return tag.second + value.size() - (to - from);
    }
    const std::string added = key + std::string(value) + "\"";
    html.insert(tag.second - 1, added);
    return tag.second + added.size();
}

// Adds `cls` to the class attribute of the start tag at `tag`.
void addClass(std::string& html, std::pair<size_t, size_t> tag, std::string_view cls) {
    const std::string key = " class=\"";
    const size_t found = html.find(key, tag.first);
    if (found != std::string::npos && found < tag.second) {
        html.insert(found + key.size(), std::string(cls) + " ");
        return;
    }
    html.insert(tag.second - 1, key + std::string(cls) + "\"");
}

}  // namespace

std::string_view LookBackground(std::string_view look) {
    for (const auto& [value, colour] : kBackgrounds) {
        if (value == look) return colour;
    }
    return kBackgrounds.front().second;
}

std::string StampFirstPaint(std::string html, std::string_view look) {
    if (!plainValue(look)) return html;
    for (const std::string_view name : {"html", "body"}) {
        auto tag = startTag(html, name);
        if (tag.first == std::string::npos) continue;
        tag.second = setAttribute(html, tag, "data-look", look);
        if (look == "xp") addClass(html, tag, "theme-xp");
    }
    if (auto head = startTag(html, "head"); head.first != std::string::npos) {
        const std::string style = "\n<style>html, body { background-color: " + std::string(LookBackground(look)) +
                                  "; }</style>";
        html.insert(head.second, style);
    }
    return html;
}

}  // namespace themes
