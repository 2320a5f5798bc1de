#pragma once
// Serving a FileTree over HTTP: the page's cache and type rules, and the
// static-file service beneath them.
#include <httplib.h>

#include <string>
#include <string_view>

#include "server/file_tree.h"

namespace server {

// Cache-Control for a request path: "no-cache" for exactly "/" and
// "/index.html" (the start page is always revalidated), a day and immutable
// for everything else.
std::string_view CacheControlFor(std::string_view path);

// The Content-Type the page's rules fix by the end of the request path,
// letters compared exactly (".CSS" is not ".css"); empty when they leave the
// choice to the file service.
std::string_view RuleContentType(std::string_view path);

// The file service's choice for a file its rules left open: by the file
// name's extension (exact letters), else by a look at the bytes.
std::string_view GuessContentType(std::string_view name, std::string_view data);

// Answers one GET or HEAD request from tree, with the headers above:
// - a path ending in "/index.html": 301 to the same path without
//   "index.html" (query kept);
// - a file: its bytes with 200, or 206 for a range request; the same path
//   with a trailing slash is redirected to the file;
// - a folder: redirected to its path with a trailing slash, which answers
//   the folder's index.html; a folder without one is 404 (no listings);
// - anything else: 404, with no Cache-Control so a miss is never cached.
void ServeFromTree(const FileTree& tree, const httplib::Request& req, httplib::Response& res);

}  // namespace server
