#pragma once
// Reading foods from files people already have: the program's own food
// export (CSV) and the Open Food Facts export (tab-separated, every field
// bare). The file's first record tells which one it is. Nothing here
// writes; the catalog decides what to store.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/food.h"
#include "nations/catalog.h"
#include "util/json.h"

namespace foodimport {

// Larger files are refused before they are read.
inline constexpr uint64_t kMaxImportBytes = 100ull * 1024 * 1024;

// A remark about one record of the file: `code` names it for the page
// ("no_name", "bad_number", "bad_utf8", "column_count", "unknown_country",
// "impossible_value": values that cannot be true per 100 g, see
// model::CheckFoodValues, with params "field", "kind" and "value"),
// `message` says it in English, `params` fills the page's text.
struct ImportNote {
    int line = 0;
    std::string code;
    std::string message;
    util::Json params = util::Json::object();
};

struct ImportRow {
    int line = 0;
    util::Json food;  // dictionary form, as save_food takes it
    // The extra nutrient values and price, in save_food_extras' form
    // (extras_columns.h); null when the record has none.
    util::Json extras;
};

struct FoodImport {
    std::string format;                 // "vantrel" or "openfoodfacts"
    std::vector<ImportRow> rows;        // records that make a food
    std::vector<ImportNote> problems;   // records left out, one note each
    std::vector<ImportNote> warnings;   // records kept with something not taken
};

// The whole file refused: an error code of the catalogs' error form
// ("import_empty", "import_header_only", "import_binary",
// "import_too_large", "import_unknown_header", "import_malformed") and its
// parameters.
struct ImportRefusal {
    std::string code;
    util::Json params = util::Json::object();
};

using ImportResult = std::variant<FoodImport, ImportRefusal>;

// Parses a file's text. Nation names of Open Food Facts country tags are
// matched against `nations`.
ImportResult ParseFoodImport(std::string_view text, const nations::Catalog& nations);

// Reads the file (refused unread when larger than kMaxImportBytes; a read
// failure is refused as "generic" with the failure's text) and parses it.
ImportResult ReadFoodImport(const std::string& path, const nations::Catalog& nations);

}  // namespace foodimport
