/*
 * Answers requests from a FileTree by reducing the request path to a tree key, then trying the
 * index.html redirect, a file, a folder and a 404, in that order. The content type comes from the
 * request path's rules first, then the file name's extension, then the bytes. Cache-Control is set
 * before a branch is chosen, so redirects carry it as well, and notFound takes it off again.
 */
#include "server/static_files.h"

#include <array>
#include <utility>

#include "util/paths.h"
#include "util/unicode.h"

namespace server {

namespace {

constexpr std::string_view kIndexPage = "index.html";

// Types the file service knows by extension. Exact letters, like the page's
// own rules, so one request path never gets two different answers.
constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kTypesByExtension{{
    {".html", "text/html; charset=utf-8"},
    {".htm", "text/html; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".json", "application/json"},
    {".map", "application/json"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".gif", "image/gif"},
    {".webp", "image/webp"},
    {".ico", "image/vnd.microsoft.icon"},
    {".woff2", "font/woff2"},
    {".woff", "font/woff"},
    {".ttf", "font/ttf"},
    {".txt", "text/plain; charset=utf-8"},
    {".xml", "text/xml; charset=utf-8"},
    {".wasm", "application/wasm"},
}};

// DecodeUTF8 moves i past the bytes it reads. A zero character marks the data as binary, and empty
// data counts as text.
bool isValidUTF8Text(std::string_view data) {
    size_t i = 0;
    while (i < data.size()) {
        const size_t start = i;
        const char32_t cp = util::DecodeUTF8(data, i);
        if (cp == 0) return false;
        // U+FFFD may be a real character in the text or stand for bytes that did not decode. Only
        // its own three-byte encoding is accepted.
        if (cp == 0xFFFD && data.substr(start, i - start) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

// Keeps the leading '?', so the result can be appended to a path as it is: "/a?x=1" gives "?x=1",
// and no query gives "".
std::string queryOf(const httplib::Request& req) {
    const size_t q = req.target.find('?');
    return q == std::string::npos ? std::string() : req.target.substr(q);
}

// A Location that always stays on this server: the path is cleaned, so a
// request such as "//host/index.html" cannot turn into "//host/".
void redirect(const httplib::Request& req, httplib::Response& res, std::string_view path, bool trailingSlash) {
    std::string location = util::CleanPath(std::string("/") + std::string(path));
    // Cleaning drops a trailing slash, so it is put back here. The root already is one and must
    // not become "//".
    if (trailingSlash && location != "/") location += '/';
    res.set_redirect(location + queryOf(req), 301);
}

void serveFile(const httplib::Request& req, httplib::Response& res, std::string_view name, std::string_view data) {
    // The rules look at the request path, not the tree name. A request for "/docs/" matches none
    // of them, so its index.html gets its type from GuessContentType.
    std::string_view type = RuleContentType(req.path);
    if (type.empty()) type = GuessContentType(name, data);
    // status stays unset: the server answers 200, or 206 for a range.
    res.set_content(data.data(), data.size(), std::string(type));
}

void notFound(httplib::Response& res) {
    res.headers.erase("Cache-Control");
    res.status = 404;
    res.set_content("404 page not found\n", "text/plain; charset=utf-8");
}

}  // namespace

std::string_view CacheControlFor(std::string_view path) {
    if (path == "/" || path == "/index.html") return "no-cache";
    return "public, max-age=86400, immutable";
}

std::string_view RuleContentType(std::string_view path) {
    if (path.ends_with(".css")) return "text/css; charset=utf-8";
    if (path.ends_with(".js")) return "application/javascript; charset=utf-8";
    if (path.ends_with(".svg")) return "image/svg+xml";
    if (path.ends_with(".woff2")) return "font/woff2";
    if (path.ends_with(".woff")) return "font/woff";
    return {};
}

std::string_view GuessContentType(std::string_view name, std::string_view data) {
    const size_t slash = name.rfind('/');
    const std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const size_t dot = base.rfind('.');
    // Only the last path segment is searched, so the dot in "v1.2/readme" is not taken for an
    // extension. The extension keeps its dot, as in the table.
    if (dot != std::string_view::npos) {
        const std::string_view ext = base.substr(dot);
        for (const auto& [known, type] : kTypesByExtension) {
            if (ext == known) return type;
        }
    }
    if (data.starts_with("\x89PNG\r\n\x1a\n")) return "image/png";
    if (data.starts_with("GIF87a") || data.starts_with("GIF89a")) return "image/gif";
    if (data.starts_with("\xFF\xD8\xFF")) return "image/jpeg";
    if (isValidUTF8Text(data)) return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

void ServeFromTree(const FileTree& tree, const httplib::Request& req, httplib::Response& res) {
    res.set_header("Cache-Control", std::string(CacheControlFor(req.path)));

    const std::string_view raw = req.path;
    // Decided before any lookup, so the redirect is sent whether or not the folder exists. The
    // slash in the match keeps "/myindex.html" an ordinary file name.
    if (raw.ends_with("/" + std::string(kIndexPage))) {
        redirect(req, res, raw.substr(0, raw.size() - kIndexPage.size()), true);
        return;
    }
    std::string name = util::CleanPath(std::string("/") + std::string(raw));
    name.erase(0, 1);  // "/" cleans to "/" and names the root, ""
    // The cleaned name no longer shows a trailing slash, so it is noted from the raw path.
    const bool slashEnded = raw.size() > 1 && raw.ends_with('/');

    if (auto data = tree.File(name)) {
        if (slashEnded) {
            redirect(req, res, name, false);
            return;
        }
        serveFile(req, res, name, *data);
        return;
    }
    if (tree.IsDir(name)) {
        // A browser resolves relative links against the last slash: from "/docs", "a.css" would
        // mean "/a.css" instead of "/docs/a.css".
        if (!raw.ends_with('/')) {
            redirect(req, res, name, true);
            return;
        }
        // Tree keys have no leading slash, so the root's page must be "index.html", not
        // "/index.html".
        const std::string index = name.empty() ? std::string(kIndexPage) : name + "/" + std::string(kIndexPage);
        if (auto data = tree.File(index)) {
            serveFile(req, res, index, *data);
            return;
        }
    }
    notFound(res);
}

}  // namespace server
