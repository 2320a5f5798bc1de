#pragma once
// The nations the program knows, and the one stored form of a nation: its
// ISO 3166-1 numeric code as a text of at least three digits ("380").
//
// The catalog is read once per process, on the first call of any operation
// here, from the data folder's Nations.json when that file yields at least one
// nation, else from the list compiled into the program, else from a three-entry
// last-resort list. Loading is guarded so concurrent first callers wait for
// it; afterwards the catalog is read-only. Nothing here ever fails.
#include <string>
#include <vector>

#include "util/json.h"

namespace nations {

struct Nation {
    std::string Code;    // decimal digits only, at least three, never empty
    std::string Alpha2;  // upper case; may be empty
    std::string Name;    // English name, trimmed; never empty
};

// Every nation of the catalog, in catalog order (a code listed twice in the
// source stays listed twice here).
std::vector<Nation> LoadNations();

// The form the page receives: an array of objects with the string keys
// "code", "name" and "alpha2", in the given order.
util::Json NationsToJSON(const std::vector<Nation>& list);

// The numeric code of a known nation for a value of any kind: a numeric code
// with or without leading zeros (as text or JSON number) or an alpha-2 code in
// any letter case, surrounding white space ignored. Anything else, including
// codes of nations not in the catalog and null, gives "".
std::string NormalizeNationCode(const util::Json& value);

// For a JSON array: each element normalised as above, empty results and
// repeats dropped, sorted in ascending byte order. Any value that is not an
// array gives an empty list.
std::vector<std::string> NormalizeNationCodes(const util::Json& value);

}  // namespace nations
