#pragma once
// The nations the program knows, and the one stored form of a nation: its
// ISO 3166-1 numeric code as a text of at least three digits ("380").
//
// The catalog itself (catalog.h) is a value built from given texts; whoever
// builds the bridge reads the data folder's nations file once and hands the
// catalog to what needs it. Nothing here reads files.
#include <string>
#include <vector>

#include "util/json.h"

namespace nations {

struct Nation {
    std::string Code;    // decimal digits only, at least three, never empty
    std::string Alpha2;  // upper case; may be empty
    std::string Name;    // English name, trimmed; never empty
};

// The form the page receives: an array of objects with the string keys
// "code", "name" and "alpha2", in the given order.
util::Json NationsToJSON(const std::vector<Nation>& list);

}  // namespace nations
