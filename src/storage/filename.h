#pragma once
// File names of foods and menus. A name becomes a safe file-name stem; a
// menu's file name adds a fingerprint of its name so that names which
// sanitise alike, or differ only in case, get different files; a food's
// file name adds its id so the removal rule can find it.
#include <optional>
#include <string>
#include <string_view>

namespace storage {

// A stem that is safe as a file name on every common file system: unsafe
// characters (controls, < > : " / \ | ? *, white space) collapse to one "_",
// blanks, full stops and underscores are trimmed from the ends, reserved
// device names get a leading "_", and the stem is at most 80 bytes. Never
// empty ("item" when nothing is left).
std::string SanitizeFileStem(std::string_view text);

// The first 8 lowercase hex digits of the SHA-256 of the trimmed name.
std::string NameFingerprint(std::string_view text);

// A menu's file name: stem + "_" + fingerprint + ".xml".
std::string EntityFileBaseName(std::string_view name);

// A food's file name: stem + "_" + id + ".xml" (slashes in the id become
// "_"), or stem + ".xml" for a blank id.
std::string FoodFileBaseName(std::string_view name, std::string_view id);

// The decimal id at the end of a file name ("Apple_42.xml" gives "42"), or
// "" when the last "_" of the extension-less name is not followed by digits.
std::string FoodIDFromFileName(std::string_view path);

// True when a folder entry's name marks it as a file of the entity `id`
// (a food or a recipe): it ends with "_<id>.xml" or carries the id
// (FoodIDFromFileName).
bool FileNameMarksID(std::string_view name, std::string_view id);

// The older menu file name: the trimmed name + ".xml"; none for a name with
// a slash (or a NUL byte, which no file name can hold).
std::optional<std::string> LegacyMenuFileName(std::string_view name);

// The file name without folder and without its extension (from its last
// full stop on).
std::string FileStem(std::string_view path);

}  // namespace storage
