#pragma once
// The nations catalog as a value: the list in source order plus the lookups
// the normalising operations need. The program builds one from the data
// folder's nations file when it starts; tests build their own from given
// texts.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nations/nations.h"
#include "util/json.h"

namespace nations {

class Catalog {
public:
    // Builds the lookups from list in order: when a numeric or alpha-2 code
    // occurs twice, the later entry wins the lookup while the list keeps both.
    explicit Catalog(std::vector<Nation> list);

    // The catalog the program uses, from its possible sources in order of
    // preference: the data folder's file (nullopt when its path could not be
    // found or it could not be read), the compiled-in list, the last-resort
    // list. A source is taken when it yields at least one nation.
    static Catalog FromSources(const std::optional<std::string>& fileText, std::string_view builtinText);

    const std::vector<Nation>& Nations() const { return list_; }
    // The numeric code of a known nation for a value of any kind: a numeric
    // code with or without leading zeros (as text or JSON number) or an
    // alpha-2 code in any letter case, surrounding white space ignored.
    // Anything else, including codes of nations not in the catalog and null,
    // gives "".
    std::string NormalizeCode(const util::Json& value) const;
    // For a JSON array: each element normalised as above, empty results and
    // repeats dropped, sorted in ascending byte order. Any value that is not
    // an array gives an empty list.
    std::vector<std::string> NormalizeCodes(const util::Json& value) const;

    // Tells catalogs apart for results kept between calls (parsed files):
    // catalogs built separately never share a serial, copies do.
    uint64_t Serial() const { return serial_; }

private:
    std::vector<Nation> list_;
    std::map<std::string, size_t> byCode_;          // numeric code -> index in list_
    std::map<std::string, std::string> byAlpha2_;  // alpha-2 -> numeric code
    uint64_t serial_;
};

// The three nations used when no source yields one: Italy, Greece, Germany.
std::vector<Nation> LastResortNations();

// Reads a nations document: a JSON array whose elements are objects (or null,
// which counts as an empty entry). Any other shape rejects the whole text and
// gives no nations. Entries without a code or a name are dropped.
std::vector<Nation> ParseNationsJSON(std::string_view text);

// The text of a JSON value: "" for null, a string unchanged, a number in plain
// decimal with the fewest digits that read back (4, 4.5, 100), booleans as
// true/false. Arrays and objects have no text form here and give "".
std::string ValueText(const util::Json& value);

// The stored form of a numeric code: the value's text, trimmed, must be ASCII
// digits only and fit a 64-bit integer; it is then written without leading
// zeros and left-filled with zeros to three characters. Otherwise "".
std::string FormatNumericCode(const util::Json& value);

}  // namespace nations

namespace nations {

// The compiled-in list of all ISO 3166-1 nations, as JSON text.
std::string_view BuiltinNationsJSON();

// The catalog of the compiled-in list alone (the last-resort list should
// that yield none), built once: for code that runs without a data folder,
// such as the starter-data generator and tests.
const Catalog& BuiltinCatalog();

}  // namespace nations
