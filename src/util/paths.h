#pragma once
// Lexical path handling with forward slashes; nothing here touches the disk.
#include <optional>
#include <string>
#include <string_view>

namespace util {

// Cleans a path lexically: repeated slashes collapse, "." components go, a
// ".." removes the component before it (kept at the start of a relative
// path, dropped right after the root), a trailing slash goes, and an empty
// result becomes ".".
std::string CleanPath(std::string_view path);

// Joins the non-empty parts with "/" and cleans the result. Joining nothing
// but empty parts gives "".
std::string JoinPath(std::string_view a, std::string_view b);
std::string JoinPath(std::string_view a, std::string_view b, std::string_view c);

// The last component of a cleaned path ("/" for the root, "." for empty).
std::string BaseName(std::string_view path);
// Everything but the last component, cleaned.
std::string DirName(std::string_view path);

// The path of target relative to base, lexically; both are cleaned first.
// Empty when no relative path exists (one absolute and one relative, or base
// climbing above the start of a relative target).
std::optional<std::string> RelPath(std::string_view base, std::string_view target);

bool IsAbsPath(std::string_view path);

}  // namespace util
