#pragma once
// Readings of loosely typed settings values.
#include "util/json.h"

namespace bridge {

// Whether the first-run language question has been answered: true for
// true, a non-zero number, or "1"/"true"/"yes" (trimmed, any case).
bool languagePromptDone(const util::Json& settings);

// The texts of a list value: each element as text (null as ""), trimmed,
// blanks and repeats dropped, at most `limit` (below 1: 40). Anything but a
// list gives an empty list; never null.
util::Json stringSliceFromAny(const util::Json& value, int limit);

}  // namespace bridge
