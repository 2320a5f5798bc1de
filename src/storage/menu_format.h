#pragma once
// The menu file: name, date (DD/MM/YYYY), the six meals with their items,
// and the embedded copies of the foods the items use.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/menu.h"
#include "nations/catalog.h"
#include "util/result.h"

namespace storage {

// Catalog foods by id, as menus are resolved against them.
using FoodCatalog = std::unordered_map<std::string, model::FoodItem>;
// The same without copies of the foods: ids and foods are those of a list
// (or catalog) that outlives the index.
using FoodIndex = std::unordered_map<std::string_view, const model::FoodItem*>;

// The index of a catalog.
FoodIndex IndexFoods(const FoodCatalog& catalog);

// The content of a menu file for `menu` as it is (callers prune first); the
// food copies' nation codes are normalised against `nations`.
std::string MenuFileContent(const model::Menu& menu, const nations::Catalog& nations);

// What one menu file holds, before it is resolved against a catalog. This is
// the part of reading that depends on the file alone, so it can be reused
// while the file is unchanged.
struct ParsedMenuFile {
    enum class Kind { Ok, Empty, Unreadable, NoElement };
    struct Item {
        std::string foodId;               // trimmed, never empty
        std::optional<int64_t> quantity;  // none: not an integer (or missing)
    };
    Kind kind = Kind::Ok;
    util::Status error;      // why the file is Unreadable (read or parse error)
    std::string fileName;    // without folder
    std::string nameText;    // trimmed text of the first Name child
    std::string sortKey;     // the display name lower-cased: the order of loaded menus
    std::optional<model::Date> date;           // none: missing or invalid
    std::vector<model::FoodItem> foods;        // embedded copies, upserted in order
    std::array<std::vector<Item>, 6> meals;     // by meal sort index
    // The menu itself when the file needs no catalog (every item's food is
    // embedded, as the writer makes them), with the file's date when it has
    // one (without one, the date is filled in on use). foods and meals are
    // then left empty.
    std::optional<model::Menu> prebuilt;

    // The display name: the trimmed Name, else the file name without its
    // extension. An error for empty and unreadable files.
    util::Result<std::string> DisplayName() const;
};

// Reads a menu file's content (`content` nullptr: the file could not be read,
// with readStatus). The food copies' nation codes are normalised against
// `nations`.
ParsedMenuFile ParseMenuContent(std::string_view fileName, const std::string_view* content,
                                const util::Status& readStatus, const nations::Catalog& nations);

// Builds the menu: name (the display name; must not be blank), date (today
// when none), the embedded copies, the items whose food is embedded or in
// the catalog (quantity falling back to that food's DefaultQuantity), copies
// from the catalog for referenced foods not embedded, then pruning. Fails
// with "empty menu file: %s", "invalid menu file: %s", "menu name missing:
// %s" or the read/parse error.
util::Result<model::Menu> ResolveMenu(const ParsedMenuFile& parsed, const FoodIndex& catalog);

// ResolveMenu's menu, shared and never changed, or nullptr where ResolveMenu
// fails. A file's prebuilt menu with its own date is handed out as it is
// (the pointer shares the parsed file's ownership), so loads do not hold a
// second copy of it; any other menu is a new one.
std::shared_ptr<const model::Menu> ResolveMenuShared(const std::shared_ptr<const ParsedMenuFile>& parsed,
                                                     const FoodIndex& catalog);

}  // namespace storage
