#pragma once
// The settings file: one JSON object of keys to values, read whole and
// written whole. Repository is the only reader and writer of that file.
//
// Keys in use (readers supply the defaults; the file may lack any of them):
//   display_language      string  "auto" or a string catalog code
//   language_prompt_done  boolean the first-run language question is answered
//   working_nation_codes  array   nation codes the user works with
//   look_and_feel         string  the chosen look
//   recent_food_ids       array   food ids most recently used, newest first
//   recent_menu_names     array   menu names most recently used
//   window_geometry       object  numbers x, y, width, height (read only)
//   daily_targets         object  a number >= 0 per totals key ("kcal", ...);
//                                 0 means no target, a missing key the reference
//   week_first_day        number  first day of the week view, 1 = Monday ...
//                                 7 = Sunday; 0 or missing: the language's region
//   table_sorts           object  per workspace table: column and direction
//   diet                  string  "any", "vegetarian", "vegetarian_fish" or
//                                 "vegan"; missing or unknown: "any"
//   layout_direction      string  "ltr" (left to right) or "language" (the
//                                 display language's); missing or unknown: "ltr"
//   rendering             string  "software", "hardware" or "auto" (read only):
//                                 how the window draws (VMP_RENDERING wins)
// Keys this program does not know are kept unchanged across updates.
#include <memory>
#include <string>

#include "util/json.h"
#include "util/result.h"

namespace state {

// Suffix of the copy kept of a settings file that could not be decoded,
// written beside it just before an update replaces it.
inline constexpr const char* kDamagedSuffix = ".damaged";

class Repository {
public:
    // path: the settings file; its folder is created on the first update.
    explicit Repository(std::string path);

    const std::string& path() const { return path_; }

    // The file's top-level object; always a JSON object. A missing or
    // unreadable file, text that is not JSON and a top level that is not an
    // object all read as an empty object. Every number reads as a 64-bit
    // float. The file is read again only when it changed: its identity,
    // size or times differ from the last read's (any write, including one by
    // another program, changes them).
    util::Json LoadState() const;

    // Reads the file afresh, sets every member of patch (a JSON object; a
    // null member stores null) and writes the result back in the file form
    // (SerializeState). The write is atomic (temporary file and rename), so
    // a crash leaves the old or the new content. Read-merge-write cycles of
    // all repositories in this process are serialised, so overlapping
    // updates never lose each other's keys.
    //
    // A file that exists but does not hold a JSON object is first copied to
    // path + kDamagedSuffix; a file that exists but cannot be read is left
    // alone and its read error returned, so no content is lost silently.
    // Returns the first failure of reading, folder creation, serialisation
    // or writing.
    util::Status UpdateState(const util::Json& patch) const;

private:
    struct Cache;
    std::string path_;
    std::shared_ptr<Cache> cache_;
};

// The file form: keys in byte order, two blanks per level, one member or
// element per line, [] and {} for empties, <, > and & escaped as \u003c,
// \u003e and \u0026, one final line break. Fails on a number that JSON
// cannot carry (NaN, infinities).
util::Result<std::string> SerializeState(const util::Json& content);

// The folder of a settings path: the text before its last slash or
// backslash, "." when it holds neither.
std::string SettingsFolder(const std::string& path);

}  // namespace state
